// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mksent.h"

#include "data/tamilcodec.h"
#include "shell/appearance.h"
#include "shell/controls.h"
#include "shell/fonts.h"
#include "shell/progress.h"
#include "shell/sounds.h"
#include "shell/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <iterator>

namespace {

const QColor blue(0, 0, 192);
const QColor red(192, 0, 0);

// The word buttons Command1 to Command8, in two rows of four. A word is named by the
// stem of its sound file; the caption is its Tamil, which a press adds to the sentence
// with a blank.
const struct WordButton
{
    QPushButton *mks::*control;
    const char *word;
    const char *codes;
    QRect twips;
    QColor background;
} wordButtons[] = {
    {&mks::Command1, "tamizh", "bb be d5 b0", {120, 1800, 1575, 735}, blue},
    {&mks::Command2, "naan", "bc d4 a8", {1920, 1800, 1815, 735}, red},
    {&mks::Command3, "viittule", "c2 d6 a5 dc a7", {3840, 1800, 1575, 735}, red},
    {&mks::Command4, "nallaa", "bc a8 c5 d4 b4", {5760, 1800, 1575, 735}, red},
    {&mks::Command5, "vanteen", "c2 ff d8 bb a8", {120, 2640, 1575, 735}, red},
    {&mks::Command6, "patippen", "bd dc a4 d8 bd a8", {1800, 2640, 1935, 735}, red},
    {&mks::Command7, "viittuku", "c2 d6 a5 e0 a1 de", {3840, 2640, 1575, 735}, red},
    {&mks::Command8, "irukkeen", "c9 e7 a1 b4 d5 d8 c5 a8", {5520, 2640, 2055, 735}, red},
};

// The sentences the course accepts, tried in this order. Each is compared as its
// words' Tamil, every word followed by one blank, so an accepted text ends in a blank.
const char *const acceptedSentences[] = {
    "naan nallaa irukkeen",
    "naan irukkeen",
    "naan viittule irukkeen",
    "naan viittule nallaa irukkeen",
    "naan viittule nallaa patippen",
    "naan tamizh patippen",
    "naan tamizh nallaa patippen",
    "naan nallaa tamizh patippen",
    "naan viittule tamizh patippen",
    "naan viittule tamizh nallaa patippen",
    "naan viittule nallaa tamizh patippen",
    "naan viittule patippen",
    "naan viittuku vanteen",
    "naan vanteen",
};

const char *const acceptedVerdict = "d7 c0 d4 a3 bd 20 b6 c0 d5";
const char *const rejectedVerdict = "bb a4 e4 20 bb a4 e4";

QString wavePath(const QString &word)
{
    return QStringLiteral("c:\\tamildir\\") + word + QStringLiteral(".wav");
}

QByteArray sentenceText(const QStringList &words)
{
    QByteArray text;
    for (const QString &word : words) {
        for (const WordButton &button : wordButtons) {
            if (word == QLatin1String(button.word))
                text += Tamil::codes(button.codes) + ' ';
        }
    }
    return text;
}

// The words of the accepted sentence whose text is exactly this one, or none.
QStringList acceptedWords(const QByteArray &text)
{
    for (const char *sentence : acceptedSentences) {
        const QStringList words = QString::fromLatin1(sentence).split(u' ');
        if (sentenceText(words) == text)
            return words;
    }
    return {};
}

QPushButton *makeButton(QWidget *window, const QString &name, const QString &caption,
                        const QFont &font, QRect twips)
{
    QPushButton *button = Controls::button(window, name, caption);
    button->setFont(font);
    Twips::place(button, twips.left(), twips.top(), twips.width(), twips.height());
    return button;
}

QLabel *makeLabel(QWidget *window, const QString &name, const QString &text, QRect twips)
{
    QLabel *label = Controls::label(window, name, text);
    Appearance::setTextColour(label, red);
    Twips::place(label, twips.left(), twips.top(), twips.width(), twips.height());
    return label;
}

} // namespace

