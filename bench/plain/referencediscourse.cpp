// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "referencecontrols.h"
#include "referencewindows.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Reference {

// Returns a hidden window without a parent, which the caller shows and deletes; every control made
// here is its child. Two small tables drive the loops, one for the text boxes and one for the
// replies, so a text, its place and its font are changed in one row.
QWidget *discourse()
{
    auto *window = new QWidget;
    const QColor blue(0, 0, 192);
    const QColor red(192, 0, 0);

    // The situation and what is said, one box each, down the window.
    const struct
    {
        // UTF-8, as the Tamil texts need; the loop decodes it with fromUtf8.
        const char *text;
        QRect geometry;
        QFont font;
        QColor colour;
    } boxes[] = {
        {"A friend invites you for a dinner, but you can't stand this friend's cat.",
         {48, 16, 505, 49},
         sansFont(12, true),
         red},
        {"எங்கள் வீட்டில் சனிக்கிழமை ஒரு பார்ட்டி வைத்திருக்கிறோம். உங்களால் வரமுடியுமா?",
         {48, 72, 505, 81},
         tamilFont(14.4, false),
         blue},
        {"What do you say?", {48, 160, 505, 41}, sansFont(18, true), red},
        {"சரி. பரவாயில்லை. இன்னொரு நாள் பார்க்கலாம்.", {48, 216, 505, 81}, tamilFont(14.4, false), red},
    };
    // Keeps the first box made, which is the first row of the table, so that it can take the focus
    // at the end. Another row put in front would take the focus instead.
    QPlainTextEdit *situation = nullptr;
    for (const auto &box : boxes) {
        QPlainTextEdit *shown =
            textBox(window, box.geometry, QString::fromUtf8(box.text), box.font, box.colour);
        if (!situation)
            situation = shown;
    }

    // The three replies, a check box above each, the names of the numbers in Tamil.
    const struct
    {
        const char *number;
        int left;
        // Set for each reply because the buttons are all 89 wide while the words differ in length:
        // the second is drawn at 12 points, the others at 14.4.
        qreal points;
    } replies[] = {
        {"ஒன்று", 24, 14.4},
        {"இரண்டு", 128, 12},
        {"மூன்று", 232, 14.4},
    };
    // The check box ends at 304 + 17 = 321, just above its button at 328. The lefts are 104 apart,
    // which leaves 15 between buttons.
    for (const auto &reply : replies) {
        (new QCheckBox(QStringLiteral("Check"), window))->setGeometry(reply.left, 304, 73, 17);
        button(window, {reply.left, 328, 89, 41}, QString::fromUtf8(reply.number))
            ->setFont(tamilFont(reply.points, true));
    }
    button(window, {368, 328, 89, 41}, QStringLiteral("Next"))->setFont(sansFont(24, true));

    // These stand to the left of the two Tamil boxes: they end at 8 + 33 = 41, and the boxes start
    // at 48.
    button(window, {8, 88, 33, 65}, QStringLiteral("SAY"));
    button(window, {8, 216, 33, 65}, QStringLiteral("SAY"));
    button(window, {472, 328, 81, 41}, QStringLiteral("Quit"));

    situation->setFocus();
    setUpWindow(window, "discrs", QStringLiteral("Discourse Completion Test"), {611, 384});
    return window;
}

} // namespace Reference
