// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tamil speech from espeak-ng's Tamil voice. Each utterance is said from phonemes:
// the letters' are given in [[...]], and a text is first turned into the voice's
// own phonemes for it, mended where the voice's rules say Tamil wrong, so that what
// is said can be checked before it is recorded.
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

// Where a speech step failed: which utterance, and why.
struct SpeechError
{
    size_t utterance = 0;
    QString why;
};

// Turns every utterance given as text into the voice's phonemes for it, word by
// word in [[...]] between the text's own spaces and punctuation (which keep its
// pauses and its tune), with two of the voice's rules mended: it says ர as the
// English r (ɹ), where Tamil has a tap (ɾ), and ஜ between vowels as z, where Tamil
// has dʒ.
bool spellInPhonemes(std::vector<Utterance> &utterances, SpeechError *error);

// Whether the voice says exactly the phonemes each utterance given as [[...]] gives
// (text is passed over): where it meets a name it does not know it drops the rest
// of the word without a word of warning. The voice's own phonemes for a text need
// no such check, and it says them with some reduced, as it says the text.
bool voiceTakesPhonemes(const std::vector<Utterance> &utterances, SpeechError *error);

// Runs espeak-ng once per utterance, several at a time, and returns the
// recordings in the same order. Refuses a recording in which the voice says the
// English r (ɹ): Tamil has none. On any failure, returns nothing and says why.
std::vector<Clip> speakAll(const std::vector<Utterance> &utterances, SpeechError *error);
