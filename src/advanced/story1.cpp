// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "story1.h"

#include "data/story.h"
#include "data/tamilcodec.h"
#include "shell/appearance.h"
#include "shell/controls.h"
#include "shell/fonts.h"
#include "shell/messages.h"
#include "shell/progress.h"
#include "shell/sounds.h"
#include "shell/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>

namespace {

// Lets the learner read a Tamil story, hear its sentences, look up words and take a true/false
// test, with the words, sentences and questions held in fixed tables. The constructor builds the
// widgets, connects their signals and fills the lists; from then on the window acts only on clicks
// and picks. The test is a small state machine over testStarted, questionNumber, answered and
// score: startTest shows question 1, markAnswer scores the question on show once, and nextQuestion
// moves on only after that. recordAnswer passes each marked answer to Progress.
struct WordMeaning
{
    const char *word;
    const char *meaning;
};

constexpr std::array<WordMeaning, 14> wordList = {{
    {"d0 e7 20 bc d4 aa", "One day"},
    {"b4 c5 d5 a1 b4 d9 b9", "Meat shop"},
    {"cd e8 a3 e4", "Bone"},
    {"de ec a1 d8 b4", "Across - On the way"},
    {"bd d4 c1 a3", "Bridge"},
    {"bb d4 fd e0", "Cross - Jump"},
    {"cd a5 dc a4 bd d4 af", "Peek at"},
    {"bc d5 c3 a7", "Shadow"},
    {"bd d5 e0 f5 de", "Grab"},
    {"de d9 c1", "Bark"},
    {"ce be d4 b1 c5 a3", "Disappointment"},
    {"d8 bd c0 d4 d9 b6", "Greedy"},
    {"d7 bd e7", "Big"},
    {"bc f8 d3 b9 a3", "Loss"},
}};

// One entry of the sentence list. saySentence finds the entry by its item text, so every item must
// be different.
struct Sentence
{
    const char *item;
    const char *playedOnPicking;
    // Kept in lastSentenceCommand for "Say it again!". It names the same recording as
    // playedOnPicking, so a change to one path has to be made in both.
    const char *remembered;
};

// The last five were recorded with a lower-case verb; the interpreter reads both alike.
constexpr std::array<Sentence, 9> sentences = {{
    {"Sentence 1", "Play c:\\tamildir\\sent1.wav", "Play c:\\tamildir\\sent1.wav"},
    {"Sentence 2", "Play c:\\tamildir\\sent2.wav", "Play c:\\tamildir\\sent2.wav"},
    {"Sentence 3", "Play c:\\tamildir\\sent3.wav", "Play c:\\tamildir\\sent3.wav"},
    {"Sentence 4", "Play c:\\tamildir\\sent4.wav", "Play c:\\tamildir\\sent4.wav"},
    {"Sentence 5", "play c:\\tamildir\\sent5.wav", "Play c:\\tamildir\\sent5.wav"},
    {"Sentence 6", "play c:\\tamildir\\sent6.wav", "Play c:\\tamildir\\sent6.wav"},
    {"Sentence 7", "play c:\\tamildir\\sent7.wav", "Play c:\\tamildir\\sent7.wav"},
    {"Sentence 8", "play c:\\tamildir\\sent8.wav", "Play c:\\tamildir\\sent8.wav"},
    {"Sentence 9", "play c:\\tamildir\\sent9.wav", "Play c:\\tamildir\\sent9.wav"},
}};

// One statement of the test, its text held as glyph codes in hexadecimal pairs like the words
// above.
struct Question
{
    const char *text;
    // True when ticking Check1 is the right answer, false when ticking Check2 is.
    bool answerIsTrue;
};

// The position gives the question number: questions[0] is question 1 and questions[6] is question
// 7. The size also decides where nextQuestion stops and when recordAnswer reports the final score.
constexpr std::array<Question, 7> questions = {{
    {"bc d4 b2 20 b4 c5 d5 d9 bf 20 cd e0 a2 e2 a1 d7 b4 d4 fd e0 20 d1 dc bf e2 2e", false},
    {"bc d4 b2 20 d1 dc a1 d7 b4 d4 fd dc e7 ff bb 20 d8 bd d4 e2 20 de ec a1 d8 b4 20 d0 e7 20 "
     "c8 ec 20 c2 ff bb e2 2e",
     false},
    {"bb fd ba d6 e7 a1 de aa 20 bc d4 bf d5 a8 20 bc d5 c3 a7 20 d7 bb c0 d5 ff bb e2 2e", true},
    {"cd e8 a3 e4 20 bb d9 c0 bf d5 a7 20 c2 d5 ea ff bb e2 2e", false},
    {"bc d4 b2 20 ce be d4 ff e2 c2 d5 a5 b9 e2 2e", true},
    {"bb fd ba d6 e7 a1 de aa 20 c9 e7 ff bb 20 bc d4 b2 20 cd e8 a3 d9 bd ab 20 b6 d4 a4 bd d5 "
     "a5 b9 e2 2e",
     false},
    {"bf d4 e7 a3 20 d8 bd c0 d4 d9 b6 a4 20 bd b9 a1 ee b9 d4 e2 2e", true},
}};

const QColor darkBlue(0, 0, 192);
const QColor darkRed(192, 0, 0);

// Turns a table's hexadecimal text into glyph codes and those into Unicode, the form the widgets
// show.
QString tamilText(const char *codes)
{
    return Tamil::toUnicode(Tamil::codes(codes));
}

// The captions wrap inside their boxes.
QLabel *makeLabel(QWidget *window, const char *name, const char *caption)
{
    QLabel *label = Controls::label(window, name, QString::fromLatin1(caption));
    label->setWordWrap(true);
    return label;
}

// A list with an edit field in which only picking an item acts: what is typed is
// not completed, not added to the list and, on Enter or on leaving the field, not
// taken as a pick of the item it names.
} // namespace

