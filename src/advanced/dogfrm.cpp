// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dogfrm.h"

#include "shell/controls.h"
#include "shell/messages.h"
#include "shell/pictures.h"
#include "shell/sounds.h"
#include "shell/twips.h"

#include <QLabel>
#include <QPushButton>
#include <array>

namespace {

// The story's order: the file dog4 is the third picture, the one with the bark. Each
// picture comes with what it shows, for a screen reader.
struct StoryPicture
{
    const char *bitmap;
    const char *shows;
};
constexpr std::array<StoryPicture, 4> story = {{
    {"c:\\tamildir\\dog1.bmp", "a dog with a bone runs from the meat shop"},
    {"c:\\tamildir\\dog2.bmp", "the dog carries the bone across a bridge over a stream"},
    {"c:\\tamildir\\dog4.bmp",
     "on the bridge the dog barks at its reflection, which has a bone too"},
    {"c:\\tamildir\\dog3.bmp", "the bone has fallen into the water; the dog has nothing"},
}};
constexpr size_t barkingPicture = 2;

// False when the picture could not be loaded: the course is ending.
bool showPicture(QLabel *box, size_t place)
{
    if (!ShowContentPicture(box, QString::fromLatin1(story[place].bitmap)))
        return false;
    box->setAccessibleName(QStringLiteral("Picture: ") + QLatin1String(story[place].shows));
    return true;
}

} // namespace

Form1::Form1(QWidget *parent) : Exercise(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Another dog!"));

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Twips::place(Picture1, 1320, 120, 4935, 5295);

    Command1 = Controls::button(this, QStringLiteral("Command1"), QStringLiteral("OK"));
    Twips::place(Command1, 3000, 5520, 1335, 375);

    Command2 = Controls::button(this, QStringLiteral("Command2"), QStringLiteral("Then?"));
    Twips::place(Command2, 120, 2160, 975, 735);

    Controls::tabOrder({Command1, Command2});

    connect(Command2, &QPushButton::clicked, this, &Form1::showNextPicture);
    connect(Command1, &QPushButton::clicked, this, &Form1::rewindAndHide);

    Twips::sizeWindow(this, 7305, 6120);
    // This window opens where it was designed to, beside the story, not centred.
    move(Twips::toPixels(1050), Twips::toPixels(885));
}

void Form1::loadContent()
{
    showPicture(Picture1, 0);
}

void Form1::showNextPicture()
{
    if (pictureStep == qint16(story.size())) {
        ShowMessage(QStringLiteral("Didn't get the story yet? Want to Watch again!"));
        pictureStep = 0;
    }
    if (!showPicture(Picture1, size_t(pictureStep)))
        return;
    if (size_t(pictureStep) == barkingPicture)
        PlaySoundCommand(QStringLiteral("Play c:\\tamildir\\bark.wav"));
    ++pictureStep;
}

void Form1::rewindAndHide()
{
    pictureStep = 0;
    if (showPicture(Picture1, 0))
        leave(Next::WhatIsBehind);
}
