// Windows made ahead while the learner reads the menu: made hidden, one at a time,
// without a sound or a message; shown, they look and behave exactly like windows
// made at their showing, and their load still runs then. And the wait for the
// first paint that such later work starts from.
#include "advanced/discrs.h"
#include "advanced/dogfrm.h"
#include "advanced/story1.h"
#include "beginning/constest.h"
#include "beginning/vowtest.h"
#include "intermediate/fillin.h"
#include "shell/afterpaint.h"
#include "shell/miradole.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

bool allMadeAhead()
{
    return windowsMadeAhead() == exerciseWindowNames();
}

// Turns making ahead on or off for one test, and back on after it.
struct Preparing
{
    explicit Preparing(bool on) { Windows::setPreparing(on); }
    ~Preparing() { Windows::setPreparing(true); }
};

// Opens an exercise the way a learner does; the picture story from the reading.
QWidget *open(miradole *menu, const QString &command)
{
    if (command == QLatin1String("picture")) {
        open(menu, QStringLiteral("read"));
        CourseFixture::click(Windows::existing<storyfrm>()->Command9);
        return Windows::existing<Form1>();
    }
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
    if (ahead && !QTest::qWaitFor(allMadeAhead))
        return {};
    course.recorder.log.clear();
    QWidget *window = open(menu, command);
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
    void windowsAreMadeAheadQuietly();
    void madeAheadWindowOpensAsAFreshOne_data();
    void madeAheadWindowOpensAsAFreshOne();
    void loadWaitsForTheFirstShowing();
    void discardedWindowIsMadeAheadAgain();
    void turnedOffMakesNothingAhead();
    void laterWorkWaitsForTheFirstPaint();
};

void PreparationTest::windowsAreMadeAheadQuietly()
{
    CourseFixture course;
    Windows::show<miradole>();
    QVERIFY(windowsMadeAhead().isEmpty());
    QTRY_COMPARE(windowsMadeAhead(), exerciseWindowNames());
    QCOMPARE(course.recorder.log, QStringList());
    // Made, not shown: as far as the course goes, none of them is open yet.
    QVERIFY(!Windows::existing<Form5>());
    QVERIFY(!Windows::existing<Form1>());
    // Each is ready down to the buffer its pixels are painted into.
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() && exerciseWindowNames().contains(window->objectName())) {
            QVERIFY2(window->backingStore(), qPrintable(window->objectName()));
            QCOMPARE(window->backingStore()->size(), window->size());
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
    QTRY_VERIFY(allMadeAhead());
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
    QTRY_VERIFY(allMadeAhead());
    QWidget *first = open(menu, QStringLiteral("tes"));
    QCOMPARE(first, Windows::existing<Form5>());
    QVERIFY(!windowsMadeAhead().contains(QStringLiteral("Form5")));

    first->close();
    CourseFixture::settle();
    QVERIFY(!Windows::existing<Form5>());
    QTRY_VERIFY(allMadeAhead());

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
