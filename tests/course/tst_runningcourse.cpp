// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One course per desktop session: a second start brings the running course to the
// front, the window the learner left included, and ends; a course that ended
// without closing leaves nothing in the way of the next.
#include "beginning/vowels.h"
#include "course/course.h"
#include "course/runningcourse.h"
#include "support/coursefixture.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class RunningCourseTest : public QObject
{
    Q_OBJECT

private slots:
    void aSecondStartBringsTheCourseForward();
    void aNameLeftBehindIsTakenOver();
    void theProgramStartedTwiceIsOneCourse();

private:
    QTemporaryDir names;
};

void RunningCourseTest::aSecondStartBringsTheCourseForward()
{
    CourseFixture course;
    const QString name = names.filePath(QStringLiteral("forward"));
    RunningCourse first;
    QVERIFY(first.claim(name));
    auto *chart = Course::show<Form3>();
    QVERIFY(QTest::qWaitForWindowActive(chart));
    chart->showMinimized();
    QTRY_VERIFY(!chart->isActiveWindow());

    QSignalSpy asked(&first, &RunningCourse::asked);
    RunningCourse second;
    QVERIFY(!second.claim(name));
    QVERIFY(asked.wait());
    QVERIFY(!chart->isMinimized());
    QTRY_COMPARE(QApplication::activeWindow(), chart);
}

void RunningCourseTest::aNameLeftBehindIsTakenOver()
{
    // The socket of a course that was killed: there, but no one listening.
    const QString name = names.filePath(QStringLiteral("left-behind"));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    std::copy(path.begin(), path.end(), address.sun_path);
    QCOMPARE(::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(socket);
    QVERIFY(QFile::exists(name));

    RunningCourse next;
    QVERIFY(next.claim(name));
}

void RunningCourseTest::theProgramStartedTwiceIsOneCourse()
{
    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(QStringLiteral(MIRADOLE_PROGRAM), {});
    QVERIFY(first.waitForStarted());
    // It answers once its title window is up.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(RunningCourse::sessionName()), 10000);

    QProcess second;
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.start(QStringLiteral(MIRADOLE_PROGRAM), {});
    QVERIFY(second.waitForFinished(5000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    // Ended from outside, it leaves its name behind; the next start is the course.
    first.kill();
    QVERIFY(first.waitForFinished(5000));
    QProcess next;
    next.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    next.start(QStringLiteral(MIRADOLE_PROGRAM), {});
    QVERIFY(!next.waitForFinished(2000));
    next.kill();
    next.waitForFinished();
}

QTEST_MAIN(RunningCourseTest)
#include "tst_runningcourse.moc"
