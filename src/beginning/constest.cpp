#include "constest.h"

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

const QColor windowColour(128, 128, 0);

// The question order, never shuffled.
constexpr const char *playCommands[] = {
    "Play c:\\tamildir\\zha.wav", // 1  Label16
    "Play c:\\tamildir\\t8a.wav", // 2  Label6
    "Play c:\\tamildir\\va.wav",  // 3  Label15
    "Play c:\\tamildir\\nja.wav", // 4  Label5
    "Play c:\\tamildir\\la.wav",  // 5  Label14
    "Play c:\\tamildir\\ca.wav",  // 6  Label4
    "Play c:\\tamildir\\ra.wav",  // 7  Label13
    "Play c:\\tamildir\\nga.wav", // 8  Label3
    "Play c:\\tamildir\\ya.wav",  // 9  Label12
    "Play c:\\tamildir\\ka.wav",  // 10 Label2
    "Play c:\\tamildir\\l9a.wav", // 11 Label17
    "Play c:\\tamildir\\n3a.wav", // 12 Label7
    "Play c:\\tamildir\\r6a.wav", // 13 Label18
    "Play c:\\tamildir\\tha.wav", // 14 Label8
    "Play c:\\tamildir\\n2a.wav", // 15 Label19
    "Play c:\\tamildir\\pa.wav",  // 16 Label10
    "Play c:\\tamildir\\sa.wav",  // 17 Label20
    "Play c:\\tamildir\\nda.wav", // 18 Label9
    "Play c:\\tamildir\\ma.wav",  // 19 Label11
    "Play c:\\tamildir\\sha.wav", // 20 Label21
    "Play c:\\tamildir\\ja.wav",  // 21 Label22
    "Play c:\\tamildir\\ha.wav",  // 22 Label23
};

const LetterTest::Rules consonantTest = {
    .playCommands = playCommands,
    .closingMessage = "You made it. If you want, you can play again, otherwise press quit.",
    .atTheEnd = LetterTest::AtTheEnd::KeepScoreBox,
};

// Every label answers a click out of turn with the same message.
const QString invalidMessage = QStringLiteral("I am sorry! It is invalid!");

// The letters in code order, in two rows; k is the letter's place in the question
// order. The last label gets its caption at load.
const struct
{
    ClickableLabel *Form6::*label;
    const char *name;
    const char *caption;
    int left;
    int top;
    int width;
    int height;
    qint16 k;
} letterLabels[] = {
    {&Form6::Label2, "Label2", "b4", 120, 2640, 255, 375, 10},
    {&Form6::Label3, "Label3", "b5", 600, 2640, 255, 375, 8},
    {&Form6::Label4, "Label4", "b6", 1080, 2640, 255, 375, 6},
    {&Form6::Label5, "Label5", "b8", 1440, 2640, 375, 375, 4},
    {&Form6::Label6, "Label6", "b9", 2040, 2640, 255, 375, 2},
    {&Form6::Label7, "Label7", "ba", 2400, 2640, 495, 375, 12},
    {&Form6::Label8, "Label8", "bb", 3000, 2640, 255, 375, 14},
    {&Form6::Label9, "Label9", "bc", 3480, 2640, 255, 375, 18},
    {&Form6::Label10, "Label10", "bd", 3840, 2640, 375, 375, 16},
    {&Form6::Label11, "Label11", "be", 4440, 2640, 255, 375, 19},
    {&Form6::Label12, "Label12", "bf", 4920, 2640, 375, 375, 9},
    {&Form6::Label13, "Label13", "c0", 5400, 2640, 255, 375, 7},
    {&Form6::Label14, "Label14", "c1", 5880, 2640, 375, 375, 5},
    {&Form6::Label15, "Label15", "c2", 6360, 2640, 375, 375, 3},
    {&Form6::Label16, "Label16", "c3", 6960, 2640, 255, 495, 1},
    {&Form6::Label17, "Label17", "c4", 7440, 2640, 375, 495, 11},
    {&Form6::Label18, "Label18", "c5", 7920, 2640, 375, 375, 13},
    {&Form6::Label19, "Label19", "c6", 8400, 2640, 375, 375, 15},
    {&Form6::Label20, "Label20", "f6", 120, 3480, 375, 375, 17},
    {&Form6::Label21, "Label21", "f8", 840, 3480, 375, 375, 20},
    {&Form6::Label22, "Label22", "f7", 1440, 3480, 255, 375, 21},
    {&Form6::Label23, "Label23", "", 1920, 3480, 375, 375, 22},
};

} // namespace

Form6::Form6(QWidget *parent) : Exercise(parent)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(
        QStringLiteral("Press the button \"Say the letter\" and press the corresponding letter!"));
    Appearance::setBackground(this, windowColour);

    Command1 =
        Controls::button(this, QStringLiteral("Command1"), QStringLiteral("Say the letter."));
    Twips::place(Command1, 360, 960, 2055, 735);

    Command2 =
        Controls::button(this, QStringLiteral("Command2"), QStringLiteral("Say it again please!"));
    Twips::place(Command2, 2640, 960, 2055, 735);

    Label1 =
        Controls::label(this, QStringLiteral("Label1"), QStringLiteral("Youre score out of 22"));
    Appearance::setBackground(Label1, QColor(192, 0, 0));
    Twips::place(Label1, 5160, 600, 2055, 255);

    Text1 = Controls::lineBox(this, QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Score"));
    Appearance::setBackground(Text1, QColor(0, 192, 192));
    Twips::place(Text1, 5160, 1080, 2175, 495);

    Command3 = Controls::button(this, QStringLiteral("Command3"), QStringLiteral("Quit"));
    Twips::place(Command3, 7800, 1200, 855, 375);

    const LetterLook letterLook = {Fonts::tamilLetters(18, false), QColor(0, 0, 192), windowColour};
    QList<ClickableLabel *> labels;
    QList<QByteArray> captions;
    for (const auto &letter : letterLabels) {
        auto *label = makeLetterLabel(this, letter.name, letterLook, letter.left, letter.top,
                                      letter.width, letter.height);
        this->*letter.label = label;
        labels.append(label);
        captions.append(Tamil::codes(letter.caption));
    }
    showLetters(labels, captions);

    // Score 0, the first letter next, nothing pending.
    test = new LetterTest(consonantTest, Text1, this);

    // Labels take no focus, so the tab order runs through the buttons and the box.
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Text1);
    setTabOrder(Text1, Command3);
    Command1->setFocus();

    connect(Command1, &QPushButton::clicked, test, &LetterTest::sayTheLetter);
    connect(Command2, &QPushButton::clicked, test, &LetterTest::sayItAgain);
    connect(Command3, &QPushButton::clicked, this, &Form6::quit);
    for (const auto &letter : letterLabels) {
        connect(this->*letter.label, &ClickableLabel::clicked, test,
                [this, k = letter.k] { test->answer(k, invalidMessage); });
    }

    Twips::sizeWindow(this, 8910, 4215);

    showLetter(Label23, Tamil::codes("f9"));
}

void Form6::quit()
{
    test->startOver();
    leave(Next::MainMenu);
}
