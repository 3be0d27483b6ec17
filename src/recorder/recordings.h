// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every recording of the course, as a teacher needs to know it to record it
// again: the file, what it says in Tamil, whether that is a letter, words or a
// sound, and what it means in English. Read from the content manifest and the
// table of combined letters that the course's recordings are made from, so the
// two never differ.
#pragma once

#include <QList>
#include <QString>

struct Recording
{
    QString file;    // the name in the content folder, "ka.wav"
    QString tamil;   // what it says, in Unicode Tamil; empty for a sound
    QString says;    // "letter", "letters", "words", "story sentence 3", "sound"
    QString english; // what it means or is
};

// In the manifest's order, then the combined letters in the chart's order; empty
// when the manifest built into the program cannot be read.
const QList<Recording> &courseRecordings();
