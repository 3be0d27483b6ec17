// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One course per desktop session: a second start of the program does not open a
// second title window over the first, but brings the course already running to the
// front and ends, as desktop programs do. The course answers under a name of its
// display on the session bus, through the interface desktops use to bring a program
// forward.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class QWindow;

class RunningCourse : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    // The name the course of this desktop session answers under; empty where there is
    // no desktop to bring a window to the front on (the offscreen platform).
    static QString sessionName();
    // The name of the course on a display: each display of a bus has its own, since one
    // user's bus can serve two desktops, and a course brought forward on the other one
    // is not seen.
    static QString nameOn(const QString &display);

    explicit RunningCourse(QObject *parent = nullptr);

    // Becomes the running course under the name on the bus, or, where a course
    // answers there already, brings it to the front and returns false. A start that
    // cannot hand over (no bus, the name held by a program that is not the course or
    // does not answer within seconds, a course with no window left) returns true: it
    // is a course of its own.
    bool claim(QDBusConnection bus, const QString &name);

public slots:
    // Another start of the program asks for the course.
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData);

signals:
    // Another start of the program asked for the course; it has been brought forward.
    void asked();

private:
    bool bringForward();

    QPointer<QWindow> lastActive;
};
