// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "referencecontrols.h"
#include "referencewindows.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace Reference {

namespace {

// A chart of letters in a box to read and not to change, with its two buttons below.
struct Chart
{
    const char *name;
    const char *title;
    QSize size;
    QRect box;
    QColor colour;
    const char *letters;
    // The top of both buttons in window coordinates, clear of the box: the vowels' box ends at 0 +
    // 121 = 121 and the buttons start at 128, the consonants' at 8 + 169 = 177 and 192.
    int buttonTop;
};

// Builds the window hidden and without a parent, so whoever calls it shows and deletes it. The
// controls are its children and go with it.
QWidget *chartWindow(const Chart &chart)
{
    auto *window = new QWidget;
    QPlainTextEdit *letters = textBox(window, chart.box, QString::fromUtf8(chart.letters),
                                      tamilFont(21, true), chart.colour);
    // Has to follow textBox, which switches the vertical bar on for every box it makes.
    letters->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    makeReadOnly(letters);
    button(window, {8, chart.buttonTop, 185, 25}, QStringLiteral("Say it!"));
    button(window, {232, chart.buttonTop, 153, 25}, QStringLiteral("Quit"));
    // A read-only box can still hold the focus, and makeReadOnly leaves it selectable from the
    // keyboard.
    letters->setFocus();
    setUpWindow(window, chart.name, QLatin1String(chart.title), chart.size);
    return window;
}

} // namespace

QWidget *vowelChart()
{
    return chartWindow({"Form3",
                        "Tamil Vowels",
                        {417, 154},
                        {0, 0, 417, 121},
                        {192, 0, 0},
                        "அ ஆ இ ஈ உ ஊ எ ஏ ஐ ஒ ஓ ஔ",
                        128});
}

QWidget *consonantChart()
{
    return chartWindow({"Form4",
                        "Tamil Consonants",
                        {416, 222},
                        {8, 8, 393, 169},
                        {0, 0, 192},
                        "க ங ச ஞ ட ண த ந ப ம ய ர ல வ ழ ள ற ன ஸ ஷ ஜ ஹ",
                        192});
}

} // namespace Reference
