// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lettertest.h"

#include "shell/messages.h"
#include "shell/progress.h"
#include "shell/sounds.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace {

const QString rightAnswerSound = QStringLiteral("Play c:\\tamildir\\cabash.wav");
const QString wrongAnswerSound = QStringLiteral("Play c:\\tamildir\\mcitest.wav");

} // namespace

LetterTest::LetterTest(const Rules &rules, QLineEdit *scoreBox, QObject *parent)
    : QObject(parent), rules(rules), scoreBox(scoreBox)
{}

void LetterTest::sayTheLetter()
{
    if (letterPending == 0) {
        PlayNextLetter();
        letterPending = 1;
    } else {
        ShowMessage(QStringLiteral("Find the letter please"));
    }
}

void LetterTest::PlayNextLetter()
{
    // Only called with no letter pending, when nextStep is always a letter of the order.
    const qint16 k = nextStep;
    const QString command = QString::fromLatin1(rules.playCommands[k - 1]);
    PlaySoundCommand(command);
    lastPlayCommand = command;
    nextStep = k + 1;
    recordPlayed(command);
}

void LetterTest::sayItAgain() const
{
    PlaySoundCommand(lastPlayCommand);
    if (letterPending != 0)
        recordPlayed(lastPlayCommand);
}

void LetterTest::answer(qint16 k, const QString &notPendingMessage)
{
    if (letterPending == 0) {
        ShowMessage(notPendingMessage);
        return;
    }
    // nextStep has moved on past the letter just played.
    recordAnswer(k, nextStep == k + 1);
    if (nextStep == k + 1) {
        PlaySoundCommand(rightAnswerSound);
        addToScore(+1);
        letterPending = 0;
        if (k == qint16(rules.playCommands.size()))
            endOfTest();
    } else {
        PlaySoundCommand(wrongAnswerSound);
        addToScore(-1);
    }
}

void LetterTest::addToScore(int points)
{
    // The score stops at the ends of its range: wrapping round would turn the lowest
    // score into the highest.
    constexpr int lowest = std::numeric_limits<qint16>::min();
    constexpr int highest = std::numeric_limits<qint16>::max();
    score = qint16(std::clamp(score + points, lowest, highest));
    scoreBox->setText(QString::number(score));
}

void LetterTest::endOfTest()
{
    // The box still shows the final score while the message is open.
    Progress::Event final;
    final.kind = Progress::Kind::Score;
    final.exercise = parent()->objectName();
    final.score = score;
    Progress::record(final);
    ShowMessage(QString::fromLatin1(rules.closingMessage));
    score = 0;
    nextStep = 1;
    letterPending = 0;
    if (rules.atTheEnd == AtTheEnd::EmptyScoreBox)
        scoreBox->clear();
    emit runEnded();
}

void LetterTest::startOver()
{
    scoreBox->clear();
    score = 0;
    nextStep = 1;
    letterPending = 0;
}

void LetterTest::recordPlayed(const QString &command) const
{
    // The learner answers the sound last heard, so the time runs from a replay too.
    sinceSound.start();
    Progress::Event played;
    played.kind = Progress::Kind::Played;
    played.exercise = parent()->objectName();
    played.expected = playedFileName(command);
    played.expectedText = letterTexts.value(played.expected);
    Progress::record(played);
}

void LetterTest::recordAnswer(qint16 k, bool right) const
{
    Progress::Event answer;
    answer.kind = Progress::Kind::Letter;
    answer.exercise = parent()->objectName();
    answer.expected = playedFileName(lastPlayCommand);
    answer.expectedText = letterTexts.value(answer.expected);
    answer.given = playedFileName(QString::fromLatin1(rules.playCommands[k - 1]));
    answer.givenText = letterTexts.value(answer.given);
    answer.right = right;
    answer.msAfterSound = sinceSound.elapsed();
    Progress::record(answer);
}
