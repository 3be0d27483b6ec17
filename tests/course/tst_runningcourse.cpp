// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One course per desktop session, on a desktop with a session bus of the test's
// own: a second start brings the running course to the front, the window the
// learner left included, and ends; a start that cannot hand over to a running
// course, for whatever reason, is a course of its own, within a few seconds.
#include "beginning/vowels.h"
#include "course/course.h"
#include "course/runningcourse.h"
#include "support/coursefixture.h"
#include "support/x11display.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <xcb/xcb.h>

namespace {

// The answer a second start waits for at most is a few seconds; a call with no
// answer of its own would wait the bus library's 25 seconds.
constexpr qint64 handOverBoundMs = 15000;
// A course started on a busy machine shows its title window within this.
constexpr int windowBoundMs = 20000;

// A session bus of the test's own, with nothing to start on demand.
class PrivateBus
{
public:
    bool start()
    {
        QFile config(folder.filePath(QStringLiteral("bus.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        config.write(
            "<busconfig><type>session</type><listen>unix:dir=" + QFile::encodeName(folder.path()) +
            "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
            "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
            "<allow own=\"*\"/></policy></busconfig>");
        config.close();
        // It ends with the test, however the test ends.
        daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                      QStringLiteral("--config-file=") + config.fileName()});
        while (!daemon.canReadLine() && daemon.waitForReadyRead(10000)) {
        }
        address = QString::fromLocal8Bit(daemon.readLine()).trimmed();
        return !address.isEmpty();
    }
    ~PrivateBus()
    {
        daemon.terminate();
        daemon.waitForFinished();
    }

    QString address;

private:
    QTemporaryDir folder;
    QProcess daemon;
};

// A connection of its own to the bus, as another process has.
struct Connection
{
    Connection(const QString &address, const QString &name)
        : name(name), bus(QDBusConnection::connectToBus(address, name))
    {}
    ~Connection() { QDBusConnection::disconnectFromBus(name); }
    QString name;
    QDBusConnection bus;
};

// Takes every call and never answers, as a program that has stopped does.
class Silent : public QDBusVirtualObject
{
public:
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &, const QDBusConnection &) override { return true; }
};

enum class Holder {
    NoBus,
    NoOne,
    AnotherProgram,
    SilentProgram,
    CourseWithoutWindow,
    OtherDisplay
};

