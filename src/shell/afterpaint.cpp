#include "afterpaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace AfterPaint {

namespace {

bool windowComing()
{
    const QList<QWindow *> windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [](const QWindow *window) {
        return window->isVisible() && !window->isExposed();
    });
}

// Waits for a window to be exposed: a window paints itself in the event that tells
// it so, and what is queued then runs after the paint.
class AfterExpose : public QObject
{
public:
    AfterExpose(QObject *context, std::function<void()> action)
        : QObject(QCoreApplication::instance()), context(context), action(std::move(action))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                if (context)
                    action();
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QObject> context;
    std::function<void()> action;
};

} // namespace

void run(QObject *context, std::function<void()> action)
{
    // Decided once the event loop runs: a window shown just before this call is
    // only on its way then.
    QTimer::singleShot(0, context, [context, action = std::move(action)] {
        if (windowComing())
            new AfterExpose(context, action);
        else
            action();
    });
}

} // namespace AfterPaint