mks::mks(QWidget *parent) : Exercise(parent)
{
    setObjectName(QStringLiteral("mks"));
    setWindowTitle(QStringLiteral("Make Tamil Sentences"));

    // The learner may type here too; Tab moves on to the buttons.
    tamilfield =
        Controls::textBox(this, QStringLiteral("tamilfield"), Fonts::tamil(18, false), blue);
    tamilfield->setAccessibleName(QStringLiteral("Sentence"));
    Twips::place(tamilfield, 120, 120, 7335, 1575);

    for (const WordButton &row : wordButtons) {
        const auto number = &row - wordButtons + 1;
        QPushButton *button = makeButton(this, QStringLiteral("Command%1").arg(number),
                                         Tamil::toUnicode(Tamil::codes(row.codes)),
                                         Fonts::tamilOnly(18, false), row.twips);
        Appearance::setBackground(button, row.background);
        Fonts::fit(button, button->text());
        this->*row.control = button;
    }

    Text1 = Controls::textBox(this, QStringLiteral("Text1"),
                              Fonts::font(QStringLiteral("MS Sans Serif"), 9.75, true), blue);
    Text1->setPlainText(QStringLiteral("Make 16 sentences using these words."));
    Text1->setAccessibleName(QStringLiteral("Task"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Appearance::setBackground(Text1, QColor(0, 128, 128));
    Twips::place(Text1, 120, 3480, 1815, 855);

    report = Controls::lineBox(this, QStringLiteral("report"));
    report->setAccessibleName(QStringLiteral("Verdict"));
    report->setFont(Fonts::tamil(18, false));
    Appearance::setTextColour(report, red);
    Twips::place(report, 2040, 3600, 2535, 735);

    const QFont arial = Fonts::font(QStringLiteral("Arial"), 18, false);
    Command9 = makeButton(this, QStringLiteral("Command9"), QStringLiteral("Clear"), arial,
                          {5160, 3600, 1575, 735});
    Appearance::setBackground(Command9, red);
    Command10 = makeButton(this, QStringLiteral("Command10"), QStringLiteral("Check and say"),
                           arial, {2040, 4440, 2535, 735});
    Appearance::setBackground(Command10, red);
    Command11 = makeButton(this, QStringLiteral("Command11"), QStringLiteral("Quit"), font(),
                           {5160, 4440, 1575, 855});

    Label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Click and hear"),
                       {120, 4800, 1335, 255});
    Label2 =
        makeLabel(this, QStringLiteral("Label2"), QStringLiteral("---->"), {1440, 4800, 375, 255});

    Controls::tabOrder({Command8, tamilfield, Command1, Command2, Command3, Command4, Command5,
                        Command6, Command7, Command9, Command10, report, Text1, Command11});

    for (const WordButton &row : wordButtons) {
        connect(this->*row.control, &QPushButton::clicked, this,
                [this, &row] { addWord(row.word, row.codes); });
    }
    connect(Command9, &QPushButton::clicked, this, &mks::clearBoxes);
    connect(Command10, &QPushButton::clicked, this, &mks::checkAndSay);
    connect(Command11, &QPushButton::clicked, this, &mks::quit);

    Twips::sizeWindow(this, 7995, 5385);
}

void mks::addWord(const char *word, const char *codes)
{
    // Always at the end of the sentence, wherever the caret was; the caret follows,
    // so the learner sees the new word and goes on typing after it.
    tamilfield->moveCursor(QTextCursor::End);
    tamilfield->insertPlainText(Tamil::toUnicode(Tamil::codes(codes)) + u' ');
    PlaySoundCommand(QStringLiteral("Play ") + wavePath(QLatin1String(word)));
}

void mks::clearBoxes()
{
    tamilfield->clear();
    report->clear();
}

void mks::checkAndSay()
{
    // Text that the glyph codes cannot express is never one of the sentences.
    const std::optional<QByteArray> sentence = Tamil::fromUnicode(tamilfield->toPlainText());
    const QStringList words = sentence ? acceptedWords(*sentence) : QStringList();
    Progress::Event checked;
    checked.exercise = objectName();
    checked.given = tamilfield->toPlainText().trimmed();
    checked.givenText = checked.given;
    checked.right = !words.isEmpty();
    Progress::record(checked);
    if (words.isEmpty()) {
        report->setText(Tamil::toUnicode(Tamil::codes(rejectedVerdict)));
        PlaySoundCommand(QStringLiteral("Play c:\\tamildir\\mcitest.wav"));
        return;
    }
    report->setText(Tamil::toUnicode(Tamil::codes(acceptedVerdict)));
    // Drawn now: while the words play the window takes no input, and the learner
    // should see the verdict while hearing the sentence.
    report->repaint();
    for (const QString &word : words)
        PlayWaveAndWait(wavePath(word));
}

void mks::quit()
{
    leave(Next::MainMenu);
}
