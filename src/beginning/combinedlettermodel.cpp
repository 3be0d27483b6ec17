// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "combinedlettermodel.h"

#include "data/combinedletters.h"
#include "letterseries.h"

// Presents the fixed CombinedLetters tables to a Qt view, with consonants as rows and series as
// columns. It stores nothing itself: data and headerData look up each answer by position and
// choose the form by role, to be drawn, read aloud or shown as a tooltip.
CombinedLetterModel::CombinedLetterModel(QObject *parent) : QAbstractTableModel(parent)
{}

int CombinedLetterModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : CombinedLetters::consonantCount;
}

int CombinedLetterModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : CombinedLetters::seriesCount;
}

QVariant CombinedLetterModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const CombinedLetters::Letter &letter = CombinedLetters::at(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return letter.text;
    case Qt::AccessibleTextRole:
        return LetterSeries::spoken(letter);
    case Qt::ToolTipRole:
        return letter.reading;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

// Serves both headers: vertical sections are consonants, horizontal ones are series. The section
// is checked against the count for its own orientation before any lookup.
QVariant CombinedLetterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const bool consonant = orientation == Qt::Vertical;
    if (section < 0 || section >= (consonant ? rowCount() : columnCount()))
        return {};
    switch (role) {
    case HeadingRole:
        return consonant ? CombinedLetters::consonants().at(section) : LetterSeries::head(section);
    case ReadingRole:
        // A consonant is read with the a it carries by itself.
        return consonant ? CombinedLetters::at(section, 1).reading
                         : CombinedLetters::series().at(section).reading;
    case Qt::AccessibleTextRole:
        return consonant ? LetterSeries::spoken(CombinedLetters::at(section, 1))
                         : LetterSeries::spokenHead(section);
    default:
        return {};
    }
}

Qt::ItemFlags CombinedLetterModel::flags(const QModelIndex &index) const
{
    // Chosen, never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
