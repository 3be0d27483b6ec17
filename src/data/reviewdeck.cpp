// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "reviewdeck.h"

#include <algorithm>

// Pairs match in either order, and answer alone changes a card, reaching it through find. next
// only picks from the lowest box still in use and records nothing; answer stamps the card with the
// running count, which next reads to avoid repeating a pair. Cards that have left stay in the
// deck, so add does not restart them.
bool ReviewDeck::Card::holds(const QString &a, const QString &b) const
{
    return (first == a && second == b) || (first == b && second == a);
}

ReviewDeck::ReviewDeck(const QList<Card> &cards) : deck(cards)
{
    // Counting resumes one past the highest kept stamp: stamps 4 and 7 set asked to 8.
    for (const Card &card : deck)
        asked = std::max(asked, card.lastAsked + 1);
}

std::optional<ReviewDeck::Card> ReviewDeck::card(const QString &a, const QString &b) const
{
    for (const Card &card : deck) {
        if (card.holds(a, b))
            return card;
    }
    return std::nullopt;
}

ReviewDeck::Card *ReviewDeck::find(const QString &a, const QString &b)
{
    const auto found =
        std::find_if(deck.begin(), deck.end(), [&](const Card &card) { return card.holds(a, b); });
    return found == deck.end() ? nullptr : &*found;
}

void ReviewDeck::add(const QString &heard, const QString &clicked)
{
    if (heard == clicked || find(heard, clicked))
        return;
    deck.append(Card{heard, clicked, 1, {}, -1});
}

std::optional<ReviewDeck::Card> ReviewDeck::next(QRandomGenerator &random) const
{
    int lowest = boxCount + 1;
    for (const Card &card : deck) {
        if (!card.hasLeft())
            lowest = std::min(lowest, card.box);
    }
    QList<const Card *> due;
    const auto collect = [&](bool besidesTheLast) {
        for (const Card &card : deck) {
            // asked - 1 is the latest answer's stamp. In a new deck it is -1, like a card never
            // asked, hence the test for 0.
            if (!card.hasLeft() && card.box == lowest &&
                !(besidesTheLast && card.lastAsked >= 0 && card.lastAsked == asked - 1))
                due.append(&card);
        }
    };
    collect(true);
    // The pair just asked comes again at once only when it is the last one in its box.
    if (due.isEmpty())
        collect(false);
    if (due.isEmpty())
        return std::nullopt;
    return *due[random.bounded(qsizetype(due.size()))];
}

void ReviewDeck::answer(const QString &a, const QString &b, bool right, QDate day)
{
    Card *card = find(a, b);
    if (!card || card->hasLeft())
        return;
    card->lastAsked = asked++;
    if (!right) {
        card->box = 1;
        card->daysInLeavingBox.clear();
        return;
    }
    card->box = std::min(card->box + 1, boxCount);
    // A day counts once: a new pair answered right twice on Monday reaches box 3 with one day, and
    // a right answer on Tuesday makes two, so it leaves.
    if (card->box >= leavingBox && !card->daysInLeavingBox.contains(day))
        card->daysInLeavingBox.append(day);
}

QList<ReviewDeck::Card> ReviewDeck::remaining() const
{
    QList<Card> left;
    for (const Card &card : deck) {
        if (!card.hasLeft())
            left.append(card);
    }
    return left;
}
