// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recognition tests' question orders, as a learner meets them: the recording
// of each letter asked, and the label that shows it.
#pragma once

#include <QList>
#include <QString>

struct LetterInOrder
{
    QString sound; // the recording's name, without ".wav"
    QString label; // the object name of the label to click
};

const QList<LetterInOrder> &vowelOrder();
const QList<LetterInOrder> &consonantOrder();
