// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One course per desktop session: a second start of the program does not open a
// second title window over the first, but brings the course already running to the
// front and ends, as desktop programs do.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>

class QWindow;

class RunningCourse : public QObject
{
    Q_OBJECT

public:
    // The name the course of this user's desktop session answers under; empty where
    // there is no desktop to bring a window to the front on (the offscreen platform).
    static QString sessionName();

    explicit RunningCourse(QObject *parent = nullptr);

    // Becomes the running course under the name, or, where one answers there
    // already, asks it to come to the front and returns false. A name left behind by
    // a course that ended without closing is taken over.
    bool claim(const QString &name);

signals:
    // Another start of the program asked for the course; it has been brought forward.
    void asked();

private:
    void bringForward();

    QLocalServer server;
    QPointer<QWindow> lastActive;
};
