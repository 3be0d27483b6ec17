// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "reviewdeck.h"

#include <algorithm>

bool ReviewDeck::Card::holds(const QString &a, const QString &b) const
{
    return (first == a && second == b) || (first == b && second == a);
}

ReviewDeck::ReviewDeck(const QList<Card> &cards) : deck(cards)
{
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

std::optional<ReviewDeck::Card> ReviewDeck::next() const
{
    const Card *best = nullptr;
    for (const Card &card : deck) {
        if (card.hasLeft())
            continue;
        if (!best || card.box < best->box ||
            (card.box == best->box && card.lastAsked < best->lastAsked))
            best = &card;
    }
    return best ? std::optional<Card>(*best) : std::nullopt;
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