storyfrm::storyfrm(QWidget *parent) : Exercise(parent)
{
    setObjectName(QStringLiteral("storyfrm"));
    setWindowTitle(QStringLiteral("Reading Comprehension"));

    txtRead = Controls::textBox(this, "txtRead", Fonts::tamil(18, false), darkBlue);
    Twips::place(txtRead, 120, 120, 8415, 2175);

    Check1 = Controls::checkBox(this, "Check1", QStringLiteral("True"));
    Twips::place(Check1, 120, 3360, 855, 495);
    Check2 = Controls::checkBox(this, "Check2", QStringLiteral("False"));
    Twips::place(Check2, 120, 3960, 855, 495);

    question = Controls::textBox(this, "question", Fonts::tamil(18, false), darkRed);
    Twips::place(question, 960, 3480, 5535, 1215);

    ready = Controls::button(this, "ready", QStringLiteral("Ready for the test"));
    Twips::place(ready, 240, 4800, 1935, 855);
    next = Controls::button(this, "next", QStringLiteral("Next question"));
    Twips::place(next, 2400, 5040, 2175, 495);

    message = Controls::lineBox(this, "message");
    Twips::place(message, 4920, 4920, 1575, 735);

    gradebox = Controls::lineBox(this, "gradebox");
    gradebox->setFont(Fonts::font(QStringLiteral("MS Sans Serif"), 12, true));
    Appearance::setTextColour(gradebox, darkRed);
    Twips::place(gradebox, 120, 2880, 1455, 495);

    // The 7 is plain text, not taken from the questions table, so it has to be changed by hand if
    // a question is added or removed.
    Label1 = makeLabel(this, "Label1", "Total questions = 7");
    Twips::place(Label1, 120, 2400, 1695, 375);

    Combo1 = Controls::pickList(this, "Combo1");
    Combo1->setFont(Fonts::tamil(12, true));
    Appearance::setTextColour(Combo1, darkBlue);
    Twips::place(Combo1, 6600, 4800, 2055, 390);

    Label2 = makeLabel(this, "Label2", "Select word for meaning");
    Twips::place(Label2, 6840, 4080, 1575, 495);

    Command9 = Controls::button(this, "Command9", QStringLiteral("Picture"));
    Twips::place(Command9, 6480, 2400, 975, 375);

    Combo2 = Controls::pickList(this, "Combo2");
    Twips::place(Combo2, 6480, 3000, 2055, 300);

    Label3 = makeLabel(this, "Label3", "Select senctence to hear -->");
    Twips::place(Label3, 3600, 3000, 2775, 255);
    Label4 = makeLabel(this, "Label4", "Click here to see pictures -->");
    Twips::place(Label4, 3600, 2520, 2775, 255);

    Command1 = Controls::button(this, "Command1", QStringLiteral("Quit"));
    Twips::place(Command1, 6600, 5400, 1455, 495);
    Command2 = Controls::button(this, "Command2", QStringLiteral("Say it again!"));
    Twips::place(Command2, 6600, 3480, 1815, 375);

    // What a screen reader calls the boxes that carry no caption of their own. A list
    // is read by the item it shows, labelled by the caption beside it.
    Controls::speakAs({
        {txtRead, "Story"},
        {question, "Question"},
        {message, "Verdict"},
        {gradebox, "Score"},
        {Combo1->lineEdit(), "Select word for meaning"},
        {Combo2->lineEdit(), "Select sentence to hear"},
    });
    Label2->setBuddy(Combo1);
    Label3->setBuddy(Combo2);

    Controls::tabOrder({txtRead, Check1, Check2, question, ready, next, message, gradebox, Combo1,
                        Command9, Combo2, Command1, Command2});

    // Only the learner's clicks answer: the window's own clearing of a mark emits
    // no clicked().
    connect(Check1, &QCheckBox::clicked, this, [this] { markAnswer(true); });
    connect(Check2, &QCheckBox::clicked, this, [this] { markAnswer(false); });
    connect(ready, &QPushButton::clicked, this, &storyfrm::startTest);
    connect(next, &QPushButton::clicked, this, &storyfrm::nextQuestion);
    // Only picking an item acts; typing in the edit field does nothing of its own.
    connect(Combo2, &QComboBox::activated, this, &storyfrm::saySentence);
    connect(Command2, &QPushButton::clicked, this, &storyfrm::sayAgain);
    connect(Combo1, &QComboBox::activated, this, &storyfrm::showMeaning);
    // Joins one signal to another: the click is passed on as picturesWanted, and whoever listens
    // to this window opens the pictures.
    connect(Command9, &QPushButton::clicked, this, &storyfrm::picturesWanted);
    connect(Command1, &QPushButton::clicked, this, &storyfrm::quit);

    Twips::sizeWindow(this, 8730, 5925);

    // The lists are filled after their signals are connected. That is harmless because activated()
    // is emitted for the user's picks only, so adding items and selecting the first one neither
    // shows a meaning nor plays a sentence.
    for (const WordMeaning &entry : wordList)
        Combo1->addItem(tamilText(entry.word));
    Combo1->setCurrentIndex(0);
    for (const Sentence &sentence : sentences)
        Combo2->addItem(QString::fromLatin1(sentence.item));
    Combo2->setCurrentIndex(0);
    MakeReadOnly(txtRead);
    testStarted = 0;
    questionNumber = 0;
    answered = 0;
    score = 0;
    txtRead->setPlainText(Tamil::toUnicode(storyCodes()));
}