// The desktop as its window manager tells it: the windows it holds for a process.
QList<xcb_window_t> windowsOf(qint64 process)
{
    QList<xcb_window_t> windows;
    for (const quint32 window : property32(rootWindow(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
        if (property32(window, "_NET_WM_PID", XCB_ATOM_CARDINAL) ==
            QList<quint32>{quint32(process)})
            windows.append(window);
    }
    return windows;
}

xcb_window_t activeWindow()
{
    const QList<quint32> active = property32(rootWindow(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return active.isEmpty() ? xcb_window_t(XCB_NONE) : active.first();
}

bool isViewable(xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(
        display(), xcb_get_window_attributes(display(), window), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

// Minimizes another program's window, as the learner does with its title bar.
void minimize(xcb_window_t window)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atomNamed("WM_CHANGE_STATE");
    event.data.data32[0] = 3; // iconic
    xcb_send_event(display(), 0, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(display());
}

} // namespace

Q_DECLARE_METATYPE(Holder)

class RunningCourseTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aSecondStartBringsTheCourseForward();
    void aStartThatCannotHandOverIsACourse_data();
    void aStartThatCannotHandOverIsACourse();
    void theProgramStartedTwiceIsOneCourse();
    void aStuckCourseDoesNotHoldUpTheNext();
    void withoutASessionBusEveryStartIsACourse_data();
    void withoutASessionBusEveryStartIsACourse();

private:
    // The program on the desktop, with the bus at the address and a store of its own.
    void start(QProcess &course, const QString &busAddress);
    // Whether a course process holds the name of this desktop on the test's bus.
    bool holdsTheName(const QProcess &course);

    PrivateBus sessionBus;
    QTemporaryDir learners;
};

void RunningCourseTest::initTestCase()
{
    QVERIFY(qGuiApp->nativeInterface<QNativeInterface::QX11Application>());
    QVERIFY2(sessionBus.start(), "a session bus could not be started (dbus-daemon)");
}

void RunningCourseTest::aSecondStartBringsTheCourseForward()
{
    CourseFixture course;
    const QString name = RunningCourse::nameOn(QStringLiteral(":0"));
    Connection firstBus(sessionBus.address, QStringLiteral("first"));
    RunningCourse first;
    QVERIFY(first.claim(firstBus.bus, name));
    auto *chart = Course::show<Form3>();
    QVERIFY(QTest::qWaitForWindowActive(chart));
    chart->showMinimized();
    QTRY_VERIFY(!chart->isActiveWindow());

    QSignalSpy asked(&first, &RunningCourse::asked);
    Connection secondBus(sessionBus.address, QStringLiteral("second"));
    RunningCourse second;
    QVERIFY(!second.claim(secondBus.bus, name));
    QCOMPARE(asked.count(), 1);
    QVERIFY(!chart->isMinimized());
    QTRY_COMPARE(QApplication::activeWindow(), chart);
}

void RunningCourseTest::aStartThatCannotHandOverIsACourse_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<Holder>("holder");
    QTest::newRow("no session bus") << QStringLiteral(":0") << Holder::NoBus;
    QTest::newRow("a display name too long for the bus") << QString(300, u'x') << Holder::NoOne;
    QTest::newRow("the name held by another program")
        << QStringLiteral(":0") << Holder::AnotherProgram;
    QTest::newRow("the name held by a program that never answers")
        << QStringLiteral(":0") << Holder::SilentProgram;
    QTest::newRow("the course ending, with no window left")
        << QStringLiteral(":0") << Holder::CourseWithoutWindow;
    QTest::newRow("a course on another display of the bus")
        << QStringLiteral(":0") << Holder::OtherDisplay;
}

void RunningCourseTest::aStartThatCannotHandOverIsACourse()
{
    QFETCH(QString, display);
    QFETCH(Holder, holder);
    CourseFixture course;
    const QString name = RunningCourse::nameOn(display);
    Connection heldBus(sessionBus.address, QStringLiteral("holder"));
    Silent silent;
    RunningCourse held;
    switch (holder) {
    case Holder::NoBus:
    case Holder::NoOne:
        break;
    case Holder::AnotherProgram:
        QVERIFY(heldBus.bus.registerService(name));
        break;
    case Holder::SilentProgram:
        QVERIFY(
            heldBus.bus.registerVirtualObject(QStringLiteral("/org/miradole/miradole"), &silent));
        QVERIFY(heldBus.bus.registerService(name));
        break;
    case Holder::CourseWithoutWindow:
        QVERIFY(held.claim(heldBus.bus, name));
        break;
    case Holder::OtherDisplay:
        QVERIFY(held.claim(heldBus.bus, RunningCourse::nameOn(QStringLiteral(":1"))));
        QVERIFY(QTest::qWaitForWindowExposed(Course::show<Form3>()));
        break;
    }
    QSignalSpy asked(&held, &RunningCourse::asked);

    const QString address =
        holder == Holder::NoBus ? QStringLiteral("unix:path=/nonexistent") : sessionBus.address;
    Connection startBus(address, QStringLiteral("start"));
    QCOMPARE(startBus.bus.isConnected(), holder != Holder::NoBus);
    RunningCourse start;
    QElapsedTimer waited;
    waited.start();
    QVERIFY(start.claim(startBus.bus, name));
    QVERIFY2(waited.elapsed() < handOverBoundMs, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(asked.count(), 0);
}

void RunningCourseTest::start(QProcess &course, const QString &busAddress)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), learners.path());
    course.setProcessEnvironment(environment);
    course.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    course.start(QStringLiteral(MIRADOLE_PROGRAM), {});
    QVERIFY(course.waitForStarted());
}

bool RunningCourseTest::holdsTheName(const QProcess &course)
{
    Connection look(sessionBus.address, QStringLiteral("look"));
    const QDBusReply<uint> owner = look.bus.interface()->servicePid(RunningCourse::sessionName());
    return owner.isValid() && owner.value() == course.processId();
}

void RunningCourseTest::theProgramStartedTwiceIsOneCourse()
{
    QProcess first;
    start(first, sessionBus.address);
    QTRY_VERIFY_WITH_TIMEOUT(!windowsOf(first.processId()).isEmpty(), windowBoundMs);
    QVERIFY(holdsTheName(first));
    const xcb_window_t title = windowsOf(first.processId()).first();
    minimize(title);
    QTRY_VERIFY(!isViewable(title));

    QProcess second;
    start(second, sessionBus.address);
    QVERIFY(second.waitForFinished(handOverBoundMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    QTRY_VERIFY(isViewable(title));
    QTRY_COMPARE(activeWindow(), title);

    // Ended from outside, it holds nothing: the next start is the course.
    first.kill();
    QVERIFY(first.waitForFinished(5000));
    QProcess next;
    start(next, sessionBus.address);
    QTRY_VERIFY_WITH_TIMEOUT(!windowsOf(next.processId()).isEmpty(), windowBoundMs);
    QVERIFY(holdsTheName(next));
    next.kill();
    next.waitForFinished();
}

void RunningCourseTest::aStuckCourseDoesNotHoldUpTheNext()
{
    QProcess stuck;
    start(stuck, sessionBus.address);
    QTRY_VERIFY_WITH_TIMEOUT(!windowsOf(stuck.processId()).isEmpty(), windowBoundMs);
    QVERIFY(holdsTheName(stuck));
    ::kill(pid_t(stuck.processId()), SIGSTOP);

    QProcess next;
    start(next, sessionBus.address);
    QTRY_VERIFY_WITH_TIMEOUT(!windowsOf(next.processId()).isEmpty(), windowBoundMs);
    QCOMPARE(next.state(), QProcess::Running);

    ::kill(pid_t(stuck.processId()), SIGCONT);
    stuck.kill();
    next.kill();
    stuck.waitForFinished();
    next.waitForFinished();
}

void RunningCourseTest::withoutASessionBusEveryStartIsACourse_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("nothing at the address") << QStringLiteral("unix:path=/nonexistent");
    QTest::newRow("a folder at the address") << QStringLiteral("unix:path=") + learners.path();
    QTest::newRow("an address too long for a socket")
        << QStringLiteral("unix:path=/") + QString(200, u'x');
}

void RunningCourseTest::withoutASessionBusEveryStartIsACourse()
{
    QFETCH(QString, address);
    QProcess first;
    QProcess second;
    start(first, address);
    QTRY_VERIFY_WITH_TIMEOUT(!windowsOf(first.processId()).isEmpty(), windowBoundMs);
    start(second, address);
    QTRY_VERIFY_WITH_TIMEOUT(!windowsOf(second.processId()).isEmpty(), windowBoundMs);
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    second.kill();
    first.waitForFinished();
    second.waitForFinished();
}

QTEST_MAIN(RunningCourseTest)
#include "tst_runningcourse.moc"
