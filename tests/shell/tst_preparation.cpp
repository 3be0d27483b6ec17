// Windows made ahead while the learner looks through a level's menu (the picture
// story with the advanced level, whose reading opens it): made hidden, one at a time, without a
// sound or a message, and given no pixel buffer before they are shown; shown, they
// look and behave exactly like windows made at their showing, and their load still
// runs then. And the wait for the first paint that such later work starts from.
#include "advanced/discrs.h"
#include "advanced/dogfrm.h"
#include "advanced/story1.h"
#include "beginning/constest.h"
#include "beginning/vowtest.h"
#include "intermediate/fillin.h"
#include "shell/afterpaint.h"
#include "shell/miradole.h"
#include "shell/twips.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

// The level menu that holds a command, and the windows made ahead when it opens.
struct Level
{
    const char *menu;
    QStringList windows;
};

Level levelOf(const QString &command)
{
    if (QStringList{"sayvowel", "tes", "consonant", "ctest"}.contains(command))
        return {"begin", {"Form3", "Form4", "Form5", "Form6"}};
    if (QStringList{"makes", "Adjectives"}.contains(command))
        return {"inter", {"fillin", "mks"}};
    return {"adva", {"Form1", "discrs", "storyfrm"}};
}

// Looks through the level menu that holds the command, as a learner looks for the
// command, and waits for its windows to be made.
bool lookFor(miradole *menu, const QString &command)
{
    const Level level = levelOf(command);
    CourseFixture::lookThrough(menu->findChild<QMenu *>(QLatin1String(level.menu)));
    return QTest::qWaitFor([&level] { return windowsMadeAhead() == level.windows; });
}

// Turns making ahead on or off for one test, and back on after it.
struct Preparing
{
    explicit Preparing(bool on) { Windows::setPreparing(on); }
    ~Preparing() { Windows::setPreparing(true); }
};

// Opens an exercise the way a learner does; the picture story from the reading.
QWidget *open(miradole *menu, const QString &command, bool ahead = false)
{
    if (command == QLatin1String("picture")) {
        open(menu, QStringLiteral("read"), ahead);
        CourseFixture::click(Windows::existing<storyfrm>()->Command9);
        return Windows::existing<Form1>();
    }
    if (ahead && !lookFor(menu, command))
        return nullptr;
    CourseFixture::choose(menu->findChild<QAction *>(command));
    // Each test opens one exercise: the one on the screen.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && exerciseWindowNames().contains(window->objectName()))
            return window;
    }
    return nullptr;
}

struct Opened
{
    QImage image;
    QRect geometry;
    QStringList log;
};

Opened openAndLook(const QString &command, bool ahead)
{
    CourseFixture course;
    Preparing preparing(ahead);
    miradole *menu = Windows::show<miradole>();
    course.recorder.log.clear();
    QWidget *window = open(menu, command, ahead);
    if (!window)
        return {};
    QCoreApplication::processEvents();
    return {window->grab().toImage(), window->geometry(), course.recorder.log};
}

// A window that counts its paints.
class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

class PreparationTest : public QObject
{
    Q_OBJECT

private slots:
    void windowsAreMadeAheadAsTheirMenuOpens_data();
    void windowsAreMadeAheadAsTheirMenuOpens();
    void madeAheadWindowOpensAsAFreshOne_data();
    void madeAheadWindowOpensAsAFreshOne();
    void loadWaitsForTheFirstShowing();
    void discardedWindowIsMadeAheadAgain();
    void turnedOffMakesNothingAhead();
    void laterWorkWaitsForTheFirstPaint();
};

