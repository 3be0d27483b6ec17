// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A learner who does anything at all: a seeded random stream of real input events
// (clicks anywhere, menu commands, keys, drags of the fill-in pictures, minimising,
// closing from the title bar, other programs filling and emptying the clipboard) to
// every window of the course, with each window's invariants checked after every
// event. A failure names its seed; running again with MIRADOLE_STORM_SEED set to it
// replays the same events. It runs on the offscreen platform and on a real desktop,
// whose window manager and clipboard answer in their own time: there each event
// waits, as a learner does, until the screen shows what it did.
#include "advanced/discrs.h"
#include "advanced/dogfrm.h"
#include "advanced/story1.h"
#include "beginning/combinedletterchart.h"
#include "beginning/consonan.h"
#include "beginning/constest.h"
#include "beginning/seriesdrill.h"
#include "beginning/seriesview.h"
#include "beginning/vowels.h"
#include "beginning/vowtest.h"
#include "course/about.h"
#include "course/course.h"
#include "course/miradole.h"
#include "course/progresswindow.h"
#include "course/reviewdrill.h"
#include "data/combinedletters.h"
#include "intermediate/fillin.h"
#include "intermediate/mksent.h"
#include "quietplatform.h"
#include "shell/mediacommand.h"
#include "shell/twips.h"
#include "shell/windows.h"
#include "support/contentnames.h"
#include "support/coursefixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRubberBand>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// What the storm remembers of one window between events.
struct Seen
{
    QPointer<QWidget> window; // the instance these notes are about
    QHash<const QWidget *, QString> readOnlyTexts;
    std::optional<LetterTest::State> test;
    int storyScore = 0;   // the score the reading window last wrote
    QString gradeboxText; // what its score box showed after the last event
};

class Storm;
using Check = QString (Storm::*)(QWidget *, Seen &);

// The course's windows: how a learner opens each and what must hold in it.
struct WindowKind
{
    const char *name;
    QWidget *(*existing)();
    QAction *miradole::*menuCommand; // none for the title window, the menu and the picture story
    Check check;
};

template <typename Window> QWidget *existingWindow()
{
    return Windows::existing<Window>();
}

quint32 seedFromEnvironment()
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("MIRADOLE_STORM_SEED").toUInt(&ok);
    return ok ? seed : quint32(QDateTime::currentMSecsSinceEpoch());
}

int eventsFromEnvironment()
{
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("MIRADOLE_STORM_EVENTS", &ok);
    return ok && events > 0 ? events : 20000;
}

// Whether a button of any window is down, as one pressed by its access key is
// until it clicks a moment later.
bool anyButtonHeldDown()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget *window) {
        const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
        return std::any_of(buttons.begin(), buttons.end(),
                           [](const QAbstractButton *button) { return button->isDown(); });
    });
}

bool isPopup(const QWidget *window)
{
    return window->windowType() == Qt::Popup;
}

QString nameOf(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    const QString name = widget->objectName();
    return name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name;
}

// A widget by its own and its parents' names, which stay the same from run to run.
QString pathOf(const QWidget *widget)
{
    QStringList names;
    for (; widget; widget = widget->parentWidget())
        names.prepend(nameOf(widget));
    return names.join(QLatin1Char('/'));
}

// The text of a box the learner may read but not change.
std::optional<QString> readOnlyText(const QWidget *box)
{
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(box); edit && edit->isReadOnly())
        return edit->toPlainText();
    if (auto *line = qobject_cast<const QLineEdit *>(box); line && line->isReadOnly())
        return line->text();
    return std::nullopt;
}

