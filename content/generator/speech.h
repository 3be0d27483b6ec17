// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tamil speech from espeak-ng's Tamil voice. Each utterance is either Unicode
// Tamil text, which the voice reads by its own rules, or phonemes in [[...]],
// for the letters the voice would otherwise say alike.
#pragma once

#include "data/audio.h"

#include <QString>
#include <vector>

struct Utterance
{
    QString input;            // Tamil text, or [[phonemes]]
    int wordsPerMinute = 140; // espeak-ng -s
    int pitch = 50;           // espeak-ng -p, 0..99
    QString voice = QStringLiteral("ta");
};

// Reads the voice settings of a manifest column: "speed=120 pitch=60 voice=ta+f2"
// and, optionally, phonemes in [[...]] that replace the text. Returns false on a
// setting it does not know.
bool parseVoiceSettings(const QString &settings, const QString &text, Utterance *utterance,
                        QString *error);

// Whether the voice says exactly the phonemes an utterance gives (true for text).
bool voiceTakesPhonemes(const Utterance &utterance, QString *error);

// Runs espeak-ng once per utterance, several at a time, and returns the
// recordings in the same order. On any failure, returns nothing and says why.
std::vector<Clip> speakAll(const std::vector<Utterance> &utterances, QString *error);
