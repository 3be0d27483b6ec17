// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vowtest.h"

namespace {

// Holds the fixed tables of the vowel test and hands them to RecognitionTest, which builds and
// runs the whole window from them. The tables are tied together by number: a letter's k, counted
// from 1, picks its entry in playCommands, so reordering the commands means changing the k values
// too. The design refers to the arrays through spans instead of copying them, so they must live at
// least as long as it is used.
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

using Role = RecognitionTest::Role;
// Rectangles are left, top, width and height: the score caption runs from 6000 to 8055 and the box
// from 6600 to 8055, both ending at the window's width. The order of the entries decides the tab
// order, and Quit's empty colour is an invalid QColor, which leaves its background to the style.
const RecognitionTest::Control controls[] = {
    {Role::ScoreCaption, "Label1", "Youre score out of 12", {6000, 0, 2055, 255}, red},
    {Role::ScoreBox, "Text13", "", {6600, 240, 1455, 495}, {192, 255, 255}},
    {Role::SayTheLetter, "Command1", "Say the letter", {120, 1080, 1935, 735}, red},
    {Role::SayItAgain, "Command2", "Say it again please!", {2280, 1080, 2055, 735}, {192, 0, 192}},
    {Role::Quit, "Command3", "Quit", {6960, 1200, 975, 495}, {}},
};

// The letters in code order, left to right in one row at top 2400, each 375 high;
// k is the letter's place in the question order.
const RecognitionTest::Letter letters[] = {
    {"Label2", "c7", {0, 2400, 375, 375}, 7, "Naaa! Move on kid!"},
    {"Label3", "c8", {720, 2400, 495, 375}, 2, "You are kidding!, Aren't you?"},
    {"Label4", "c9", {1560, 2400, 255, 375}, 3, "Nop! No way!"},
    {"Label5",
     "ca",
     {2160, 2400, 255, 375},
     10,
     "I am sure you forgot where you are? Right! Click for another letter, please!"},
    {"Label6",
     "cb",
     {2760, 2400, 375, 375},
     11,
     "Please be nice with me! Do you think I will give you another point by doing this. "},
    {"Label7",
     "cc",
     {3360, 2400, 495, 375},
     4,
     "I know a kid who would do exactly like you do now! This kid's parents gave this kid a "
     "time out for doing like this! Do you want a time out too?"},
    {"Label8", "cd", {4200, 2400, 255, 375}, 5, "Time is too short! Keep moving. Don't play!"},
    {"Label9", "ce", {4800, 2400, 375, 375}, 9, "Na! Na! Naaaa! Na! Na! Naaa! You remember this?"},
    {"Label10", "cf", {5400, 2400, 375, 375}, 1, "Aren't you done with it?"},
    {"Label11", "d0", {6000, 2400, 255, 375}, 12, "I really want to be nice with you!"},
    {"Label12",
     "d1",
     {6600, 2400, 255, 375},
     6,
     "Do you know how hard had I to think in order to predict this mischive behavior of "
     "yours?"},
    {"Label13",
     "d1 c4",
     {7200, 2400, 615, 375},
     8,
     "It is true that I write program with too many bugs.  But not this time though!"},
};

// outOfTurn can be null because each of the twelve letters brings its own teasing text; a letter
// added without one would need it set. The null lastLetterName skips the steps for a late letter.
// The 12 in the closing message and in the score caption is plain text, so both need changing if
// the number of letters does.
const RecognitionTest::Design vowelTest = {
    .name = "Form5",
    .caption = "Recognition of Tamil vowels - Click \"Say the letter\"  and press the letter",
    .windowColour = {0, 192, 192},
    .windowSize = {8055, 3285},
    .controls = controls,
    .boldLetters = true,
    .letterColour = red,
    .letters = letters,
    .outOfTurn = nullptr,
    .lastLetterName = nullptr,
    .lastLetterCaption = nullptr,
    .rules =
        {
            .playCommands = playCommands,
            .closingMessage = "If your score is not 12, I like you to do this test again!",
            .atTheEnd = LetterTest::AtTheEnd::EmptyScoreBox,
        },
};

} // namespace

// The base constructor does all the work, object name and title included, so the body stays empty.
Form5::Form5(QWidget *parent) : RecognitionTest(vowelTest, parent)
{}