// The keys a learner presses, each given as often as it is to be pressed.
const struct
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
} keys[] = {
    {Qt::Key_Tab, {}},
    {Qt::Key_Tab, {}},
    {Qt::Key_Tab, {}},
    {Qt::Key_Backtab, Qt::ShiftModifier},
    {Qt::Key_Space, {}},
    {Qt::Key_Space, {}},
    {Qt::Key_Return, {}},
    {Qt::Key_Return, {}},
    {Qt::Key_Escape, {}},
    {Qt::Key_Backspace, {}},
    {Qt::Key_Backspace, {}},
    {Qt::Key_Delete, {}},
    {Qt::Key_Left, {}},
    {Qt::Key_Right, {}},
    {Qt::Key_Up, {}},
    {Qt::Key_Down, {}},
    {Qt::Key_Down, {}},
    {Qt::Key_End, {}},
    {Qt::Key_V, Qt::ControlModifier},
    {Qt::Key_V, Qt::ControlModifier},
    {Qt::Key_C, Qt::ControlModifier},
    {Qt::Key_X, Qt::ControlModifier},
    {Qt::Key_Insert, Qt::ShiftModifier},                       // paste
    {Qt::Key_Insert, Qt::ControlModifier},                     // copy
    {Qt::Key_Delete, Qt::ShiftModifier},                       // cut
    {Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier}, // paste the desktop's selection
    {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier},
    {Qt::Key_B, Qt::AltModifier}, // the menu bar's access keys
    {Qt::Key_I, Qt::AltModifier},
    {Qt::Key_A, Qt::AltModifier},
    {Qt::Key_H, Qt::AltModifier},
};
// One key in this many is Alt+Q, the menu bar's Quit.
constexpr int quitKeyOdds = 400;
// One menu command in this many is Quit.
constexpr int quitCommandOdds = 100;

class Storm
{
public:
    Storm(CourseFixture &course, quint32 seed) : course(course), seed(seed), random(seed)
    {
        for (const QString &name : contentFileNames())
            contentFiles.insert(name.toLower());
        // The combined letters' recordings are listed in a table of their own.
        for (const CombinedLetters::Letter &letter : CombinedLetters::all())
            contentFiles.insert(QString(letter.file).replace(u'/', u'\\').toLower());
    }

    // Opens every window, then sends `events` events; the first problem found, if any.
    std::optional<QString> run(int events);

    int sent() const { return eventsSent; }
    // How many events of each kind were sent, and how often the program was started.
    QString summary() const;

private:
    // The kinds of event, one function each.
    bool click();
    bool key();
    bool menuCommand();
    bool drag();
    bool minimiseOrRestore();
    bool closeFromTitleBar();
    bool changeClipboard();

    struct EventKind
    {
        const char *name;
        int weight;
        bool (Storm::*send)(); // false when this kind has nothing to act on now
    };
    static const EventKind eventKinds[];
    static const WindowKind windowKinds[];

    void start();
    void settle();
    void rememberWindows();
    void openEveryWindow();
    void sendOne();
    void afterEvent();
    QStringList windowsLeft() const;
    bool anyCourseWindowShown() const;
    QString problem();

    QString checkWindowSet();
    QString checkRecorder();
    QString checkReadOnlyBoxes(QWidget *window, Seen &seen);
    QString checkNothingMore(QWidget *, Seen &) { return {}; }
    QString checkMenu(QWidget *window, Seen &);
    QString checkChart(QWidget *window, Seen &);
    QString checkVowelTest(QWidget *window, Seen &seen);
    QString checkConsonantTest(QWidget *window, Seen &seen);
    QString checkSeriesDrill(QWidget *window, Seen &seen);
    QString checkLetterTest(LetterTest::State now, int letters, Seen &seen);
    QString checkFillin(QWidget *window, Seen &);
    QString checkStory(QWidget *window, Seen &seen);
    QString checkPictureStory(QWidget *window, Seen &);
    QString checkDiscourse(QWidget *window, Seen &);

    QList<QWidget *> windowsOnScreen() const;
    void activate(QWidget *window);
    template <typename T> T pick(const QList<T> &items);
    QPoint pointIn(QRect area);
    void note(const QString &what);

    CourseFixture &course;
    const quint32 seed;
    QRandomGenerator random;
    QSet<QString> contentFiles;
    int eventsSent = 0;
    QMap<QString, int> sentOfKind;
    int starts = 0;
    QStringList recent; // the last few events, for the failure message

    // The window set, before and after the event, and what the event did to it.
    QHash<QString, QPointer<QWidget>> before;
    QString opened; // through the menu
    QString closed; // from the title bar
    QStringList leftAfterTheEnd;
    bool typed = false;
    QPointer<QWidget> focusBefore;

    QHash<QString, Seen> seen;
    qsizetype commandsChecked = 0;
    qsizetype wavesChecked = 0;
};

