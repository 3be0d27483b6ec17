// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "about.h"

#include "data/tamilcodec.h"
#include "shell/appearance.h"
#include "shell/controls.h"
#include "shell/fonts.h"
#include "shell/pictures.h"
#include "shell/twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

const QColor windowColour(0, 192, 192);

QLabel *makeLabel(QWidget *window, const char *name, const QString &text, const QFont &font,
                  QColor colour)
{
    QLabel *label = Controls::label(window, QLatin1String(name), text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(font);
    Appearance::setTextColour(label, colour);
    return label;
}

} // namespace

Form2::Form2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Learning Tamil (TELVARIN version 1)"));
    Appearance::setBackground(this, windowColour);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setAccessibleName(QStringLiteral("Picture: the course icon, the letter %1 (ta)")
                                    .arg(Tamil::toUnicode(Tamil::codes("bb"))));
    Twips::place(Picture1, 480, 360, 495, 495);

    Label4 = makeLabel(this, "Label4", Tamil::toUnicode(Tamil::codes("bb be d5 d8 c3 d4 d9 b6")),
                       Fonts::tamilOnly(24, true), QColor(0, 0, 192));
    Twips::place(Label4, 1920, 240, 2415, 615);
    // The Tamil title at its designed size is wider than its box; nothing stands to
    // its right, so the box widens rather than the letters shrink.
    Label4->resize(qMax(Label4->width(), Label4->sizeHint().width()), Label4->height());

    // The red title stands straight on the window's colour.
    Label1 = makeLabel(this, "Label1", QStringLiteral("Tamil Learning Software"),
                       Fonts::font(QStringLiteral("MS Sans Serif"), 24, true), QColor(192, 0, 0));
    Twips::place(Label1, 480, 960, 5655, 615);

    Label2 = makeLabel(this, "Label2", QStringLiteral("Written by"),
                       Fonts::font(QStringLiteral("MS Sans Serif"), 18, true), QColor(0, 0, 192));
    Twips::place(Label2, 2400, 1680, 1815, 495);

    Label3 = makeLabel(this, "Label3", QStringLiteral("The Miradole Project"),
                       Fonts::font(QStringLiteral("Wide Latin"), 12, true), QColor(192, 0, 192));
    Twips::place(Label3, 1320, 2280, 4215, 375);

    Command1 = Controls::button(this, QStringLiteral("Command1"), QStringLiteral("Continue"));
    Twips::place(Command1, 2280, 2880, 2175, 375);
    connect(Command1, &QPushButton::clicked, this, &Form2::goOn);

    // A fixed single border: the title window is not resized.
    Twips::sizeWindow(this, 6390, 3285);
    setFixedSize(size());
}

void Form2::load()
{
    Twips::centreOnScreen(this);
    if (ShowContentPicture(Picture1, courseIconPath))
        SetCourseIcon(this);
}

void Form2::goOn()
{
    emit continued();
    hide();
    // The title is never shown again: its window, and the pixels kept for it, go
    // back to the window system. After this event, which the window is still handling.
    QTimer::singleShot(0, this, [this] {
        if (isHidden())
            destroy();
    });
}

void Form2::mouseReleaseEvent(QMouseEvent *event)
{
    // A click on the background goes on to the main menu too: hiding the only
    // window and showing nothing would leave the learner with no way on.
    if (event->button() == Qt::LeftButton)
        goOn();
}
