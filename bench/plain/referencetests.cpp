// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "referencecontrols.h"
#include "referencewindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <span>

namespace Reference {

namespace {

// One letter to click on, at its place in the window.
struct Letter
{
    // UTF-8, decoded when the label is made.
    const char *text;
    QRect geometry;
};

// The span takes both tables, 12 letters and 22, without a separate count. The callers pass the
// window's own colour as background, so that the labels blend into it although setBackground makes
// them fill their boxes.
void addLetters(QWidget *window, std::span<const Letter> letters, const QFont &font, QColor colour,
                QColor background)
{
    for (const Letter &letter : letters) {
        QLabel *shown = label(window, letter.geometry, QString::fromUtf8(letter.text));
        shown->setFont(font);
        setTextColour(shown, colour);
        setBackground(shown, background);
    }
}

// The score, on a caption of its own, in a box.
QLineEdit *addScore(QWidget *window, const QString &caption, const QRect &captionGeometry,
                    const QRect &boxGeometry, QColor boxColour)
{
    // The caption has its own fill, while the box gets the colour each test chooses. The box is
    // returned so that a caller can give it the focus.
    setBackground(label(window, captionGeometry, caption), QColor(192, 0, 0));
    auto *score = new QLineEdit(window);
    setBackground(score, boxColour);
    score->setGeometry(boxGeometry);
    return score;
}

// One row at the top of 160. The last letter ends at 590 + 65 = 655, the width vowelTest gives its
// window, so a wider row needs a wider window. The caption of the score says 12, the number of
// entries here.
const Letter vowels[] = {
    {"அ", {0, 160, 35, 35}},   {"ஆ", {58, 160, 42, 35}},  {"இ", {123, 160, 35, 35}},
    {"ஈ", {181, 160, 24, 35}}, {"உ", {228, 160, 31, 35}}, {"ஊ", {274, 160, 48, 35}},
    {"எ", {345, 160, 25, 35}}, {"ஏ", {393, 160, 25, 35}}, {"ஐ", {433, 160, 32, 35}},
    {"ஒ", {480, 160, 32, 35}}, {"ஓ", {535, 160, 32, 35}}, {"ஔ", {590, 160, 65, 35}},
};

// Two rows: 18 letters at 176 and 4 at 232, the 22 that the caption in consonantTest names. The
// first row ends at 656 + 35 = 691, the full width of that window, and the second at 232 + 35 =
// 267, within its height of 281.
const Letter consonants[] = {
    {"க", {8, 176, 24, 35}},   {"ங", {47, 176, 30, 35}},  {"ச", {92, 176, 21, 35}},
    {"ஞ", {120, 176, 34, 35}}, {"ட", {169, 176, 20, 35}}, {"ண", {196, 176, 47, 35}},
    {"த", {250, 176, 24, 35}}, {"ந", {289, 176, 23, 35}}, {"ப", {319, 176, 25, 35}},
    {"ம", {359, 176, 25, 35}}, {"ய", {399, 176, 27, 35}}, {"ர", {433, 176, 18, 35}},
    {"ல", {466, 176, 29, 35}}, {"வ", {502, 176, 30, 35}}, {"ழ", {547, 176, 25, 35}},
    {"ள", {587, 176, 30, 35}}, {"ற", {624, 176, 25, 35}}, {"ன", {656, 176, 35, 35}},
    {"ஸ", {8, 232, 36, 35}},   {"ஷ", {67, 232, 38, 35}},  {"ஜ", {120, 232, 29, 35}},
    {"ஹ", {164, 232, 46, 35}},
};

} // namespace

// Returns a hidden window without a parent, for the caller to show and delete.
QWidget *vowelTest()
{
    auto *window = new QWidget;
    const QColor colour(0, 192, 192);
    // The children inherit this colour, but only in the background roles. A push button paints
    // from the Button role, so "Quit" keeps its usual face while the two buttons coloured below do
    // not.
    setBackground(window, colour);
    QLineEdit *score = addScore(window, QStringLiteral("Youre score out of 12"), {400, 0, 137, 17},
                                {440, 16, 97, 33}, QColor(192, 255, 255));
    setBackground(button(window, {8, 72, 129, 49}, QStringLiteral("Say the letter")),
                  QColor(192, 0, 0));
    setBackground(button(window, {152, 72, 137, 49}, QStringLiteral("Say it again please!")),
                  QColor(192, 0, 192));
    button(window, {464, 80, 65, 33}, QStringLiteral("Quit"));
    addLetters(window, vowels, tamilFont(21, true), QColor(192, 0, 0), colour);
    // The score box takes the focus here, whereas consonantTest gives it to its first button.
    score->setFocus();
    setUpWindow(window, "Form5",
                QStringLiteral(
                    "Recognition of Tamil vowels - Click \"Say the letter\"  and press the letter"),
                {655, 219});
    return window;
}

// Built from the same helpers as vowelTest, with the letters in normal weight instead of bold.
QWidget *consonantTest()
{
    auto *window = new QWidget;
    const QColor colour(128, 128, 0);
    setBackground(window, colour);
    // Kept for the focus at the end; the score box that addScore returns is not needed here.
    QPushButton *say = button(window, {24, 64, 137, 49}, QStringLiteral("Say the letter."));
    button(window, {176, 64, 137, 49}, QStringLiteral("Say it again please!"));
    addScore(window, QStringLiteral("Youre score out of 22"), {344, 40, 137, 17},
             {344, 72, 145, 33}, QColor(0, 192, 192));
    button(window, {520, 80, 57, 25}, QStringLiteral("Quit"));
    addLetters(window, consonants, tamilFont(21, false), QColor(0, 0, 192), colour);
    say->setFocus();
    setUpWindow(
        window, "Form6",
        QStringLiteral("Press the button \"Say the letter\" and press the corresponding letter!"),
        {691, 281});
    return window;
}

} // namespace Reference