// Begins the test, once for the life of the window: nothing sets testStarted back to 0, so each
// later press only shows the message and leaves the question and score alone.
void storyfrm::startTest()
{
    if (testStarted != 0) {
        ShowMessage(QStringLiteral("This button is not valid any more"));
        return;
    }
    // The answered flag is left as it is: an answer given before the test began
    // uses up question 1.
    question->setPlainText(tamilText(questions[0].text));
    testStarted = 1;
    questionNumber = 1;
}

// Shows the next question, but only when the test is running, the current question has been marked
// and another one remains. Otherwise the press is ignored without a message.
void storyfrm::nextQuestion()
{
    if (questionNumber < 1 || questionNumber >= qint16(questions.size()) || answered != 1)
        return;
    // questionNumber counts from 1 and the table from 0, so the current number is already the
    // index of the next question. With question 1 on show this reads questions[1], the second
    // entry, and the number then becomes 2. At 7 the check above has returned, so questions[7] is
    // never read.
    question->setPlainText(tamilText(questions[size_t(questionNumber)].text));
    ++questionNumber;
    answered = 0;
}

// Marks a click on True or False: one point up for a right answer, one down for a wrong one. A
// right answer followed by a wrong one shows 1 and then 0. Since a question is marked only once,
// the score stays between -7 and 7.
void storyfrm::markAnswer(bool answerIsTrue)
{
    // A marked question keeps whatever mark the click left on the box.
    if (answered == 1)
        return;
    QCheckBox *clicked = answerIsTrue ? Check1 : Check2;
    // Before the test has started every answer is wrong.
    const bool right =
        questionNumber >= 1 && questions[size_t(questionNumber - 1)].answerIsTrue == answerIsTrue;
    if (right) {
        message->setText(QStringLiteral("CORRECT"));
        PlaySoundCommand(QStringLiteral("Play c:\\tamildir\\cabash.wav"));
        ++score;
        gradebox->setText(QString::number(score));
    } else {
        message->setText(QStringLiteral("SORRY"));
        --score;
        gradebox->setText(QString::number(score));
        PlaySoundCommand(QStringLiteral("Play c:\\tamildir\\mcitest.wav"));
    }
    clicked->setChecked(false);
    // Closes the question: further clicks on either box no longer score, and nextQuestion is now
    // allowed to move on.
    answered = 1;
    // Comes after the score has changed, because recordAnswer reads the member and the event must
    // include this answer's point.
    recordAnswer(answerIsTrue, right);
}