void PreparationTest::windowsAreMadeAheadAsTheirMenuOpens_data()
{
    QTest::addColumn<QString>("command");
    for (const char *command : {"sayvowel", "makes", "read"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

void PreparationTest::windowsAreMadeAheadAsTheirMenuOpens()
{
    QFETCH(QString, command);
    CourseFixture course;
    miradole *menu = Windows::show<miradole>();
    // At the main menu the course holds no window the learner has not looked for.
    QTest::qWait(200);
    QCOMPARE(windowsMadeAhead(), QStringList());

    QVERIFY(lookFor(menu, command));
    QCOMPARE(course.recorder.log, QStringList());
    // Made, not shown: as far as the course goes, none of them is open yet.
    QVERIFY(!Windows::existing<Form5>());
    QVERIFY(!Windows::existing<storyfrm>());
    // Each has its native window, where the window opens: in the middle of the
    // screen, the picture story at its own place; and no pixel buffer before it is
    // shown.
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() && exerciseWindowNames().contains(window->objectName())) {
            const QByteArray name = window->objectName().toLatin1();
            QVERIFY2(window->windowHandle(), name);
            const QRect native(window->windowHandle()->framePosition(), window->size());
            const QPoint offCentre = native.center() - window->screen()->geometry().center();
            if (name == "Form1")
                QCOMPARE(native.topLeft(), QPoint(Twips::toPixels(1050), Twips::toPixels(885)));
            else
                QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1, name);
            QVERIFY2(!window->backingStore() || window->backingStore()->size().isEmpty(), name);
        }
    }
}

void PreparationTest::madeAheadWindowOpensAsAFreshOne_data()
{
    QTest::addColumn<QString>("command");
    for (const char *command : {"sayvowel", "tes", "consonant", "ctest", "makes", "Adjectives",
                                "read", "discourse", "picture"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

void PreparationTest::madeAheadWindowOpensAsAFreshOne()
{
    QFETCH(QString, command);
    const Opened ahead = openAndLook(command, true);
    const Opened fresh = openAndLook(command, false);
    QVERIFY(!fresh.image.isNull());
    QCOMPARE(ahead.geometry, fresh.geometry);
    QCOMPARE(ahead.log, fresh.log);
    QCOMPARE(ahead.image, fresh.image);
}

void PreparationTest::loadWaitsForTheFirstShowing()
{
    CourseFixture course;
    miradole *menu = Windows::show<miradole>();
    QVERIFY(lookFor(menu, QStringLiteral("Adjectives")));
    course.removeContentFile(QStringLiteral("konjcam.bmp"));
    QCoreApplication::processEvents();
    QCOMPARE(course.recorder.fatalErrors, QStringList());

    open(menu, QStringLiteral("Adjectives"));
    QCOMPARE(course.recorder.fatalErrors, QStringList(QStringLiteral("c:\\tamildir\\konjcam.bmp")));
}

void PreparationTest::discardedWindowIsMadeAheadAgain()
{
    CourseFixture course;
    miradole *menu = Windows::show<miradole>();
    QWidget *first = open(menu, QStringLiteral("tes"), true);
    QCOMPARE(first, Windows::existing<Form5>());
    QVERIFY(!windowsMadeAhead().contains(QStringLiteral("Form5")));

    first->close();
    CourseFixture::settle();
    QVERIFY(!Windows::existing<Form5>());
    QTRY_VERIFY(windowsMadeAhead().contains(QStringLiteral("Form5")));

    QWidget *second = open(menu, QStringLiteral("tes"));
    QVERIFY(second);
    QCOMPARE(second, Windows::existing<Form5>());
    QVERIFY(second->isVisible());
}

void PreparationTest::turnedOffMakesNothingAhead()
{
    CourseFixture course;
    Preparing preparing(false);
    Windows::show<miradole>();
    QTest::qWait(200);
    QCOMPARE(windowsMadeAhead(), QStringList());
}

void PreparationTest::laterWorkWaitsForTheFirstPaint()
{
    PaintCounter window;
    window.show();
    int paintsBefore = -1;
    QObject context;
    AfterPaint::run(&context, [&] { paintsBefore = window.paints; });
    QTRY_VERIFY(paintsBefore >= 0);
    QCOMPARE(paintsBefore, 1);
}

QTEST_MAIN(PreparationTest)
#include "tst_preparation.moc"