const Storm::EventKind Storm::eventKinds[] = {
    {"click", 50, &Storm::click},
    {"key", 25, &Storm::key},
    {"menu command", 10, &Storm::menuCommand},
    {"drag", 8, &Storm::drag},
    {"minimise or restore", 4, &Storm::minimiseOrRestore},
    {"close", 1, &Storm::closeFromTitleBar},
    {"clipboard", 2, &Storm::changeClipboard},
};

const WindowKind Storm::windowKinds[] = {
    {"Form2", existingWindow<Form2>, nullptr, &Storm::checkNothingMore},
    {"miradole", existingWindow<miradole>, nullptr, &Storm::checkMenu},
    {"Form3", existingWindow<Form3>, &miradole::sayvowel, &Storm::checkChart},
    {"Form5", existingWindow<Form5>, &miradole::tes, &Storm::checkVowelTest},
    {"Form4", existingWindow<Form4>, &miradole::consonant, &Storm::checkChart},
    {"Form6", existingWindow<Form6>, &miradole::ctest, &Storm::checkConsonantTest},
    {"CombinedLetterChart", existingWindow<CombinedLetterChart>, &miradole::combined,
     &Storm::checkNothingMore},
    {"SeriesView", existingWindow<SeriesView>, nullptr, &Storm::checkNothingMore},
    {"SeriesDrill", existingWindow<SeriesDrill>, nullptr, &Storm::checkSeriesDrill},
    {"mks", existingWindow<mks>, &miradole::makes, &Storm::checkNothingMore},
    {"fillin", existingWindow<fillin>, &miradole::Adjectives, &Storm::checkFillin},
    {"storyfrm", existingWindow<storyfrm>, &miradole::read, &Storm::checkStory},
    {"discrs", existingWindow<discrs>, &miradole::discourse, &Storm::checkDiscourse},
    {"Form1", existingWindow<Form1>, nullptr, &Storm::checkPictureStory},
    {"ProgressWindow", existingWindow<ProgressWindow>, &miradole::progress,
     &Storm::checkNothingMore},
    {"ReviewDrill", existingWindow<ReviewDrill>, &miradole::review, &Storm::checkNothingMore},
};

std::optional<QString> Storm::run(int events)
{
    start();
    rememberWindows();
    openEveryWindow();
    if (const QString found = problem(); !found.isEmpty())
        return QStringLiteral("seed %1, opening every window: %2").arg(seed).arg(found);
    while (eventsSent < events) {
        sendOne();
        if (const QString found = problem(); !found.isEmpty()) {
            return QStringLiteral("seed %1, event %2: %3\nlast events:\n  %4\n"
                                  "replay with MIRADOLE_STORM_SEED=%1 MIRADOLE_STORM_EVENTS=%2")
                .arg(seed)
                .arg(eventsSent)
                .arg(found, recent.join(QStringLiteral("\n  ")));
        }
    }
    return std::nullopt;
}

// The program starts, as it does, with the title window.
void Storm::start()
{
    ++starts;
    course.recorder.exitStatus.reset();
    Course::show<Form2>();
    settle();
}

void Storm::openEveryWindow()
{
    CourseFixture::click(Windows::existing<Form2>()->Command1);
    miradole *menu = Windows::existing<miradole>();
    for (const WindowKind &kind : windowKinds) {
        if (kind.menuCommand)
            CourseFixture::choose(menu->*kind.menuCommand);
    }
    CourseFixture::click(Windows::existing<storyfrm>()->Command9);
    CourseFixture::click(Windows::existing<CombinedLetterChart>()->seriesButton);
    CourseFixture::click(Windows::existing<CombinedLetterChart>()->drillButton);
    settle();
}

void Storm::sendOne()
{
    int total = 0;
    for (const EventKind &kind : eventKinds)
        total += kind.weight;
    opened.clear();
    closed.clear();
    typed = false;
    rememberWindows();
    for (;;) {
        int roll = random.bounded(total);
        const EventKind *kind = eventKinds;
        while (roll >= kind->weight)
            roll -= (kind++)->weight;
        if ((this->*kind->send)()) {
            ++sentOfKind[kind->name];
            break;
        }
    }
    ++eventsSent;
    afterEvent();
}

