// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "referencecontrols.h"
#include "referencewindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRubberBand>

namespace Reference {

namespace {

const QColor blue(0, 0, 192);
const QColor red(192, 0, 0);

} // namespace

// Builds the window hidden and without a parent; the caller shows and deletes it. The word buttons
// come from a table, and the controls around them are placed one by one in window coordinates.
QWidget *sentenceBuilder()
{
    auto *window = new QWidget;
    textBox(window, {8, 8, 489, 105}, QString(), tamilFont(14.4, false), blue);

    // The words to build sentences from; the longest is set smaller to fit its button.
    const struct
    {
        const char *word;
        QRect geometry;
        qreal points;
        // The button's face, not its text: it goes to setBackground.
        QColor colour;
    } words[] = {
        {"தமிழ்", {8, 120, 105, 49}, 14.4, blue},     {"நான்", {128, 120, 121, 49}, 14.4, red},
        {"வீட்டில்", {256, 120, 105, 49}, 14.4, red},   {"நன்றாக", {384, 120, 105, 49}, 14.4, red},
        {"வந்தேன்", {8, 176, 105, 49}, 14.4, red},     {"படிப்பேன்", {120, 176, 129, 49}, 14.4, red},
        {"வீட்டுக்கு", {256, 176, 105, 49}, 14.4, red}, {"இருக்கிறேன்", {368, 176, 137, 49}, 13.5, red},
    };
    // After the loop this still points to the last button made, and that one takes the focus at
    // the end. The table must therefore not be empty, and a new last row moves the focus.
    QPushButton *word = nullptr;
    for (const auto &row : words) {
        word = button(window, row.geometry, QString::fromUtf8(row.word));
        word->setFont(tamilFont(row.points, false));
        setBackground(word, row.colour);
    }

    QPlainTextEdit *task =
        textBox(window, {8, 232, 121, 57}, QStringLiteral("Make 16 sentences using these words."),
                sansFont(9.75, true), blue);
    // Undoes the bar that textBox always switches on.
    task->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Changes only the background roles, so the blue text colour given to textBox stays.
    setBackground(task, QColor(0, 128, 128));

    auto *verdict = new QLineEdit(window);
    verdict->setFont(tamilFont(14.4, false));
    setTextColour(verdict, red);
    verdict->setGeometry(136, 240, 169, 49);

    // The pairs hold the captions as const char pointers, which gives both entries one type
    // although the texts differ in length.
    for (const auto &[text, geometry] : {std::pair{"Clear", QRect(344, 240, 105, 49)},
                                         std::pair{"Check and say", QRect(136, 296, 169, 49)}}) {
        QPushButton *command = button(window, geometry, QLatin1String(text));
        command->setFont(sansFont(18, false));
        setBackground(command, red);
    }
    button(window, {344, 296, 105, 57}, QStringLiteral("Quit"));

    // label returns the new control, so it can be coloured without a variable.
    setTextColour(label(window, {8, 320, 89, 17}, QStringLiteral("Click and hear")), red);
    setTextColour(label(window, {96, 320, 25, 17}, QStringLiteral("---->")), red);

    word->setFocus();
    setUpWindow(window, "mks", QStringLiteral("Make Tamil Sentences"), {533, 359});
    return window;
}

QWidget *fillInTheBlanks()
{
    auto *window = new QWidget;
    // Child widgets inherit the palette, so the line edits below get the same white base. The
    // labels fill no background of their own and let the window show through.
    setBackground(window, Qt::white);

    // The pieces of the text around the blanks. The gaps in their places are meant for the line
    // edits below: the first piece ends at 8 + 169 = 177 and the next starts at 352, while the
    // first blank runs from 176 to 176 + 153 = 329. Moving a piece means moving its blank.
    const struct
    {
        const char *text;
        QRect geometry;
    } lines[] = {
        {"எனக்கு இட்லி", {8, 56, 169, 25}},
        {"பிடிக்கும். சப்பாத்தி", {352, 48, 233, 33}},
        {"பிடிக்காது. நான் தினமும்", {184, 96, 313, 33}},
        {"இட்லி சாப்பிடுவேன். சில நாள்", {160, 136, 369, 25}},
        {"காப்பி குடிப்பேன்.", {168, 176, 233, 33}},
    };
    for (const auto &line : lines) {
        QLabel *text = label(window, line.geometry, QString::fromUtf8(line.text));
        text->setFont(tamilFont(14.4, true));
        setTextColour(text, QColor(128, 0, 128));
    }

    // The blanks share one size, so only their top left corners are listed.
    for (const QPoint &at : {QPoint(176, 80), QPoint(24, 112), QPoint(8, 160), QPoint(16, 208)}) {
        // Without a frame the 35 dashes are what makes the blank visible. They are ordinary text
        // in the field and can be edited.
        auto *blank = new QLineEdit(QString(35, u'-'), window);
        blank->setFrame(false);
        blank->setGeometry(QRect(at, QSize(153, 15)));
    }

    QPushButton *check = button(window, {496, 192, 49, 33}, QStringLiteral("Check"));
    button(window, {464, 320, 65, 25}, QStringLiteral("Quit"));

    // The words to drag into the blanks, and the outline that follows a drag.
    const std::pair<const char *, QRect> pictures[] = {
        {"konjcam.bmp", {16, 248, 113, 33}},
        {"konjam2.bmp", {176, 256, 145, 33}},
        {"niraiya.bmp", {24, 296, 105, 33}},
        {"romba.bmp", {176, 296, 89, 33}},
    };
    // These are names in the content folder; picture finds the files through contentFile, so the
    // folder has to be set before.
    for (const auto &[file, geometry] : pictures)
        picture(window, geometry, QLatin1String(file));
    (new QRubberBand(QRubberBand::Rectangle, window))->hide();

    // Last, so that the button has the focus when the window is first shown, whatever was added
    // after it.
    check->setFocus();
    setUpWindow(window, "fillin", QStringLiteral("Fill in the blanks with suitable modifier."),
                {586, 365});
    return window;
}

} // namespace Reference
