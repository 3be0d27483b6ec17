// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The review of the letters a learner confuses, pair by pair, in boxes 1 to 5: a
// right answer moves a pair up a box, a wrong one sends it back to box 1, and the
// lower boxes come up first. A pair leaves the review once it has been in box 3
// or above on two different days, so that one good sitting is not taken for
// knowing it; a wrong answer on the way makes those days count no more. Within a
// box the pairs come in no fixed order.
#pragma once

#include <QDate>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <optional>

class ReviewDeck
{
public:
    static constexpr int boxCount = 5;
    static constexpr int leavingBox = 3;
    static constexpr int leavingDays = 2;

    // A pair of letters by their recordings' file names, the same whichever was heard.
    struct Card
    {
        QString first;
        QString second;
        int box = 1;
        QList<QDate> daysInLeavingBox; // each day once, in order
        int lastAsked = -1;            // when, in this deck's count of questions

        bool hasLeft() const { return daysInLeavingBox.size() >= leavingDays; }
        bool holds(const QString &a, const QString &b) const;
    };

    ReviewDeck() = default;
    // A deck as it was kept.
    explicit ReviewDeck(const QList<Card> &cards);

    // A pair confused; one already in the deck, in either order, stays as it is.
    void add(const QString &heard, const QString &clicked);

    // The next pair to ask: one of the lowest box, at random, other than the one
    // just asked while another is there; none when every pair has left.
    std::optional<Card> next(QRandomGenerator &random) const;

    // The learner's answer to a pair, on a day.
    void answer(const QString &a, const QString &b, bool right, QDate day);

    const QList<Card> &cards() const { return deck; }
    // The pair's card as it stands.
    std::optional<Card> card(const QString &a, const QString &b) const;
    // The pairs still to review.
    QList<Card> remaining() const;

private:
    Card *find(const QString &a, const QString &b);

    QList<Card> deck;
    int asked = 0;
};