// When the program has ended (Quit, or the main menu closed) nothing of it may be
// left; when its last window has been closed, it ends as its main() does. Then it
// is started again, as a learner would.
void Storm::afterEvent()
{
    settle();
    if (course.recorder.exitStatus) {
        leftAfterTheEnd = windowsLeft();
    } else if (!anyCourseWindowShown()) {
        note(QStringLiteral("  no window left: the program ends"));
        Windows::closeAll();
        settle();
    } else {
        return;
    }
    if (!leftAfterTheEnd.isEmpty() || course.recorder.exitStatus.value_or(0) != 0)
        return; // for problem() to report
    start();
    rememberWindows();
    closed.clear();
}

// The course's windows that still exist, and any other window still on screen.
QStringList Storm::windowsLeft() const
{
    QStringList left;
    for (const WindowKind &kind : windowKinds) {
        if (kind.existing())
            left << QLatin1String(kind.name);
    }
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !left.contains(nameOf(window)))
            left << nameOf(window);
    }
    return left;
}

bool Storm::anyCourseWindowShown() const
{
    return std::any_of(std::begin(windowKinds), std::end(windowKinds), [](const WindowKind &kind) {
        const QWidget *window = kind.existing();
        return window && window->isVisible();
    });
}

// Events posted, any button that an access key holds down for a moment clicked,
// and on a desktop the window manager's answers: every window shown and not
// minimised is on the screen, and every minimised one is off it.
void Storm::settle()
{
    CourseFixture::settle();
    // A learner sees the button go down and come up again, and what its click
    // does, before going on: a Quit still to come would leave a window opened
    // again in between.
    (void)QTest::qWaitFor([] { return !anyButtonHeldDown(); }, 2000);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    const auto answered = [] {
        const QList<QWidget *> windows = QApplication::topLevelWidgets();
        return std::all_of(windows.begin(), windows.end(), [](const QWidget *window) {
            const QWindow *handle = window->windowHandle();
            return !window->isVisible() || !handle || handle->isExposed() != window->isMinimized();
        });
    };
    // Bounded: a window that never comes shows up in the checks.
    (void)QTest::qWaitFor(answered, 2000);
    CourseFixture::settle();
}

void Storm::rememberWindows()
{
    for (const WindowKind &kind : windowKinds)
        before.insert(QLatin1String(kind.name), kind.existing());
}

bool Storm::click()
{
    QWidget *window = pick(windowsOnScreen());
    if (!window)
        return false;
    activate(window);
    const QPoint at = pointIn(window->rect());
    // Now and then the middle button, which pastes the selection into a text box on
    // a desktop that has one.
    const bool middle = random.bounded(8) == 0;
    if (middle) {
        typed = true;
        focusBefore = window->childAt(at);
    }
    note(QStringLiteral("%1 %2 at (%3, %4) on %5")
             .arg(middle ? "middle click" : "click", nameOf(window))
             .arg(at.x())
             .arg(at.y())
             .arg(nameOf(window->childAt(at))));
    // Through the window system, which finds the control under the point, as a
    // learner's click does, and closes an open menu when the click is outside it.
    QTest::mouseClick(window->windowHandle(), middle ? Qt::MiddleButton : Qt::LeftButton, {}, at);
    return true;
}

bool Storm::key()
{
    QWindow *focus = QGuiApplication::focusWindow();
    if (!QApplication::activePopupWidget() && (!focus || !focus->isVisible()))
        return false;
    focusBefore = QApplication::focusWidget();
    typed = true;
    if (random.bounded(quitKeyOdds) == 0) {
        note(QStringLiteral("Alt+Q to %1").arg(nameOf(focusBefore)));
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Q, Qt::AltModifier);
    } else if (random.bounded(3) == 0) {
        const char letter = char('a' + random.bounded(26));
        note(QStringLiteral("key %1 to %2").arg(QLatin1Char(letter)).arg(nameOf(focusBefore)));
        QTest::keyClick(static_cast<QWidget *>(nullptr), letter);
    } else {
        const auto &press = keys[random.bounded(int(std::size(keys)))];
        note(QStringLiteral("key %1 to %2")
                 .arg(QKeySequence(press.key | press.modifiers).toString(), nameOf(focusBefore)));
        QTest::keyClick(static_cast<QWidget *>(nullptr), press.key, press.modifiers);
    }
    return true;
}

