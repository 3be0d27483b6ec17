// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of a letter-recognition test, which the vowel and the consonant test
// share: "Say the letter" plays the next letter of a fixed question order, and the
// learner clicks letter labels until the one heard is found. A right click earns a
// point, a wrong one costs a point; after the last letter a closing message ends the
// run and the test starts over from the first letter. Each window owns one and hands
// it its clicks.
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <span>

class QLineEdit;

class LetterTest : public QObject
{
    Q_OBJECT

public:
    enum class AtTheEnd { EmptyScoreBox, KeepScoreBox };

    struct Rules
    {
        // The sound command of each letter in question order: letter k is playCommands[k - 1].
        std::span<const char *const> playCommands;
        const char *closingMessage;
        AtTheEnd atTheEnd;
    };

    // What the test holds between events, for a look from outside.
    struct State
    {
        qint16 letterPending;
        qint16 nextStep;
        qint16 score;
        QString lastPlayCommand;
        bool operator==(const State &) const = default;
    };

    // The score is written into scoreBox after each change; the box is never read.
    LetterTest(const Rules &rules, QLineEdit *scoreBox, QObject *parent);

    void sayTheLetter();
    void sayItAgain() const;
    // A click on the label of letter k (its place in the question order). With no
    // letter pending it only shows notPendingMessage.
    void answer(qint16 k, const QString &notPendingMessage);
    // Empties the score box and starts the test over; the last letter stays for "Say it again".
    void startOver();

    State state() const { return {letterPending, nextStep, score, lastPlayCommand}; }

    // The Unicode letter of each recording's file name ("ka.wav"), for the
    // learner's progress to show; the progress is kept under the parent's object name.
    void setLetterTexts(const QHash<QString, QString> &texts) { letterTexts = texts; }

signals:
    // The last letter was found and the closing message closed; the test starts
    // over from the first letter.
    void runEnded();

private:
    void PlayNextLetter();
    void addToScore(int points);
    void endOfTest();
    void recordPlayed(const QString &command) const;
    void recordAnswer(qint16 k, bool right) const;

    const Rules rules;
    QLineEdit *const scoreBox;

    qint16 letterPending = 0;
    qint16 nextStep = 1;
    qint16 score = 0;
    QString lastPlayCommand;
    QHash<QString, QString> letterTexts;
    // Since the pending letter was last heard.
    mutable QElapsedTimer sinceSound;
};
