// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The boxes of the review of confused letters, over simulated days.
#include "data/reviewdeck.h"

#include <QSet>
#include <QTest>
#include <algorithm>

class ReviewDeckTest : public QObject
{
    Q_OBJECT

private slots:
    void boxesOverDays_data();
    void boxesOverDays();
    void lowerBoxesComeFirstInNoFixedOrder();
    void pairsAreTheSameEitherWayRound();
    void keptDeckGoesOnWhereItWas();
};

void ReviewDeckTest::boxesOverDays_data()
{
    // Each answer as its day and "r" or "w"; then the box and whether the pair has left.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("left");
    QTest::newRow("new") << QStringList{} << 1 << false;
    QTest::newRow("right moves up") << QStringList{"1r"} << 2 << false;
    QTest::newRow("wrong goes back to 1") << QStringList{"1r", "1r", "1w"} << 1 << false;
    QTest::newRow("box 5 is the top")
        << QStringList{"1r", "1r", "1r", "1r", "1r", "1r"} << 5 << false;
    QTest::newRow("box 3 on one day stays") << QStringList{"1r", "1r", "1r", "1r"} << 5 << false;
    QTest::newRow("box 3 on two days leaves") << QStringList{"1r", "1r", "2r"} << 4 << true;
    QTest::newRow("a day below box 3 does not count") << QStringList{"1r", "2r"} << 3 << false;
    QTest::newRow("days in boxes above 3 count") << QStringList{"1r", "2r", "3r"} << 4 << true;
    QTest::newRow("wrong forgets the days")
        << QStringList{"1r", "1r", "2w", "3r", "3r"} << 3 << false;
    QTest::newRow("back to box 3 on a second day after a slip")
        << QStringList{"1r", "1r", "2w", "3r", "3r", "4r"} << 4 << true;
    QTest::newRow("a pair that has left takes no answer")
        << QStringList{"1r", "1r", "2r", "3w"} << 4 << true;
}

void ReviewDeckTest::boxesOverDays()
{
    QFETCH(QStringList, answers);
    QFETCH(int, box);
    QFETCH(bool, left);

    const QDate first(2027, 1, 1);
    ReviewDeck deck;
    deck.add("n2a.wav", "n3a.wav");
    for (const QString &answer : answers)
        deck.answer("n2a.wav", "n3a.wav", answer.endsWith('r'),
                    first.addDays(answer.chopped(1).toInt() - 1));
    QCOMPARE(deck.cards().size(), 1);
    QCOMPARE(deck.cards()[0].box, box);
    QCOMPARE(deck.cards()[0].hasLeft(), left);
    QCOMPARE(deck.remaining().isEmpty(), left);
    QRandomGenerator random(1);
    QCOMPARE(deck.next(random).has_value(), !left);
}

void ReviewDeckTest::lowerBoxesComeFirstInNoFixedOrder()
{
    const QDate day(2027, 1, 1);
    const QStringList firsts = {"ai.wav", "i.wav", "u.wav"};
    QSet<QString> drawnFirst;
    for (quint32 seed = 1; seed <= 60; ++seed) {
        QRandomGenerator random(seed);
        ReviewDeck deck;
        for (const QString &first : firsts)
            deck.add(first, QString(first).replace(".wav", "2.wav"));
        drawnFirst.insert(deck.next(random)->first);
        // Answers right and wrong: each pair asked is from the lowest box, and not
        // the one just asked while another waits in that box.
        QString last;
        for (int question = 0; question < 12; ++question) {
            const ReviewDeck::Card card = *deck.next(random);
            const QList<ReviewDeck::Card> left = deck.remaining();
            int lowest = ReviewDeck::boxCount;
            for (const ReviewDeck::Card &other : left)
                lowest = std::min(lowest, other.box);
            const auto inLowest = std::count_if(
                left.begin(), left.end(), [lowest](const auto &c) { return c.box == lowest; });
            QCOMPARE(card.box, lowest);
            QVERIFY(card.first != last || inLowest == 1);
            deck.answer(card.first, card.second, question % 3 != 2, day);
            last = card.first;
        }
    }
    QCOMPARE(drawnFirst, QSet<QString>(firsts.begin(), firsts.end()));
}

void ReviewDeckTest::pairsAreTheSameEitherWayRound()
{
    ReviewDeck deck;
    deck.add("n2a.wav", "n3a.wav");
    deck.add("n3a.wav", "n2a.wav");
    deck.add("ka.wav", "ka.wav"); // a right answer is no confusion
    QCOMPARE(deck.cards().size(), 1);
    deck.answer("n3a.wav", "n2a.wav", true, QDate(2027, 1, 1));
    QCOMPARE(deck.cards()[0].box, 2);
}

void ReviewDeckTest::keptDeckGoesOnWhereItWas()
{
    const QDate day(2027, 1, 1);
    ReviewDeck deck;
    deck.add("ai.wav", "aa.wav");
    deck.add("i.wav", "ii.wav");
    deck.answer("ai.wav", "aa.wav", true, day);
    deck.answer("ai.wav", "aa.wav", true, day); // box 3 on the first day
    deck.answer("i.wav", "ii.wav", true, day);  // box 2, asked last

    ReviewDeck kept(deck.cards());
    QRandomGenerator random(1);
    QCOMPARE(kept.card("aa.wav", "ai.wav")->box, 3);
    QCOMPARE(kept.next(random)->first, "i.wav");
    kept.answer("i.wav", "ii.wav", false, day); // back to box 1, asked after everything kept
    kept.add("u.wav", "uu.wav");                // new, never asked: before it in box 1
    QCOMPARE(kept.next(random)->first, "u.wav");
    // A second day in box 3 or above, after the deck was kept, lets the pair leave.
    kept.answer("ai.wav", "aa.wav", true, day.addDays(1));
    QVERIFY(kept.card("ai.wav", "aa.wav")->hasLeft());
}

QTEST_GUILESS_MAIN(ReviewDeckTest)
#include "tst_reviewdeck.moc"
