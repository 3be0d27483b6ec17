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
};

Registry &registry()
{
    static Registry windows;
    return windows;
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
    window->show();
    window->raise();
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
