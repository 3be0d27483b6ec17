#include "windows.h"

#include "afterpaint.h"
#include "audiooutput.h"
#include "windowwarmup.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <deque>
#include <unordered_map>

namespace Windows {

namespace {

// A kind of window that is made ahead: how to make one, and the one made.
struct Preparation
{
    std::function<QWidget *()> make;
    QPointer<QWidget> ready;
};

struct Registry
{
    std::unordered_map<std::type_index, QPointer<QWidget>> shown;
    std::unordered_map<std::type_index, Preparation> prepared;
    std::deque<std::type_index> waiting;
    bool preparing = true;
    bool stepScheduled = false;
    quint64 stackTurns = 0;
};

Registry &registry()
{
    static Registry windows;
    return windows;
}

// The window system stacks the course's windows in the order they were made on its
// side or last raised, the newest on top; each window keeps the turn it went on top.
constexpr char stackedAt[] = "stackedAt";

void markOnTop(QWidget *window)
{
    window->setProperty(stackedAt, ++registry().stackTurns);
}

// Whether a window about to go on the screen lies above every window there without
// being raised: one not yet made on the window system's side is made on top, and one
// made ahead lies above the windows that went on top before it. Raising it anyway
// restacks it, and the window system's report of that takes round trips to it in
// the middle of the window's first showing. (A window manager puts a new window on
// top of its own accord; on a bare display nothing but these turns stacks them.)
bool goesOnTop(const QWidget *window)
{
    if (window->isVisible())
        return false;
    if (!window->internalWinId())
        return true;
    const QVariant own = window->property(stackedAt);
    if (!own.isValid())
        return false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::none_of(windows.begin(), windows.end(), [&](const QWidget *other) {
        if (other == window || !other->isVisible())
            return false;
        const QVariant turn = other->property(stackedAt);
        return !turn.isValid() || turn.toULongLong() > own.toULongLong();
    });
}

void scheduleStep();

// Makes the next waiting window: one a turn, so that the learner's input is never
// held back for more than one window.
void prepareNext()
{
    Registry &windows = registry();
    windows.stepScheduled = false;
    // Making a window is heavy work: while a sound plays, the processor is left to it.
    AudioOutput &output = AudioOutput::instance();
    if (output.busy() && !windows.waiting.empty()) {
        windows.stepScheduled = true;
        QObject::connect(
            &output, &AudioOutput::finished, qApp,
            [] {
                registry().stepScheduled = false;
                scheduleStep();
            },
            Qt::SingleShotConnection);
        return;
    }
    while (!windows.waiting.empty()) {
        const std::type_index type = windows.waiting.front();
        windows.waiting.pop_front();
        Preparation &preparation = windows.prepared[type];
        if (detail::find(type) || preparation.ready)
            continue;
        preparation.ready = preparation.make();
        warmUp(preparation.ready);
        markOnTop(preparation.ready);
        break;
    }
    if (!windows.waiting.empty())
        scheduleStep();
}

void scheduleStep()
{
    Registry &windows = registry();
    if (windows.stepScheduled || !qApp)
        return;
    windows.stepScheduled = true;
    AfterPaint::run(qApp, prepareNext);
}

void wait(std::type_index type)
{
    Registry &windows = registry();
    if (!windows.preparing)
        return;
    if (std::find(windows.waiting.begin(), windows.waiting.end(), type) == windows.waiting.end())
        windows.waiting.push_back(type);
    scheduleStep();
}

} // namespace

namespace detail {

QWidget *find(std::type_index type)
{
    const auto found = registry().shown.find(type);
    return found == registry().shown.end() ? nullptr : found->second.data();
}

QWidget *takePrepared(std::type_index type)
{
    const auto found = registry().prepared.find(type);
    if (found == registry().prepared.end())
        return nullptr;
    QWidget *window = found->second.ready;
    found->second.ready = nullptr;
    return window;
}

void adopt(std::type_index type, QWidget *window)
{
    // Closing from the title bar discards the window; its QPointer then reads null
    // and the next show makes a new one, made ahead again where that is wanted.
    window->setAttribute(Qt::WA_DeleteOnClose);
    registry().shown[type] = window;
    if (registry().prepared.count(type)) {
        QObject::connect(window, &QObject::destroyed, qApp, [type] {
            if (registry().prepared.count(type))
                wait(type);
        });
    }
}

void prepareLater(std::type_index type, std::function<QWidget *()> make)
{
    Registry &windows = registry();
    if (!windows.preparing)
        return;
    windows.prepared[type].make = std::move(make);
    wait(type);
}

} // namespace detail

void present(QWidget *window)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    const bool onTop = goesOnTop(window);
    window->show();
    if (!onTop)
        window->raise();
    markOnTop(window);
    window->activateWindow();
}

void setPreparing(bool on)
{
    registry().preparing = on;
    if (!on)
        registry().waiting.clear();
}

void closeAll()
{
    Registry &windows = registry();
    auto shown = std::move(windows.shown);
    auto prepared = std::move(windows.prepared);
    windows.shown.clear();
    windows.prepared.clear();
    windows.waiting.clear();
    for (auto &[type, window] : shown) {
        if (window) {
            window->hide();
            window->deleteLater();
        }
    }
    for (auto &[type, preparation] : prepared) {
        if (preparation.ready)
            preparation.ready->deleteLater();
    }
}

} // namespace Windows
