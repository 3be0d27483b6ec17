// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The combined letters as a table for a view: a row for each consonant, a column
// for each series in teaching order, each cell the letter itself. A screen reader
// is given each letter with its reading; the headings carry the heading and the
// reading apart, for a header that draws them each in their own face.
#pragma once

#include <QAbstractTableModel>

class CombinedLetterModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        HeadingRole = Qt::UserRole, // the Tamil of a heading: "க", "ஆ ◌ா"
        ReadingRole,                // its reading: "ka", "aa"
    };

    explicit CombinedLetterModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
};