bool Storm::menuCommand()
{
    miradole *menu = Windows::existing<miradole>();
    if (!menu || !menu->isVisible() || menu->isMinimized())
        return false;
    if (random.bounded(quitCommandOdds) == 0) {
        note(QStringLiteral("menu Quit"));
        CourseFixture::choose(menu->quits);
        return true;
    }
    QList<const WindowKind *> onTheMenu;
    for (const WindowKind &kind : windowKinds) {
        if (kind.menuCommand)
            onTheMenu << &kind;
    }
    const int choice = random.bounded(int(onTheMenu.size()) + 1);
    if (choice == onTheMenu.size()) {
        note(QStringLiteral("menu Help"));
        CourseFixture::choose(menu->help);
        return true;
    }
    const WindowKind *kind = onTheMenu[choice];
    note(QStringLiteral("menu command for %1").arg(kind->name));
    opened = QLatin1String(kind->name);
    CourseFixture::choose(menu->*kind->menuCommand);
    return true;
}

// Any button starts a drag; the pointer wanders, and may leave the window, before
// the button is let go.
bool Storm::drag()
{
    fillin *window = Windows::existing<fillin>();
    if (!window || !window->isVisible() || window->isMinimized() ||
        QApplication::activePopupWidget())
        return false;
    QLabel *picture = pick(
        QList<QLabel *>{window->Picture1, window->Picture2, window->Picture3, window->Picture4});
    const QRect grabbable = picture->geometry() & window->rect();
    if (grabbable.isEmpty())
        return false;
    activate(window);
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                       Qt::MiddleButton};
    const Qt::MouseButton button = buttons[random.bounded(int(std::size(buttons)))];
    const QPoint grab = pointIn(grabbable);
    // Up to 30 pixels beyond the left and top edges: a drop outside the window.
    const QRect wander = window->rect().adjusted(-30, -30, 0, 0);
    const int moves = 1 + random.bounded(4);
    QList<QPoint> path;
    for (int i = 0; i < moves; ++i)
        path << pointIn(wander);
    note(QStringLiteral("drag %1 with button %2 from (%3, %4) to (%5, %6) in %7 moves")
             .arg(nameOf(picture))
             .arg(int(button))
             .arg(grab.x())
             .arg(grab.y())
             .arg(path.last().x())
             .arg(path.last().y())
             .arg(moves));
    QWindow *surface = window->windowHandle();
    QTest::mousePress(surface, button, {}, grab);
    for (const QPoint &point : path)
        QTest::mouseMove(surface, point);
    QTest::mouseRelease(surface, button, {}, path.last());
    return true;
}

bool Storm::minimiseOrRestore()
{
    QList<QWidget *> shown;
    for (const WindowKind &kind : windowKinds) {
        if (QWidget *window = kind.existing(); window && window->isVisible())
            shown << window;
    }
    QWidget *window = pick(shown);
    if (!window)
        return false;
    const bool minimise = !window->isMinimized();
    note(QStringLiteral("%1 %2").arg(minimise ? "minimise" : "restore", nameOf(window)));
    window->setWindowState(minimise ? window->windowState() | Qt::WindowMinimized
                                    : window->windowState() & ~Qt::WindowMinimized);
    return true;
}

bool Storm::closeFromTitleBar()
{
    QList<const WindowKind *> shown;
    for (const WindowKind &kind : windowKinds) {
        if (QWidget *window = kind.existing(); window && window->isVisible())
            shown << &kind;
    }
    const WindowKind *kind = pick(shown);
    if (!kind)
        return false;
    note(QStringLiteral("close %1 from its title bar").arg(kind->name));
    closed = QLatin1String(kind->name);
    kind->existing()->close();
    return true;
}

// Another program puts Tamil on the clipboard (or on the selection, where the
// desktop has one), takes it with nothing on it, or ends and leaves it to nobody: a
// desktop then answers with no formats at all.
bool Storm::changeClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const bool selection = clipboard->supportsSelection() && random.bounded(2) == 0;
    const QClipboard::Mode mode = selection ? QClipboard::Selection : QClipboard::Clipboard;
    const char *const where = selection ? "selection" : "clipboard";
    switch (random.bounded(3)) {
    case 0:
        note(QStringLiteral("Tamil, digits and a sign on the %1").arg(where));
        clipboard->setText(QStringLiteral("நான் 12 -3 x"), mode);
        break;
    case 1:
        note(QStringLiteral("nothing on the %1").arg(where));
        clipboard->setMimeData(new QMimeData, mode);
        break;
    default:
        note(QStringLiteral("nobody owns the %1").arg(where));
        clipboard->clear(mode);
        break;
    }
    return true;
}

