// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "discrs.h"

#include "data/tamilcodec.h"
#include "shell/appearance.h"
#include "shell/controls.h"
#include "shell/fonts.h"
#include "shell/messages.h"
#include "shell/progress.h"
#include "shell/sounds.h"
#include "shell/twips.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Runs a three-step quiz in which the learner hears a remark, listens to three possible replies
// and ticks the one that fits. The situations table holds the texts, sound commands and right
// answers, and the member situation, counted from 1, picks the entry that showSituation, the sound
// handlers and the marking read. A click on a check box goes through choose into the choice array,
// and Next goes through markAndMoveOn, which records and marks that choice before it advances.
// Both situation and choice are shared by these methods, so a handler acts on whichever situation
// is current when it runs.
struct Situation
{
    const char *english;    // Text1
    const char *tamilAbove; // Text2, glyph codes
    const char *prompt;     // Text3
    const char *tamilBelow; // Text4, glyph codes
    // Counted from 1, like the numbers the check boxes pass to choose, so the two compare
    // directly; as an index into options it needs 1 taken off.
    qint16 rightOption;
    // A whole sound command, verb and path together: PlaySoundCommand takes it as it stands, and
    // recordChoice gets an option's file name out of the same kind of string.
    const char *sayAbove;                // Command5
    std::array<const char *, 3> options; // Command1 to Command3
    const char *sayBelow;                // Command6
};

// The order here is the order in which the situations are shown. markAndMoveOn finds the end from
// the size of this table, but choice is indexed by the same number, so it must have an element for
// every entry added here.
constexpr std::array<Situation, 3> situations = {{
    {"A friend invites you for a dinner, but you can't stand this friend's cat.",
     "cd f5 b4 aa 20 c2 d6 a5 dc a7 20 b6 c6 d5 a1 b4 d5 c3 d9 be 20 d0 e7 20 bd d4 af a5 dc 20 "
     "d9 c2 a2 bb d5 e7 a1 b4 d5 d8 c5 d4 a3 2e 20 cb f5 b4 c4 d4 a7 20 c2 c0 e5 dc e6 be d4 3f",
     "What do you say?",
     "b6 c0 d5 2e 20 bd c0 c2 d4 bf d5 a7 d9 c1 2e 20 c9 a8 d7 c6 d4 e7 20 bc d4 aa 20 bd d4 af "
     "a1 b4 c1 d4 a3 2e",
     2,
     "Play c:\\tamildir\\c1.wav",
     {"Play c:\\tamildir\\c2a.wav", "Play c:\\tamildir\\c2b.wav", "Play c:\\tamildir\\c2c.wav"},
     "Play c:\\tamildir\\c3.wav"},
    {"You are eating dinner at your friend's house. You are already full. But your friend is "
     "insisting for more food.",
     "c9 a8 ed a3 20 c9 c0 fd e0 20 c9 a5 c1 d5 20 d8 bd d4 e0 b4 d5 d8 c5 a8 2e",
     "What do you say?",
     "b6 c0 d5 2e 20 d8 bd d4 b9 c2 d5 a7 d9 c1 2e",
     3,
     "Play c:\\tamildir\\d1.wav",
     {"Play c:\\tamildir\\d2a.wav", "Play c:\\tamildir\\d2b.wav", "Play c:\\tamildir\\d2c.wav"},
     "Play c:\\tamildir\\d3.wav"},
    {"You are buying apples at a fruit shop in Madras. You have to bargain to reduce the price.",
     "d0 e7 20 b9 f7 a8 20 c8 a4 bd d5 aa 20 c9 e7 bd a2 bb d5 d9 bf ff e2 20 f2 bd d4 b2 2e",
     "What do you say?",
     "b6 c0 d5 2e 20 cb f5 b4 eb a1 b4 d4 b4 20 c9 c0 fd e0 20 f2 bd d4 b2 20 de d9 c5 a2 e2 a2 "
     "20 bb e7 b4 d5 d8 c5 a8 2e",
     1,
     "Play c:\\tamildir\\e1.wav",
     {"Play c:\\tamildir\\e2a.wav", "Play c:\\tamildir\\e2b.wav", "Play c:\\tamildir\\e2c.wav"},
     "Play c:\\tamildir\\e3.wav"},
}};

const QColor darkBlue(0, 0, 192);
const QColor darkRed(192, 0, 0);

// Turns the 1-based number into an index: 1 gives situations[0], 3 gives situations[2]. The number
// must lie between 1 and the table's size, since operator[] checks nothing and 0 would wrap to a
// huge size_t. The reference stays valid because the table lives as long as the program.
const Situation &situationOf(qint16 number)
{
    return situations[size_t(number - 1)];
}

} // namespace

