// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "seriesview.h"

#include "data/combinedletters.h"
#include "focusscrollarea.h"
#include "letterseries.h"
#include "lettertile.h"
#include "seriesrows.h"
#include "shell/controls.h"
#include "shell/fonts.h"
#include "shell/sounds.h"

#include <QBoxLayout>
#include <QPushButton>

SeriesView::SeriesView(QWidget *parent) : Exercise(parent)
{
    setObjectName(QStringLiteral("SeriesView"));
    const QFont readings = Fonts::font(QStringLiteral("MS Sans Serif"), 10, false);

    auto *page = new QWidget;
    auto *headRow = new QHBoxLayout;
    QStringList headings;
    for (int series = 0; series < CombinedLetters::seriesCount; ++series)
        headings << LetterSeries::sign(series);
    const QFont headingFont = Fonts::tamilLetters(18, false);
    // The series are headed by their signs alone, which share a baseline; each is
    // as wide as it is, so that all thirteen fit across the window.
    LetterTile::Room headingRoom = LetterTile::roomFor(headings, headingFont);
    headingRoom.across = 0;
    for (int series = 0; series < CombinedLetters::seriesCount; ++series) {
        const QString reading = CombinedLetters::series().at(series).reading;
        auto *head = new LetterTile(headings[series], reading, headingFont, headingRoom, page);
        head->setObjectName(reading + QStringLiteral("Series"));
        head->setText(LetterSeries::spokenHead(series));
        head->setFont(readings);
        // Checked while its series is shown. Not a group of exclusive buttons: Tab
        // would then stop at one heading only.
        head->setCheckable(true);
        connect(head, &LetterTile::clicked, this, [this, series] { showSeries(series); });
        headRow->addWidget(head);
        heads << head;
    }
    headRow->addStretch();

    letters = new SeriesRows(SeriesRows::Captions::Readings, page);
    connect(letters, &SeriesRows::chosen, this, &SeriesView::play);

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(headRow);
    pageLayout->addWidget(letters);
    pageLayout->addStretch();
    auto *scroll = new FocusScrollArea(this);
    scroll->setWidget(page);

    drillButton = Controls::button(this, QStringLiteral("drillButton"), QStringLiteral("&Drill"));
    backButton = Controls::button(this, QStringLiteral("backButton"), QStringLiteral("&Back"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(drillButton);
    buttons->addStretch();
    buttons->addWidget(backButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addLayout(buttons);

    connect(drillButton, &QPushButton::clicked, this, [this] { emit drillWanted(series()); });
    connect(backButton, &QPushButton::clicked, this, [this] { leave(Next::WhatIsBehind); });

    showSeries(0);
    resize(sizeHint());
}

int SeriesView::series() const
{
    return letters->series();
}

void SeriesView::showSeries(int series)
{
    letters->showSeries(series);
    for (int other = 0; other < heads.size(); ++other)
        heads[other]->setChecked(other == series);
    setWindowTitle(QStringLiteral("Combined letters: the %1 series")
                       .arg(CombinedLetters::series().at(series).reading));
    // Tab runs through the letters, then the headings, then the buttons; the new
    // letters come in where the old ones stood.
    QList<QWidget *> order;
    for (LetterTile *tile : letters->tiles())
        order << tile;
    for (LetterTile *head : heads)
        order << head;
    order << drillButton << backButton;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    if (!focusWidget() || !isAncestorOf(focusWidget()))
        letters->tiles().first()->setFocus();
}

void SeriesView::play(int consonant)
{
    const CombinedLetters::Letter &letter = CombinedLetters::at(consonant, series());
    PlaySoundCommand(QStringLiteral("Play ") + CombinedLetters::contentPath(letter));
}
