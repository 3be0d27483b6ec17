#include "miradole.h"

#include "advanced/discrs.h"
#include "advanced/dogfrm.h"
#include "advanced/story1.h"
#include "appearance.h"
#include "beginning/consonan.h"
#include "beginning/constest.h"
#include "beginning/vowels.h"
#include "beginning/vowtest.h"
#include "clickablelabel.h"
#include "intermediate/fillin.h"
#include "intermediate/mksent.h"
#include "media.h"
#include "quieticon.h"
#include "tamilcodec.h"
#include "twips.h"
#include "windows.h"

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

miradole::~miradole() = default;

void miradole::load()
{
    Twips::centreOnScreen(this);
    Picture1->setPixmap(LoadContentPicture(QStringLiteral("c:\\tamildir\\thamizh.bmp")));
    setWindowIcon(LoadContentIcon(QStringLiteral("c:\\tamildir\\tamil.ico")));
}

void miradole::buildMenus()
{
    QMenu *begin = menuBar()->addMenu(QStringLiteral("&Beginning Level"));
    begin->setObjectName(QStringLiteral("begin"));
    sayvowel = begin->addAction(QStringLiteral("&Vowels"));
    tes = begin->addAction(QStringLiteral("&Recognize vowels"));
    consonant = begin->addAction(QStringLiteral("&Consonants"));
    ctest = begin->addAction(QStringLiteral("&Test-consonants"));

    QMenu *inter = menuBar()->addMenu(QStringLiteral("&Intermediate Level"));
    inter->setObjectName(QStringLiteral("inter"));
    makes = inter->addAction(QStringLiteral("&Make Sentences"));
    Adjectives = inter->addAction(QStringLiteral("&Fill-in the blank"));

    QMenu *adva = menuBar()->addMenu(QStringLiteral("&Advanced Level"));
    adva->setObjectName(QStringLiteral("adva"));
    read = adva->addAction(QStringLiteral("&Read story"));
    discourse = adva->addAction(QStringLiteral("&Discourse Completion"));

    quits = menuBar()->addAction(QStringLiteral("&Quit"));
    help = menuBar()->addAction(QStringLiteral("&Help"));

    const std::pair<QAction *, const char *> names[] = {
        {sayvowel, "sayvowel"},   {tes, "tes"},
        {consonant, "consonant"}, {ctest, "ctest"},
        {makes, "makes"},         {Adjectives, "Adjectives"},
        {read, "read"},           {discourse, "discourse"},
        {quits, "quits"},         {help, "help"}};
    for (const auto &[action, name] : names)
        action->setObjectName(QLatin1String(name));

    // The exercises of a level are made ready one by one while the learner looks
    // through its menu, so that the one chosen opens at once; until then the course
    // holds no window the learner has not asked for. The picture story, which the
    // reading opens, comes with the advanced level.
    connect(begin, &QMenu::aboutToShow, this, [] {
        Windows::prepare<Form3>();
        Windows::prepare<Form5>();
        Windows::prepare<Form4>();
        Windows::prepare<Form6>();
    });
    connect(inter, &QMenu::aboutToShow, this, [] {
        Windows::prepare<mks>();
        Windows::prepare<fillin>();
    });
    connect(adva, &QMenu::aboutToShow, this, [] {
        Windows::prepare<storyfrm>();
        Windows::prepare<Form1>();
        Windows::prepare<discrs>();
    });

    // Exercise windows
    connect(sayvowel, &QAction::triggered, this, [] { Windows::show<Form3>(); });
    connect(tes, &QAction::triggered, this, [] { Windows::show<Form5>(); });
    connect(consonant, &QAction::triggered, this, [] { Windows::show<Form4>(); });
    connect(ctest, &QAction::triggered, this, [] { Windows::show<Form6>(); });
    connect(makes, &QAction::triggered, this, [] { Windows::show<mks>(); });
    connect(Adjectives, &QAction::triggered, this, [] { Windows::show<fillin>(); });
    connect(read, &QAction::triggered, this, [] { Windows::show<storyfrm>(); });
    connect(discourse, &QAction::triggered, this, [] { Windows::show<discrs>(); });
    connect(quits, &QAction::triggered, this, &EndProgram);
    connect(help, &QAction::triggered, this, &miradole::showHelp);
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
    if (windowHandle())
        minimizedIcon = std::make_unique<QuietIcon>(windowHandle());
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
    if (minimizedIcon)
        minimizedIcon->set(QIcon(minimizedImage));
}

void miradole::closeEvent(QCloseEvent *event)
{
    // Closing the main menu ends the course, as Quit does: a course with no menu
    // left would have no way on.
    event->accept();
    EndProgram();
}