// Reports one marked answer to Progress, with the running score. It relies on questionNumber still
// being the question that was marked. An answer given before the test is recorded as "question 0".
void storyfrm::recordAnswer(bool answerIsTrue, bool right) const
{
    Progress::Event answer;
    answer.exercise = objectName();
    answer.expected = QStringLiteral("question %1").arg(questionNumber);
    // Question 0 has no entry in the table, and without this check the index would be -1 turned
    // into a huge size_t.
    if (questionNumber >= 1)
        answer.expectedText = tamilText(questions[size_t(questionNumber - 1)].text);
    answer.given = answerIsTrue ? QStringLiteral("true") : QStringLiteral("false");
    answer.right = right;
    answer.score = score;
    Progress::record(answer);
    // The last question's mark is the test's score.
    if (questionNumber == qint16(questions.size())) {
        // Sent after the answer's own event, and once per run: the last question stays marked, so
        // markAnswer returns early from then on.
        Progress::Event final;
        final.kind = Progress::Kind::Score;
        final.exercise = objectName();
        final.score = score;
        Progress::record(final);
    }
}

// Plays the picked sentence, looking it up by its visible text and not by its place in the list.
void storyfrm::saySentence()
{
    const QString picked = Combo2->currentText();
    for (const Sentence &sentence : sentences) {
        if (picked == QLatin1String(sentence.item)) {
            PlaySoundCommand(QString::fromLatin1(sentence.playedOnPicking));
            // Only a pick updates this, so "Say it again!" repeats the last sentence picked,
            // whatever other sound has been played since, such as the one for a verdict.
            lastSentenceCommand = QString::fromLatin1(sentence.remembered);
            return;
        }
    }
}

void storyfrm::sayAgain()
{
    PlaySoundCommand(lastSentenceCommand);
}

// Shows the English meaning of the picked word. The list holds Unicode while the table holds glyph
// codes, so the text is converted back before the search; the first matching entry wins.
void storyfrm::showMeaning()
{
    // Words are compared as glyph codes, byte for byte.
    const std::optional<QByteArray> picked = Tamil::fromUnicode(Combo1->currentText());
    // Text that cannot be turned back into glyph codes has no entry to match, so nothing is shown.
    if (!picked)
        return;
    for (const WordMeaning &entry : wordList) {
        if (*picked == Tamil::codes(entry.word)) {
            ShowMessage(QString::fromLatin1(entry.meaning));
            return;
        }
    }
}

void storyfrm::quit()
{
    leave(Next::MainMenu);
}
