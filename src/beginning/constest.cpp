// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "constest.h"

namespace {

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

using Role = RecognitionTest::Role;
const RecognitionTest::Control controls[] = {
    {Role::SayTheLetter, "Command1", "Say the letter.", {360, 960, 2055, 735}, {}},
    {Role::SayItAgain, "Command2", "Say it again please!", {2640, 960, 2055, 735}, {}},
    {Role::ScoreCaption, "Label1", "Youre score out of 22", {5160, 600, 2055, 255}, {192, 0, 0}},
    {Role::ScoreBox, "Text1", "", {5160, 1080, 2175, 495}, {0, 192, 192}},
    {Role::Quit, "Command3", "Quit", {7800, 1200, 855, 375}, {}},
};

// The letters in code order, in two rows; k is the letter's place in the question
// order. The last label gets its letter once the others have made room.
const RecognitionTest::Letter letters[] = {
    {"Label2", "b4", {120, 2640, 255, 375}, 10, nullptr},
    {"Label3", "b5", {600, 2640, 255, 375}, 8, nullptr},
    {"Label4", "b6", {1080, 2640, 255, 375}, 6, nullptr},
    {"Label5", "b8", {1440, 2640, 375, 375}, 4, nullptr},
    {"Label6", "b9", {2040, 2640, 255, 375}, 2, nullptr},
    {"Label7", "ba", {2400, 2640, 495, 375}, 12, nullptr},
    {"Label8", "bb", {3000, 2640, 255, 375}, 14, nullptr},
    {"Label9", "bc", {3480, 2640, 255, 375}, 18, nullptr},
    {"Label10", "bd", {3840, 2640, 375, 375}, 16, nullptr},
    {"Label11", "be", {4440, 2640, 255, 375}, 19, nullptr},
    {"Label12", "bf", {4920, 2640, 375, 375}, 9, nullptr},
    {"Label13", "c0", {5400, 2640, 255, 375}, 7, nullptr},
    {"Label14", "c1", {5880, 2640, 375, 375}, 5, nullptr},
    {"Label15", "c2", {6360, 2640, 375, 375}, 3, nullptr},
    {"Label16", "c3", {6960, 2640, 255, 495}, 1, nullptr},
    {"Label17", "c4", {7440, 2640, 375, 495}, 11, nullptr},
    {"Label18", "c5", {7920, 2640, 375, 375}, 13, nullptr},
    {"Label19", "c6", {8400, 2640, 375, 375}, 15, nullptr},
    {"Label20", "f6", {120, 3480, 375, 375}, 17, nullptr},
    {"Label21", "f8", {840, 3480, 375, 375}, 20, nullptr},
    {"Label22", "f7", {1440, 3480, 255, 375}, 21, nullptr},
    {"Label23", "", {1920, 3480, 375, 375}, 22, nullptr},
};

const RecognitionTest::Design consonantTest = {
    .name = "Form6",
    .caption = "Press the button \"Say the letter\" and press the corresponding letter!",
    .windowColour = {128, 128, 0},
    .windowSize = {8910, 4215},
    .controls = controls,
    .boldLetters = false,
    .letterColour = {0, 0, 192},
    .letters = letters,
    // Every label answers a click out of turn with the same message.
    .outOfTurn = "I am sorry! It is invalid!",
    .lastLetterName = "Label23",
    .lastLetterCaption = "f9",
    .rules =
        {
            .playCommands = playCommands,
            .closingMessage = "You made it. If you want, you can play again, otherwise press quit.",
            .atTheEnd = LetterTest::AtTheEnd::KeepScoreBox,
        },
};

} // namespace

Form6::Form6(QWidget *parent) : RecognitionTest(consonantTest, parent)
{}