discrs::discrs(QWidget *parent) : Exercise(parent)
{
    // recordChoice stores this name as the event's exercise, so changing it also changes the name
    // under which answers are recorded.
    setObjectName(QStringLiteral("discrs"));
    setWindowTitle(QStringLiteral("Discourse Completion Test"));

    Text1 = Controls::textBox(this, "Text1", Fonts::font(QStringLiteral("MS Sans Serif"), 12, true),
                              darkRed);
    Twips::place(Text1, 720, 240, 7575, 735);
    Text2 = Controls::textBox(this, "Text2", Fonts::tamil(18, false), darkBlue);
    Twips::place(Text2, 720, 1080, 7575, 1215);

    Command1 = Controls::button(this, "Command1", Tamil::toUnicode(Tamil::codes("d0 a8 ec")));
    Command1->setFont(Fonts::tamilOnly(18, true));
    Twips::place(Command1, 360, 4920, 1335, 615);
    Fonts::fit(Command1, Command1->text());
    Command2 = Controls::button(this, "Command2", Tamil::toUnicode(Tamil::codes("c9 c0 fd e0")));
    Command2->setFont(Fonts::tamilOnly(18, true));
    Twips::place(Command2, 1920, 4920, 1335, 615);
    Fonts::fit(Command2, Command2->text());
    Command3 = Controls::button(this, "Command3", Tamil::toUnicode(Tamil::codes("f1 a8 ec")));
    Command3->setFont(Fonts::tamilOnly(18, true));
    Twips::place(Command3, 3480, 4920, 1335, 615);
    Fonts::fit(Command3, Command3->text());
    Command4 = Controls::button(this, "Command4", QStringLiteral("Next"));
    Command4->setFont(Fonts::font(QStringLiteral("MS Sans Serif"), 24, true));
    Twips::place(Command4, 5520, 4920, 1335, 615);

    // Each box stands directly above the reply it chooses.
    Check1 = Controls::checkBox(this, "Check1", QStringLiteral("Check"));
    // The box ends at 4560 + 255 = 4815, just short of the reply button's top at 4920; the other
    // two pairs share these heights and their button's left edge.
    Twips::place(Check1, 360, 4560, 1095, 255);
    Check2 = Controls::checkBox(this, "Check2", QStringLiteral("Check"));
    Twips::place(Check2, 1920, 4560, 1095, 255);
    Check3 = Controls::checkBox(this, "Check3", QStringLiteral("Check"));
    Twips::place(Check3, 3480, 4560, 1095, 255);

    Text3 =
        Controls::textBox(this, "Text3", Fonts::font(QStringLiteral("Arial"), 18, true), darkRed);
    Twips::place(Text3, 720, 2400, 7575, 615);
    Text4 = Controls::textBox(this, "Text4", Fonts::tamil(18, false), darkRed);
    Twips::place(Text4, 720, 3240, 7575, 1215);

    Command5 = Controls::button(this, "Command5", QStringLiteral("SAY"));
    Twips::place(Command5, 120, 1320, 495, 975);
    Command6 = Controls::button(this, "Command6", QStringLiteral("SAY"));
    Twips::place(Command6, 120, 3240, 495, 975);
    Command7 = Controls::button(this, "Command7", QStringLiteral("Quit"));
    Twips::place(Command7, 7080, 4920, 1215, 615);

    // What a screen reader calls the boxes, and the buttons and check boxes whose
    // captions do not say what they do; the Tamil numbers keep their own names.
    Controls::speakAs({
        {Text1, "Situation"},
        {Text2, "They say"},
        {Text3, "Prompt"},
        {Text4, "They answer"},
        {Command5, "Hear what they say"},
        {Command6, "Hear their answer"},
        {Check1, "Choose reply 1"},
        {Check2, "Choose reply 2"},
        {Check3, "Choose reply 3"},
    });
    QPushButton *const options[] = {Command1, Command2, Command3};
    // The option number spoken here is the one the same button passes to sayOption and the box
    // above it passes to choose.
    for (int option = 1; option <= 3; ++option)
        options[option - 1]->setAccessibleDescription(QStringLiteral("Hear reply %1").arg(option));

    Controls::tabOrder({Text1, Text2, Command1, Command2, Command3, Command4, Check1, Check2,
                        Check3, Text3, Text4, Command5, Command6, Command7});

    // Only the learner's clicks choose: the window's own clearing emits no clicked().
    connect(Check1, &QCheckBox::clicked, this, [this] { choose(1); });
    connect(Check2, &QCheckBox::clicked, this, [this] { choose(2); });
    connect(Check3, &QCheckBox::clicked, this, [this] { choose(3); });
    connect(Command1, &QPushButton::clicked, this, [this] { sayOption(1); });
    connect(Command2, &QPushButton::clicked, this, [this] { sayOption(2); });
    connect(Command3, &QPushButton::clicked, this, [this] { sayOption(3); });
    connect(Command5, &QPushButton::clicked, this, &discrs::sayAbove);
    connect(Command6, &QPushButton::clicked, this, &discrs::sayBelow);
    connect(Command4, &QPushButton::clicked, this, &discrs::markAndMoveOn);
    connect(Command7, &QPushButton::clicked, this, &discrs::quit);

    // Leaves a margin round the controls: the text boxes reach 720 + 7575 = 8295 across, and the
    // bottom row 4920 + 615 = 5535 down.
    Twips::sizeWindow(this, 9165, 5760);

    // Must come before showSituation, which looks up its entry by this number.
    situation = 1;
    clearChecks();
    showSituation();
}

