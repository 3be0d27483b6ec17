// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runningcourse.h"

#include "shell/windows.h"

#include <QApplication>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

namespace {

// A course that is starting up answers at once; one that does not answer within this
// has ended without closing, and its name is taken over.
constexpr int answerMs = 1000;

} // namespace

QString RunningCourse::sessionName()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return {};
    // The user's runtime folder is theirs alone; the display names the session in it.
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY", qEnvironmentVariable("DISPLAY"));
    display.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    return runtime + QStringLiteral("/miradole-") + display;
}

RunningCourse::RunningCourse(QObject *parent) : QObject(parent)
{
    // The window the learner used last is the one to bring back.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (window)
            lastActive = window;
    });
    connect(&server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *caller = server.nextPendingConnection()) {
            connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
            caller->disconnectFromServer();
        }
        bringForward();
        emit asked();
    });
}

bool RunningCourse::claim(const QString &name)
{
    // The runtime folder is the user's own: the socket needs no access options, which
    // would have it replace one that is there instead of failing.
    server.setSocketOptions(QLocalServer::NoOptions);
    if (server.listen(name))
        return true;
    QLocalSocket running;
    running.connectToServer(name);
    if (running.waitForConnected(answerMs)) {
        running.disconnectFromServer();
        return false;
    }
    QLocalServer::removeServer(name);
    return server.listen(name);
}

void RunningCourse::bringForward()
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
}
