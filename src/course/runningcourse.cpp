// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runningcourse.h"

#include "shell/windows.h"

#include <QApplication>
#include <QDBusMessage>
#include <QWidget>
#include <QWindow>

namespace {

const QString busService = QStringLiteral("org.freedesktop.DBus");
const QString busPath = QStringLiteral("/org/freedesktop/DBus");
const QString coursePath = QStringLiteral("/org/miradole/miradole");
const QString applicationInterface = QStringLiteral("org.freedesktop.Application");

// A running course answers from its event loop, which runs moments after its start,
// within a second even on a busy machine; a name whose owner has not answered in this
// is held by something stuck, and the learner gets a course of their own.
constexpr int answerMs = 3000;

// What the bus is asked for the name, and its answer when the name is ours.
constexpr uint doNotQueue = 4;
constexpr uint primaryOwner = 1;

bool answered(const QDBusMessage &reply)
{
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

QString RunningCourse::sessionName()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return {};
    return nameOn(qEnvironmentVariable("WAYLAND_DISPLAY", qEnvironmentVariable("DISPLAY")));
}

QString RunningCourse::nameOn(const QString &display)
{
    // A bus name holds letters, digits and '_': every other byte of the display's name
    // is written as '_' and its code, so that two displays never share a name.
    QString name = QStringLiteral("org.miradole.miradole.display_");
    for (const char c : display.toUtf8()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            name += QLatin1Char(c);
        else
            name += QLatin1Char('_') + QString::number(uchar(c), 16).rightJustified(2, u'0');
    }
    return name;
}

RunningCourse::RunningCourse(QObject *parent) : QObject(parent)
{
    // The window the learner used last is the one to bring back.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (window)
            lastActive = window;
    });
}

bool RunningCourse::claim(QDBusConnection bus, const QString &name)
{
    if (!bus.isConnected())
        return true;
    // The course answers before it holds the name, so that a start that finds the name
    // finds the course.
    if (!bus.registerObject(coursePath, this, QDBusConnection::ExportScriptableSlots))
        return true;
    QDBusMessage request = QDBusMessage::createMethodCall(busService, busPath, busService,
                                                          QStringLiteral("RequestName"));
    request << name << doNotQueue;
    const QDBusMessage owner = bus.call(request, QDBus::Block, answerMs);
    if (answered(owner) && owner.arguments().value(0).toUInt() == primaryOwner)
        return true;
    bus.unregisterObject(coursePath);
    if (!answered(owner))
        return true; // a bus that does not answer, or a name it refuses
    // The course that holds the name answers from its own event loop; one in this very
    // process too, while this start waits.
    QDBusMessage activate = QDBusMessage::createMethodCall(name, coursePath, applicationInterface,
                                                           QStringLiteral("Activate"));
    activate << QVariantMap();
    return !answered(bus.call(activate, QDBus::BlockWithGui, answerMs));
}

void RunningCourse::Activate(const QVariantMap &)
{
    // A launcher's startup id or token, where the caller has one, cannot be handed to a
    // window through the toolkit's public interface: the window comes forward as the
    // course's windows always do.
    if (!bringForward()) {
        sendErrorReply(QDBusError::Failed, QStringLiteral("The course has no window open"));
        return;
    }
    emit asked();
}

bool RunningCourse::bringForward()
{
    QWidget *window = nullptr;
    for (QWidget *shown : QApplication::topLevelWidgets()) {
        if (!shown->isVisible() && !shown->isMinimized())
            continue;
        if (!window || (lastActive && shown->windowHandle() == lastActive))
            window = shown;
    }
    if (window)
        Windows::present(window);
    return window;
}
