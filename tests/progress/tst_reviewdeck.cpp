// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The boxes of the review of confused letters, over simulated days.
#include "data/reviewdeck.h"

#include <QTest>

class ReviewDeckTest : public QObject
{
    Q_OBJECT

private slots:
    void boxesOverDays_data();
    void boxesOverDays();
    void lowerBoxesComeFirst();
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
    QCOMPARE(deck.next().has_value(), !left);
}

void ReviewDeckTest::lowerBoxesComeFirst()
{
    const QDate day(2027, 1, 1);
    ReviewDeck deck;
    deck.add("ai.wav", "aa.wav");
    deck.add("i.wav", "ii.wav");
    deck.add("u.wav", "uu.wav");
    QCOMPARE(deck.next()->first, "ai.wav");
    deck.answer("ai.wav", "aa.wav", true, day); // box 2
    // In box 1, the one asked longest ago (never) first.
    QCOMPARE(deck.next()->first, "i.wav");
    deck.answer("i.wav", "ii.wav", false, day); // box 1, just asked
    QCOMPARE(deck.next()->first, "u.wav");
    deck.answer("u.wav", "uu.wav", true, day); // box 2
    QCOMPARE(deck.next()->first, "i.wav");
    deck.answer("i.wav", "ii.wav", true, day); // box 2, just asked
    QCOMPARE(deck.next()->first, "ai.wav");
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
    QCOMPARE(kept.card("aa.wav", "ai.wav")->box, 3);
    QCOMPARE(kept.next()->first, "i.wav");
    kept.answer("i.wav", "ii.wav", false, day); // back to box 1, asked after everything kept
    kept.add("u.wav", "uu.wav");                // new, never asked: before it in box 1
    QCOMPARE(kept.next()->first, "u.wav");
    // A second day in box 3 or above, after the deck was kept, lets the pair leave.
    kept.answer("ai.wav", "aa.wav", true, day.addDays(1));
    QVERIFY(kept.card("ai.wav", "aa.wav")->hasLeft());
}

QTEST_GUILESS_MAIN(ReviewDeckTest)
#include "tst_reviewdeck.moc"