QString Storm::problem()
{
    if (!leftAfterTheEnd.isEmpty())
        return QStringLiteral("left after the end of the program: ") +
               leftAfterTheEnd.join(QStringLiteral(", "));
    if (QString found = checkWindowSet(); !found.isEmpty())
        return found;
    if (QString found = checkRecorder(); !found.isEmpty())
        return found;
    for (const WindowKind &kind : windowKinds) {
        QWidget *window = kind.existing();
        if (!window)
            continue;
        Seen &notes = seen[QLatin1String(kind.name)];
        if (notes.window != window) {
            notes = Seen{};
            notes.window = window;
        }
        QString found = checkReadOnlyBoxes(window, notes);
        if (found.isEmpty())
            found = (this->*kind.check)(window, notes);
        if (!found.isEmpty())
            return QStringLiteral("%1: %2").arg(kind.name, found);
    }
    return {};
}

// Exactly the windows that should exist: none lost, none stray, the one opened there.
QString Storm::checkWindowSet()
{
    // The storm chooses no file to write: it cancels the progress window's export
    // as a learner who changed their mind does.
    if (auto *progress = Windows::existing<ProgressWindow>()) {
        if (auto *dialog = progress->findChild<QFileDialog *>(QStringLiteral("exportDialog")))
            dialog->reject();
    }
    if (QWidget *modal = QApplication::activeModalWidget())
        return QStringLiteral("a modal %1 is open").arg(nameOf(modal));
    QSet<const QWidget *> course;
    for (const WindowKind &kind : windowKinds) {
        const QString name = QLatin1String(kind.name);
        QWidget *window = kind.existing();
        course.insert(window);
        const QPointer<QWidget> earlier = before.value(name);
        if (name == closed && window)
            return QStringLiteral("%1 is still there after closing it").arg(name);
        if (earlier && name != closed && window != earlier)
            return QStringLiteral("%1 was lost or replaced").arg(name);
        if (window && !earlier && !window->isVisible())
            return QStringLiteral("%1 was made but not shown").arg(name);
        if (name == opened && (!window || !window->isVisible() || window->isMinimized()))
            return QStringLiteral("%1 is not on screen after opening it").arg(name);
    }
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !isPopup(window) && !course.contains(window))
            return QStringLiteral("a stray window %1 is on screen").arg(nameOf(window));
    }
    return {};
}

// Every sound asked for names a file of the course; no picture failed.
QString Storm::checkRecorder()
{
    const MediaRecorder &recorder = course.recorder;
    if (!recorder.fatalErrors.isEmpty())
        return QStringLiteral("picture failure %1").arg(recorder.fatalErrors.first());
    if (recorder.exitStatus && *recorder.exitStatus != 0)
        return QStringLiteral("the program ended with status %1").arg(*recorder.exitStatus);
    const auto isCourseFile = [this](const QString &path) {
        const QString folder = QStringLiteral("c:\\tamildir\\");
        return path.startsWith(folder, Qt::CaseInsensitive) &&
               contentFiles.contains(path.mid(folder.size()).toLower());
    };
    for (; commandsChecked < recorder.soundCommands.size(); ++commandsChecked) {
        const QString &command = recorder.soundCommands[commandsChecked];
        // A repeat button pressed before anything was played repeats nothing.
        if (command.isEmpty())
            continue;
        const MediaCommand::Parsed parsed = MediaCommand::parse(command);
        if (!parsed.ok() || !isCourseFile(parsed.path))
            return QStringLiteral("sound command \"%1\" names no file of the course").arg(command);
    }
    for (; wavesChecked < recorder.waitedWaves.size(); ++wavesChecked) {
        const QString &wave = recorder.waitedWaves[wavesChecked];
        if (!isCourseFile(wave))
            return QStringLiteral("waited wave \"%1\" is no file of the course").arg(wave);
    }
    return {};
}

