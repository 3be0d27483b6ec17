// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "letterchart.h"

#include "data/tamilcodec.h"
#include "shell/controls.h"
#include "shell/fonts.h"
#include "shell/sounds.h"
#include "shell/twips.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextLayout>
#include <QtMath>

namespace {

// The height a box needs to show the whole of a text, wrapped at the box's width.
int heightToShow(const QPlainTextEdit *box, const QString &text)
{
    const qreal margin = box->document()->documentMargin();
    const int frame = box->frameWidth();
    QTextLayout layout(text, box->font());
    layout.setTextOption(box->document()->defaultTextOption());
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(box->width() - 2 * frame - 2 * margin);
        height += line.height();
    }
    layout.endLayout();
    return qCeil(height + 2 * margin) + 2 * frame;
}

} // namespace

LetterChart::LetterChart(const Design &design, QWidget *parent) : Exercise(parent), design(design)
{
    setWindowTitle(QString::fromLatin1(design.caption));

    // The chart wraps at the box's width and always fits it, so it needs no scroll bars.
    Text1 = Controls::textBox(this, QStringLiteral("Text1"), Fonts::tamilLetters(24, true),
                              design.textColour);
    Text1->setAccessibleName(windowTitle()); // a screen reader calls the chart by its window's name
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Twips::place(Text1, design.text.left(), design.text.top(), design.text.width(),
                 design.text.height());

    Command1 = Controls::button(this, QStringLiteral("Command1"), QStringLiteral("Say it!"));
    Twips::place(Command1, 120, design.buttonTop, 2775, 375);

    Command2 = Controls::button(this, QStringLiteral("Command2"), QStringLiteral("Quit"));
    Twips::place(Command2, 3480, design.buttonTop, 2295, 375);

    makeRoomForChart();

    Controls::tabOrder({Text1, Command1, Command2});

    connect(Command1, &QPushButton::clicked, this, &LetterChart::sayIt);
    connect(Command2, &QPushButton::clicked, this, &LetterChart::quit);

    Twips::sizeWindow(this, design.windowSize.width(), design.windowSize.height());

    MakeReadOnly(Text1);
    Text1->setPlainText(chartText());
}

QString LetterChart::chartText() const
{
    return Tamil::toUnicode(Tamil::codes(design.chartCodes));
}

void LetterChart::makeRoomForChart()
{
    // The Tamil face draws taller lines, and so may need more of them, than the box
    // was designed for. With no scroll bars the end of the chart would be out of
    // sight: the box grows down to show it all, and the buttons move down with it.
    const int growth = heightToShow(Text1, chartText()) - Text1->height();
    if (growth <= 0)
        return;
    Text1->resize(Text1->width(), Text1->height() + growth);
    for (QPushButton *button : {Command1, Command2})
        button->move(button->x(), button->y() + growth);
}

void LetterChart::sayIt()
{
    PlaySoundCommand(QString::fromLatin1(design.sayItCommand));
}

void LetterChart::quit()
{
    leave(design.afterQuit);
}
