#include "vowtest.h"

#include "letterlabel.h"
#include "shell/appearance.h"
#include "shell/clickablelabel.h"
#include "shell/controls.h"
#include "shell/fonts.h"
#include "data/tamilcodec.h"
#include "shell/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QColor windowColour(0, 192, 192);
const QColor red(192, 0, 0);

// The question order, never shuffled.
constexpr const char *playCommands[] = {
    "Play c:\\tamildir\\ai.wav", // 1  Label10
    "Play c:\\tamildir\\aa.wav", // 2  Label3
    "Play c:\\tamildir\\i.wav",  // 3  Label4
    "Play c:\\tamildir\\uu.wav", // 4  Label7
    "Play c:\\tamildir\\e.wav",  // 5  Label8
    "Play c:\\tamildir\\oo.wav", // 6  Label12
    "Play c:\\tamildir\\a.wav",  // 7  Label2
    "Play c:\\tamildir\\au.wav", // 8  Label13
    "Play c:\\tamildir\\ee.wav", // 9  Label9
    "Play c:\\tamildir\\ii.wav", // 10 Label5
    "Play c:\\tamildir\\u.wav",  // 11 Label6
    "Play c:\\tamildir\\o.wav",  // 12 Label11
};

const LetterTest::Rules vowelTest = {
    .playCommands = playCommands,
    .closingMessage = "If your score is not 12, I like you to do this test again!",
    .atTheEnd = LetterTest::AtTheEnd::EmptyScoreBox,
};

// The letters in code order, left to right in one row at top 2400, each 375 high;
// k is the letter's place in the question order.
const struct
{
    ClickableLabel *Form5::*label;
    const char *name;
    const char *caption;
    int left;
    int width;
    qint16 k;
    const char *teasing;
} letterLabels[] = {
    {&Form5::Label2, "Label2", "c7", 0, 375, 7, "Naaa! Move on kid!"},
    {&Form5::Label3, "Label3", "c8", 720, 495, 2, "You are kidding!, Aren't you?"},
    {&Form5::Label4, "Label4", "c9", 1560, 255, 3, "Nop! No way!"},
    {&Form5::Label5, "Label5", "ca", 2160, 255, 10,
     "I am sure you forgot where you are? Right! Click for another letter, please!"},
    {&Form5::Label6, "Label6", "cb", 2760, 375, 11,
     "Please be nice with me! Do you think I will give you another point by doing this. "},
    {&Form5::Label7, "Label7", "cc", 3360, 495, 4,
     "I know a kid who would do exactly like you do now! This kid's parents gave this kid a "
     "time out for doing like this! Do you want a time out too?"},
    {&Form5::Label8, "Label8", "cd", 4200, 255, 5, "Time is too short! Keep moving. Don't play!"},
    {&Form5::Label9, "Label9", "ce", 4800, 375, 9,
     "Na! Na! Naaaa! Na! Na! Naaa! You remember this?"},
    {&Form5::Label10, "Label10", "cf", 5400, 375, 1, "Aren't you done with it?"},
    {&Form5::Label11, "Label11", "d0", 6000, 255, 12, "I really want to be nice with you!"},
    {&Form5::Label12, "Label12", "d1", 6600, 255, 6,
     "Do you know how hard had I to think in order to predict this mischive behavior of "
     "yours?"},
    {&Form5::Label13, "Label13", "d1 c4", 7200, 615, 8,
     "It is true that I write program with too many bugs.  But not this time though!"},
};

} // namespace

Form5::Form5(QWidget *parent) : Exercise(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral(
        "Recognition of Tamil vowels - Click \"Say the letter\"  and press the letter"));
    Appearance::setBackground(this, windowColour);

    Label1 =
        Controls::label(this, QStringLiteral("Label1"), QStringLiteral("Youre score out of 12"));
    Appearance::setBackground(Label1, red);
    Twips::place(Label1, 6000, 0, 2055, 255);

    Text13 = Controls::lineBox(this, QStringLiteral("Text13"));
    Text13->setAccessibleName(QStringLiteral("Score"));
    Appearance::setBackground(Text13, QColor(192, 255, 255));
    Twips::place(Text13, 6600, 240, 1455, 495);

    Command1 = Controls::button(this, QStringLiteral("Command1"), QStringLiteral("Say the letter"));
    Appearance::setBackground(Command1, red);
    Twips::place(Command1, 120, 1080, 1935, 735);

    Command2 =
        Controls::button(this, QStringLiteral("Command2"), QStringLiteral("Say it again please!"));
    Appearance::setBackground(Command2, QColor(192, 0, 192));
    Twips::place(Command2, 2280, 1080, 2055, 735);

    Command3 = Controls::button(this, QStringLiteral("Command3"), QStringLiteral("Quit"));
    Twips::place(Command3, 6960, 1200, 975, 495);

    const LetterLook letterLook = {Fonts::tamilLetters(18, true), red, windowColour};
    QList<ClickableLabel *> labels;
    QList<QByteArray> captions;
    for (const auto &letter : letterLabels) {
        auto *label =
            makeLetterLabel(this, letter.name, letterLook, letter.left, 2400, letter.width, 375);
        this->*letter.label = label;
        labels.append(label);
        captions.append(Tamil::codes(letter.caption));
    }
    showLetters(labels, captions);

    // Score 0, the first letter next, nothing pending.
    test = new LetterTest(vowelTest, Text13, this);

    // Labels take no focus, so the tab order runs through the box and the buttons.
    setTabOrder(Text13, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    Text13->setFocus();

    connect(Command1, &QPushButton::clicked, test, &LetterTest::sayTheLetter);
    connect(Command2, &QPushButton::clicked, test, &LetterTest::sayItAgain);
    connect(Command3, &QPushButton::clicked, this, &Form5::quit);
    for (const auto &letter : letterLabels) {
        connect(this->*letter.label, &ClickableLabel::clicked, test,
                [this, k = letter.k, teasing = QString::fromLatin1(letter.teasing)] {
                    test->answer(k, teasing);
                });
    }

    Twips::sizeWindow(this, 8055, 3285);
}

void Form5::quit()
{
    test->startOver();
    leave(Next::MainMenu);
}