// A box the learner cannot change keeps the text its window gave it at load.
QString Storm::checkReadOnlyBoxes(QWidget *window, Seen &seen)
{
    const bool first = seen.readOnlyTexts.isEmpty();
    for (const QWidget *box : window->findChildren<QWidget *>()) {
        const std::optional<QString> text = readOnlyText(box);
        if (!text)
            continue;
        if (first) {
            seen.readOnlyTexts.insert(box, *text);
        } else if (seen.readOnlyTexts.value(box) != *text) {
            return QStringLiteral("the read-only %1 changed to \"%2\"").arg(nameOf(box), *text);
        }
    }
    return {};
}

QString Storm::checkMenu(QWidget *window, Seen &)
{
    auto *menu = static_cast<miradole *>(window);
    if (menu->animating() != menu->isMinimized())
        return QStringLiteral("the minimized animation runs: %1, minimized: %2")
            .arg(menu->animating())
            .arg(menu->isMinimized());
    return {};
}

QString Storm::checkChart(QWidget *window, Seen &)
{
    auto *chart = static_cast<LetterChart *>(window);
    if (!chart->Text1->isReadOnly() || chart->Text1->toPlainText().isEmpty())
        return QStringLiteral("the chart box is not a read-only chart");
    return {};
}

QString Storm::checkVowelTest(QWidget *window, Seen &seen)
{
    return checkLetterTest(static_cast<Form5 *>(window)->state(), 12, seen);
}

QString Storm::checkConsonantTest(QWidget *window, Seen &seen)
{
    return checkLetterTest(static_cast<Form6 *>(window)->state(), 22, seen);
}

QString Storm::checkSeriesDrill(QWidget *window, Seen &seen)
{
    return checkLetterTest(static_cast<SeriesDrill *>(window)->state(), 22, seen);
}

// With nothing pending the next letter is one of the order; with a letter pending
// it has moved on past that letter. A score moves by one point or starts over: a
// score that wrapped round its 16 bits would jump.
QString Storm::checkLetterTest(LetterTest::State now, int letters, Seen &seen)
{
    const auto state = QStringLiteral("pending %1, next step %2, score %3")
                           .arg(now.letterPending)
                           .arg(now.nextStep)
                           .arg(now.score);
    const int lowest = now.letterPending ? 2 : 1;
    if ((now.letterPending != 0 && now.letterPending != 1) || now.nextStep < lowest ||
        now.nextStep > letters + lowest - 1)
        return QStringLiteral("out of range: ") + state;
    if (seen.test) {
        const int change = now.score - seen.test->score;
        if (qAbs(change) > 1 && now.score != 0)
            return QStringLiteral("the score jumped from %1: ").arg(seen.test->score) + state;
    }
    seen.test = now;
    return {};
}

// A picture lies where its place in twips says, and some of it stays in the window:
// it is dropped only with the pointer inside, on the point of it that was pressed.
QString Storm::checkFillin(QWidget *window, Seen &)
{
    auto *exercise = static_cast<fillin *>(window);
    if (auto *outline = exercise->findChild<QRubberBand *>(); outline && outline->isVisible())
        return QStringLiteral("a drag outline is left on screen");
    for (QLabel *picture :
         {exercise->Picture1, exercise->Picture2, exercise->Picture3, exercise->Picture4}) {
        const QPoint place = exercise->placeOf(picture);
        const QPoint pixels(Twips::toPixels(place.x()), Twips::toPixels(place.y()));
        if (picture->pos() != pixels)
            return QStringLiteral("%1 stands at (%2, %3), its place says (%4, %5)")
                .arg(nameOf(picture))
                .arg(picture->x())
                .arg(picture->y())
                .arg(pixels.x())
                .arg(pixels.y());
        if (!picture->geometry().adjusted(-1, -1, 1, 1).intersects(exercise->rect()))
            return QStringLiteral("%1 left the window: (%2, %3)")
                .arg(nameOf(picture))
                .arg(picture->x())
                .arg(picture->y());
    }
    return {};
}

