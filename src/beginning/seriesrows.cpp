// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "seriesrows.h"

#include "data/combinedletters.h"
#include "letterseries.h"
#include "lettertile.h"
#include "shell/fonts.h"

#include <QGridLayout>
#include <QLabel>

namespace {

QFont letterFont()
{
    return Fonts::tamilLetters(28, false);
}

// Room for every letter of a series, so that its tiles stand in an even grid on one
// baseline. A series whose sign is narrow keeps narrow tiles.
LetterTile::Room roomFor(int series)
{
    QStringList letters;
    for (int consonant = 0; consonant < CombinedLetters::consonantCount; ++consonant)
        letters << CombinedLetters::at(consonant, series).text;
    return LetterTile::roomFor(letters, letterFont());
}

} // namespace

SeriesRows::SeriesRows(Captions captions, QWidget *parent)
    : QWidget(parent), captions(captions), grid(new QGridLayout(this))
{
    // The readings and the rows' titles, larger than the windows' own small face.
    setFont(Fonts::font(QStringLiteral("MS Sans Serif"), 10, false));
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the widest series, whichever is shown, so that a window opens large
    // enough for every series and keeps its size from one to the next.
    for (int series = 0; series < CombinedLetters::seriesCount; ++series) {
        showSeries(series);
        largest = largest.expandedTo(grid->sizeHint());
    }
}

QSize SeriesRows::sizeHint() const
{
    return largest;
}

LetterTile *SeriesRows::tileOf(int consonant) const
{
    const qsizetype place = consonantsShown.indexOf(consonant);
    return place < 0 ? nullptr : shown.at(place);
}

void SeriesRows::showSeries(int series)
{
    if (series == shownSeries)
        return;
    shownSeries = series;
    qDeleteAll(shown);
    qDeleteAll(titles);
    shown.clear();
    titles.clear();
    consonantsShown.clear();

    const LetterTile::Room room = roomFor(series);
    const QList<LetterSeries::Group> rows = LetterSeries::groups(series);
    for (int row = 0; row < rows.size(); ++row) {
        auto *title = new QLabel(rows[row].title, this);
        title->setObjectName(rows[row].title);
        titles << title;
        grid->addWidget(title, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        title->show();
        int column = 1;
        for (const int consonant : rows[row].consonants) {
            const CombinedLetters::Letter &letter = CombinedLetters::at(consonant, series);
            const bool withReading = captions == Captions::Readings;
            auto *tile = new LetterTile(letter.text, withReading ? letter.reading : QString(),
                                        letterFont(), room, this);
            tile->setObjectName(letter.reading);
            // The drill's letters say only themselves: the reading is the answer.
            tile->setText(withReading ? LetterSeries::spoken(letter) : letter.text);
            connect(tile, &LetterTile::clicked, this,
                    [this, consonant] { emit chosen(consonant); });
            grid->addWidget(tile, row, column++);
            tile->show();
            shown << tile;
            consonantsShown << consonant;
        }
    }
    updateGeometry();
}