// Keeps at most one box ticked by clearing the other two by hand. The choice is stored under the
// current situation, so a later click in the same situation overwrites it.
void discrs::choose(int option)
{
    QCheckBox *const boxes[] = {Check1, Check2, Check3};
    for (int other = 1; other <= 3; ++other) {
        if (other != option)
            boxes[other - 1]->setChecked(false);
    }
    // Whatever mark the click left, the box clicked is the choice.
    choice[size_t(situation - 1)] = qint16(option);
}

// The command is looked up at the click, so the same three buttons serve every situation: option 3
// in situation 2 reads situations[1].options[2] and plays d2c.wav.
void discrs::sayOption(int option)
{
    PlaySoundCommand(QString::fromLatin1(situationOf(situation).options[size_t(option - 1)]));
}

void discrs::sayAbove()
{
    PlaySoundCommand(QString::fromLatin1(situationOf(situation).sayAbove));
}

void discrs::sayBelow()
{
    PlaySoundCommand(QString::fromLatin1(situationOf(situation).sayBelow));
}

void discrs::markAndMoveOn()
{
    // Recording and marking both find the choice through situation, so they must come before it is
    // advanced; otherwise the answer would be judged against the next entry.
    recordChoice();
    if (choice[size_t(situation - 1)] == situationOf(situation).rightOption)
        PlaySoundCommand(QStringLiteral("Play c:\\tamildir\\cabash.wav"));
    else
        PlaySoundCommand(QStringLiteral("Play c:\\tamildir\\mcitest.wav"));
    // Only the last box clicked can still be ticked, so this leaves none ticked.
    clearChecks();

    // With three entries, situation goes from 1 to 2 to 3 and then stays at 3, so later lookups
    // remain within the table.
    if (situation < qint16(situations.size())) {
        ++situation;
        showSituation();
    } else {
        ShowMessage(QStringLiteral("That's all folks!"));
    }
}

void discrs::recordChoice() const
{
    // Each option goes by its recording's file name, as the letters do.
    const auto recording = [](const char *command) {
        return playedFileName(QString::fromLatin1(command));
    };
    const Situation &shown = situationOf(situation);
    const qint16 chosen = choice[size_t(situation - 1)];
    Progress::Event event;
    event.exercise = objectName();
    event.expected = recording(shown.options[size_t(shown.rightOption - 1)]);
    event.expectedText = QString::fromLatin1(shown.english);
    // A choice outside 1 to 3 is no option at all: given then keeps its default and no index is
    // formed from it. It also compares unequal to rightOption, so it is recorded as not right.
    if (chosen >= 1 && chosen <= 3)
        event.given = recording(shown.options[size_t(chosen - 1)]);
    event.right = chosen == shown.rightOption;
    Progress::record(event);
}

// Replaces the whole content of the four text boxes and nothing else; ticks and the stored choice
// are left to the caller.
void discrs::showSituation()
{
    const Situation &shown = situationOf(situation);
    Text1->setPlainText(QString::fromLatin1(shown.english));
    Text2->setPlainText(Tamil::toUnicode(Tamil::codes(shown.tamilAbove)));
    Text3->setPlainText(QString::fromLatin1(shown.prompt));
    Text4->setPlainText(Tamil::toUnicode(Tamil::codes(shown.tamilBelow)));
}

// Unticks the boxes without touching choice, which changes only through choose.
void discrs::clearChecks()
{
    for (QCheckBox *box : {Check1, Check2, Check3})
        box->setChecked(false);
}

// Does not call recordChoice, so a box ticked but not yet confirmed with Next is not recorded from
// here.
void discrs::quit()
{
    leave(Next::MainMenu);
}