// The score is shown in a box the learner may type into; a change the learner did
// not type is the window's, and moves the score by one point.
QString Storm::checkStory(QWidget *window, Seen &seen)
{
    auto *story = static_cast<storyfrm *>(window);
    if (story->questionShown() < 0 || story->questionShown() > 7)
        return QStringLiteral("question %1 on show").arg(story->questionShown());
    if (!story->txtRead->isReadOnly() || story->txtRead->toPlainText().isEmpty())
        return QStringLiteral("the story box is not a read-only story");
    const QString shown = story->gradebox->text();
    if (shown == seen.gradeboxText)
        return {};
    seen.gradeboxText = shown;
    if (typed && focusBefore == story->gradebox)
        return {};
    bool number = false;
    const int score = shown.toInt(&number);
    if (!number || qAbs(score - seen.storyScore) != 1)
        return QStringLiteral("the score box went from score %1 to \"%2\"")
            .arg(seen.storyScore)
            .arg(shown);
    seen.storyScore = score;
    return {};
}

QString Storm::checkPictureStory(QWidget *window, Seen &)
{
    auto *pictures = static_cast<Form1 *>(window);
    if (pictures->step() < 0 || pictures->step() > 4)
        return QStringLiteral("picture step %1").arg(pictures->step());
    if (pictures->Picture1->pixmap().isNull())
        return QStringLiteral("no picture on show");
    return {};
}

QString Storm::checkDiscourse(QWidget *window, Seen &)
{
    auto *discourse = static_cast<discrs *>(window);
    if (discourse->situationShown() < 1 || discourse->situationShown() > 3)
        return QStringLiteral("situation %1 on show").arg(discourse->situationShown());
    for (int situation = 1; situation <= 3; ++situation) {
        if (discourse->choiceFor(situation) < 0 || discourse->choiceFor(situation) > 3)
            return QStringLiteral("choice %1 in situation %2")
                .arg(discourse->choiceFor(situation))
                .arg(situation);
    }
    return {};
}

// The windows a click can land on: the course's windows and any open menu or list.
QList<QWidget *> Storm::windowsOnScreen() const
{
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->isMinimized() && window->windowHandle())
            shown << window;
    }
    // The list of top-level widgets comes in no fixed order; a replay needs one.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const QWidget *a, const QWidget *b) { return pathOf(a) < pathOf(b); });
    return shown;
}

// The window system makes the window clicked the active one, unless a menu or list
// is open: then the click goes to that first.
void Storm::activate(QWidget *window)
{
    if (QApplication::activePopupWidget() || isPopup(window) || window->isActiveWindow())
        return;
    window->activateWindow();
    QCoreApplication::processEvents();
}

template <typename T> T Storm::pick(const QList<T> &items)
{
    return items.isEmpty() ? nullptr : items[random.bounded(int(items.size()))];
}

QPoint Storm::pointIn(QRect area)
{
    return {area.left() + random.bounded(area.width()), area.top() + random.bounded(area.height())};
}

QString Storm::summary() const
{
    QStringList counts;
    for (auto it = sentOfKind.begin(); it != sentOfKind.end(); ++it)
        counts << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
    return counts.join(QStringLiteral(", ")) +
           QStringLiteral("; the program started %1 times, asked for %2 sounds and %3 waited "
                          "waves, showed %4 messages")
               .arg(starts)
               .arg(course.recorder.soundCommands.size())
               .arg(course.recorder.waitedWaves.size())
               .arg(course.recorder.messages.size());
}

void Storm::note(const QString &what)
{
    recent << QStringLiteral("%1: %2").arg(eventsSent + 1).arg(what);
    if (recent.size() > 12)
        recent.removeFirst();
}

} // namespace

class StormTest : public QObject
{
    Q_OBJECT

private slots:
    void everyWindowSurvivesRandomInput();
};

void StormTest::everyWindowSurvivesRandomInput()
{
    const quint32 seed = seedFromEnvironment();
    const int events = eventsFromEnvironment();
    qInfo("storm: seed %u, %d events (replay with MIRADOLE_STORM_SEED=%u)", seed, events, seed);

    hideOffscreenPlatformNotices();
    CourseFixture course;
    // The clipboard starts empty, as a desktop's is after login.
    Storm storm(course, seed);
    QElapsedTimer clock;
    clock.start();
    const std::optional<QString> failure = storm.run(events);
    if (failure)
        QFAIL(qPrintable(*failure));
    qInfo("storm: %d events in %lld ms, seed %u: %s", storm.sent(), clock.elapsed(), seed,
          qPrintable(storm.summary()));
}

QTEST_MAIN(StormTest)
#include "tst_storm.moc"
