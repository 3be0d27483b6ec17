// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "miradole.h"

#include "advanced/discrs.h"
#include "advanced/story1.h"
#include "beginning/combinedletterchart.h"
#include "beginning/consonan.h"
#include "beginning/constest.h"
#include "beginning/vowels.h"
#include "beginning/vowtest.h"
#include "course.h"
#include "data/tamilcodec.h"
#include "intermediate/fillin.h"
#include "intermediate/mksent.h"
#include "progresswindow.h"
#include "reviewdrill.h"
#include "shell/appearance.h"
#include "shell/clickablelabel.h"
#include "shell/messages.h"
#include "shell/pictures.h"
#include "shell/services.h"
#include "shell/sounds.h"
#include "shell/twips.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QRandomGenerator>
#include <QWindow>
#include <array>

namespace {

constexpr std::array<QRgb, 15> dotPalette = {
    qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
    qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
    qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0)};

// A dot every tenth of a second: lively to watch, and nearly free for the machine.
constexpr int dotIntervalMs = 100;
// The minimized image stands for the window's surface at icon size.
constexpr int minimizedImageSize = 64;
constexpr int dotWidthPixels = 6;

} // namespace

miradole::miradole(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("miradole"));
    setWindowTitle(QStringLiteral("Multimedia and Second-Language Miradole"));

    auto *surface = new QWidget(this);
    Appearance::setBackground(surface, QColor(255, 0, 255));
    setCentralWidget(surface);

    Picture1 = new ClickableLabel(surface);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QStringLiteral("Picture: %1 (Tamil) in a frame of kolam patterns")
                                    .arg(Tamil::toUnicode(Tamil::codes("bb be d5 b0"))));
    Picture1->setAccessibleDescription(QStringLiteral("Click it to hear a happy tune."));
    Twips::place(Picture1, 1440, 720, 3735, 2415);
    connect(Picture1, &ClickableLabel::clicked, this, &miradole::sayHappy);

    buildMenus();
    Twips::sizeWindow(surface, 7365, 4020);
    resize(surface->size() + QSize(0, menuBar()->sizeHint().height()));

    animation.setInterval(dotIntervalMs);
    connect(&animation, &QTimer::timeout, this, &miradole::drawDot);
}

void miradole::load()
{
    Twips::centreOnScreen(this);
    if (ShowContentPicture(Picture1, QStringLiteral("c:\\tamildir\\thamizh.bmp")))
        SetCourseIcon(this);
}

void miradole::buildMenus()
{
    // The three levels' menus and the learner's progress, which follows them,
    // then the commands on the bar itself: Quit and Help.
    const struct
    {
        const char *title;
        const char *name;
    } levels[] = {
        {"&Beginning Level", "begin"},
        {"&Intermediate Level", "inter"},
        {"&Advanced Level", "adva"},
        {"&My progress", "myProgress"},
    };
    QMenu *menus[std::size(levels)];
    for (size_t level = 0; level < std::size(levels); ++level) {
        menus[level] = menuBar()->addMenu(QLatin1String(levels[level].title));
        menus[level]->setObjectName(QLatin1String(levels[level].name));
    }

    const struct
    {
        int level;           // the menu it is in, or -1 for the bar itself
        const char *caption; // a separator where null
        const char *name;
        QAction *miradole::*action;
        void (*open)();
    } commands[] = {
        {0, "&Vowels", "sayvowel", &miradole::sayvowel, [] { Course::show<Form3>(); }},
        {0, "&Recognize vowels", "tes", &miradole::tes, [] { Course::show<Form5>(); }},
        {0, "&Consonants", "consonant", &miradole::consonant, [] { Course::show<Form4>(); }},
        {0, "&Test-consonants", "ctest", &miradole::ctest, [] { Course::show<Form6>(); }},
        // The combined letters build on the single ones, and stand apart from them.
        {0, nullptr, nullptr, nullptr, nullptr},
        {0, "Combined &letters", "combined", &miradole::combined,
         [] { Course::show<CombinedLetterChart>(); }},
        {1, "&Make Sentences", "makes", &miradole::makes, [] { Course::show<mks>(); }},
        {1, "&Fill-in the blank", "Adjectives", &miradole::Adjectives,
         [] { Course::show<fillin>(); }},
        {2, "&Read story", "read", &miradole::read, [] { Course::show<storyfrm>(); }},
        {2, "&Discourse Completion", "discourse", &miradole::discourse,
         [] { Course::show<discrs>(); }},
        {3, "&Show my progress", "progress", &miradole::progress,
         [] { Course::show<ProgressWindow>(); }},
        {3, "&Review the letters you confuse", "review", &miradole::review,
         [] { Course::show<ReviewDrill>(); }},
        {-1, "&Quit", "quits", &miradole::quits, &EndProgram},
        {-1, "&Help", "help", &miradole::help, &miradole::showHelp},
    };
    for (const auto &command : commands) {
        if (!command.caption) {
            menus[command.level]->addSeparator();
            continue;
        }
        const QString caption = QLatin1String(command.caption);
        QAction *action = command.level < 0 ? menuBar()->addAction(caption)
                                            : menus[command.level]->addAction(caption);
        action->setObjectName(QLatin1String(command.name));
        connect(action, &QAction::triggered, this, command.open);
        this->*command.action = action;
    }
}

void miradole::sayHappy()
{
    PlaySoundCommand(QStringLiteral("Play c:\\tamildir\\happy2.wav"));
}

void miradole::showHelp()
{
    ShowMessage(QStringLiteral("Read the file readme.htm for installation and copyright "
                               "instructions. More updates of this software will be made in "
                               "the near future."));
}

QColor miradole::dotColour(double r)
{
    return QColor(dotPalette[size_t(r * 15)]);
}

void miradole::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        animateMinimized();
}

void miradole::animateMinimized()
{
    if (!isMinimized()) {
        if (animation.isActive() && windowHandle())
            windowHandle()->setIcon(windowIcon());
        animation.stop();
        return;
    }
    // The minimized window shows its own drawing instead of the course icon; the
    // icon stays cleared for the rest of the run.
    setWindowIcon(LoadContentIcon());
    minimizedImage = QPixmap(minimizedImageSize, minimizedImageSize);
    minimizedImage.fill(QColor(255, 0, 255));
    drawDot();
    animation.start();
}

void miradole::drawDot()
{
    QRandomGenerator &random = *QRandomGenerator::global();
    const QColor colour = dotColour(random.generateDouble());
    // The window's width and height map onto the minimized image.
    const double x = minimizedImage.width() * random.generateDouble();
    const double y = minimizedImage.height() * random.generateDouble();
    {
        QPainter painter(&minimizedImage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, dotWidthPixels, Qt::SolidLine, Qt::RoundCap));
        painter.drawPoint(QPointF(x, y));
    }
    // The image is shown as the window's icon; the window's own icon stays cleared.
    if (windowHandle())
        windowHandle()->setIcon(QIcon(minimizedImage));
}

void miradole::closeEvent(QCloseEvent *event)
{
    // Closing the main menu ends the course, as Quit does: a course with no menu
    // left would have no way on.
    event->accept();
    EndProgram();
}
