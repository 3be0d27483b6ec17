// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fill-in window, driven as a learner uses it: pictures dragged with the mouse
// through the window system, dropped on the window, on pictures and on other
// controls, and "Check".
#include "course/course.h"
#include "course/miradole.h"
#include "data/tamilcodec.h"
#include "intermediate/fillin.h"
#include "shell/fonts.h"
#include "shell/twips.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>
#include <QTest>
#include <QWindow>

namespace {

using Places = QMap<QString, QPoint>;

// Start places in twips, keyed by the object names that findChild looks up. At 15 twips to a pixel
// all four fall on whole pixels, Picture1's (240, 3720) being pixel (16, 248), so a drop measured
// in window pixels or from a picture still at its start gives the same sum.
const Places starts = {{"Picture1", {240, 3720}},
                       {"Picture2", {2640, 3840}},
                       {"Picture3", {360, 4440}},
                       {"Picture4", {2640, 4440}}};

// The recorder's log entry for the sound heard when "Check" sends Picture2 back. The "play: "
// prefix belongs to the log; the rest is the sound command itself.
const QString ding = QStringLiteral("play: Play c:\\tamildir\\ding.wav");

// A pointer in window pixels for a point given in twips.
QPointF pixels(QPointF twips)
{
    // Division in floating point keeps the fraction: 1003 twips become about 66.87 pixels.
    // Rounding here would lose the places between pixels that several tests depend on.
    return twips / Twips::perPixel;
}

// Goes through the menu, as a learner would, and waits until the window is exposed, since drag()
// sends its events to the native window. Gives null when the window is missing or is not exposed
// in time, so callers verify the result before using it. A CourseFixture must already exist.
fillin *openWindow()
{
    miradole *menu = Course::show<miradole>();
    CourseFixture::choose(menu->Adjectives);
    fillin *window = Windows::existing<fillin>();
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// Gives null for a name that no label in the window carries.
QLabel *picture(fillin *window, const QString &name)
{
    return window->findChild<QLabel *>(name);
}

// Reads the pictures named in starts, so comparing the result with an expected map also catches a
// picture that moved when it should have stayed.
Places placesOf(fillin *window)
{
    Places places;
    for (auto it = starts.begin(); it != starts.end(); ++it)
        places.insert(it.key(), window->placeOf(picture(window, it.key())));
    return places;
}

// Drags a picture through the window system, as a learner does: pressed at `grab`
// (pixels inside it), moved, and released at `drop` (window pixels).
void drag(fillin *window, QLabel *picture, QPoint grab, QPoint drop,
          Qt::MouseButton button = Qt::LeftButton)
{
    // Events sent to the native window leave it to Qt to find the widget under the pointer and to
    // keep the mouse grabbed during the drag. All points are therefore in window pixels: Picture1
    // at (16, 248), grabbed at (7, 3), is pressed at (23, 251). The grabbed point must not be
    // covered by another control.
    QWindow *surface = window->windowHandle();
    const QPoint start = picture->pos() + grab;
    QTest::mousePress(surface, button, {}, start);
    QTest::mouseMove(surface, (start + drop) / 2);
    QTest::mouseMove(surface, drop);
    QTest::mouseRelease(surface, button, {}, drop);
}

// The same with the pointer between whole pixels, as a scaled screen reports it. This
// Qt's window system hands widgets whole pixels, so these events go to the picture
// itself, as QTest's widget functions send theirs.
void dragFinely(fillin *window, QLabel *picture, QPointF grab, QPointF drop)
{
    // `button` is the one that caused the event and `held` the buttons down after it. A press
    // therefore lists the left button in both, a move has no causing button, and a release no
    // longer holds any.
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button,
                          Qt::MouseButtons held) {
        // `at` is in window pixels; the picture needs it in its own coordinates, and mapFrom on a
        // QPointF keeps the fraction.
        QMouseEvent event(type, picture->mapFrom(window, at), at, window->mapToGlobal(at), button,
                          held, {});
        QApplication::sendEvent(picture, &event);
    };
    const QPointF start = QPointF(picture->pos()) + grab;
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, drop, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, drop, Qt::LeftButton, Qt::NoButton);
}

// Drags a picture so that its left and top edges land exactly at these twips, released
// over the window's own background.
bool placeByDragging(fillin *window, QLabel *picture, QPoint twips)
{
    // Tries grab points inside the picture, four pixels apart, until one has its drop point on
    // bare window. A drop on another control would be refused, and one on a picture would be
    // counted from that picture. The dragged picture itself also occupies its old place, so points
    // there are passed over.
    for (int y = 1; y < picture->height(); y += 4) {
        for (int x = 1; x < picture->width(); x += 4) {
            // The grab offset is whole pixels and so whole twips, which makes it cancel exactly:
            // for a left edge at 1003 with x = 1, the pointer is released at 1018 twips and 15 are
            // taken off again.
            const QPointF drop = pixels(twips) + QPointF(x, y);
            if (window->rect().contains(drop.toPoint()) && !window->childAt(drop.toPoint())) {
                dragFinely(window, picture, QPointF(x, y), drop);
                // Only the first usable grab point is tried; false means that the picture landed
                // somewhere else.
                return window->placeOf(picture) == twips;
            }
        }
    }
    // No grab point had a free drop point, so nothing was dragged.
    return false;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to supply the
// rows of its namesake. Each test, and each row of one, makes its own CourseFixture before opening
// the window, so no picture or log entry carries over from one to the next.
class FillInTest : public QObject
{
    Q_OBJECT

private slots:
    void opensWithTheTextAndPicturesInPlace();
    void dropOnTheWindowKeepsTheGrabbedPointUnderThePointer_data();
    void dropOnTheWindowKeepsTheGrabbedPointUnderThePointer();
    void pointerBetweenPixelsCountsInWholeTwips_data();
    void pointerBetweenPixelsCountsInWholeTwips();
    void outlineFollowsThePointerUntilTheDrop();
    void dropOnAPictureCountsFromThatPicture();
    void dropOnAnotherControlOrOutsideChangesNothing_data();
    void dropOnAnotherControlOrOutsideChangesNothing();
    void dragEndsOnlyWithItsOwnButton();
    void dragStopsWhenAnotherWindowTakesOver();
    void checkSortsThePictures_data();
    void checkSortsThePictures();
    void quitReturnsToTheMenuAndKeepsThePictures();
};

// Checks the state that the other tests start from: places in twips, pixel positions, pictures
// loaded, blanks filled with 35 hyphens, and nothing played on opening.
void FillInTest::opensWithTheTextAndPicturesInPlace()
{
    CourseFixture course;
    fillin *window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Fill in the blanks with suitable modifier."));
    QCOMPARE(window->palette().color(QPalette::Window), QColor(255, 255, 255));
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(placesOf(window), starts);
    for (const QString &name : starts.keys()) {
        const QLabel *shown = picture(window, name);
        // The place is kept in twips while the widget stands at a whole pixel, so both are
        // checked.
        QCOMPARE(shown->pos(), pixels(starts.value(name)).toPoint());
        QVERIFY(!shown->pixmap().isNull());
    }
    QCOMPARE(window->Label1->text(), Tamil::toUnicode(Tamil::codes("cd c6 a1 de 20 c9 a5 c1 d5")));
    QCOMPARE(window->Label1->font().family(), Fonts::family(Fonts::tamilFace));
    for (const QLineEdit *blank : {window->Text1, window->Text2, window->Text3, window->Text4})
        QCOMPARE(blank->text(), QString(35, u'-'));
    QCOMPARE(controlCutOff(window), QString());
    QVERIFY(course.recorder.log.isEmpty());
}

// The expected place is (drop - grab) * 15. For the left button that is (67 - 7, 133 - 3) = (60,
// 130) pixels, or (900, 1950) twips. In the last row 20 - 50 = -30 pixels gives -450 twips: a
// place may be negative, and the picture is not pushed back inside the window.
void FillInTest::dropOnTheWindowKeepsTheGrabbedPointUnderThePointer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("grab"); // pixels inside the picture
    QTest::addColumn<QPoint>("drop"); // window pixels
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("place"); // twips

    QTest::newRow("left button") << "Picture1" << QPoint(7, 3) << QPoint(67, 133) << Qt::LeftButton
                                 << QPoint(900, 1950);
    QTest::newRow("right button") << "Picture2" << QPoint(10, 10) << QPoint(300, 340)
                                  << Qt::RightButton << QPoint(4350, 4950);
    QTest::newRow("middle button")
        << "Picture3" << QPoint(5, 5) << QPoint(450, 20) << Qt::MiddleButton << QPoint(6675, 225);
    QTest::newRow("partly past the left edge")
        << "Picture4" << QPoint(50, 10) << QPoint(20, 340) << Qt::LeftButton << QPoint(-450, 4950);
}

void FillInTest::dropOnTheWindowKeepsTheGrabbedPointUnderThePointer()
{
    QFETCH(QString, name);
    QFETCH(QPoint, grab);
    QFETCH(QPoint, drop);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, place);
    CourseFixture course;
    fillin *window = openWindow();
    QVERIFY(window);
    QLabel *dragged = picture(window, name);
    // The drop point must be bare window, or the row would be testing a drop on a control or on a
    // picture instead.
    QVERIFY(!window->childAt(drop));
    const QSize size = dragged->size();

    drag(window, dragged, grab, drop, button);

    // Only the dragged picture may differ from its start.
    Places expected = starts;
    expected.insert(name, place);
    QCOMPARE(placesOf(window), expected);
    QCOMPARE(dragged->pos(), QPoint(Twips::toPixels(place.x()), Twips::toPixels(place.y())));
    QCOMPARE(dragged->size(), size);
    QVERIFY(course.recorder.log.isEmpty());
}

// The two points are turned into whole twips before they are subtracted. The second row's y tells
// rounding from cutting off: 150.27 pixels are 2254.05 twips and 1.13 are 16.95, so rounding gives
// 2254 - 17 = 2237, where cutting off would give 2254 - 16 = 2238. Its x comes to 1473 either way.
void FillInTest::pointerBetweenPixelsCountsInWholeTwips_data()
{
    QTest::addColumn<QPointF>("grab"); // pixels inside Picture1
    QTest::addColumn<QPointF>("drop"); // window pixels
    QTest::addColumn<QPoint>("place"); // twips
    QTest::newRow("grabbed at 100, 50 twips, released at 1000, 2000")
        << pixels({100, 50}) << pixels({1000, 2000}) << QPoint(900, 1950);
    // 2.31 pixels are 34.65 twips, taken as 35; 100.52 pixels are 1507.8 twips, as 1508.
    QTest::newRow("rounded to the nearest twip")
        << QPointF(2.31, 1.13) << QPointF(100.52, 150.27) << QPoint(1508 - 35, 2254 - 17);
}

// Uses dragFinely because drag() takes whole pixels and would lose the fractions under test.
void FillInTest::pointerBetweenPixelsCountsInWholeTwips()
{
    QFETCH(QPointF, grab);
    QFETCH(QPointF, drop);
    QFETCH(QPoint, place);
    CourseFixture course;
    fillin *window = openWindow();
    QVERIFY(window);
    QVERIFY(!window->childAt(drop.toPoint()));

    dragFinely(window, window->Picture1, grab, drop);

    QCOMPARE(window->placeOf(window->Picture1), place);
    // The widget still needs a whole pixel: a place of 1473 twips, 98.2 pixels, shows at 98.
    QCOMPARE(window->Picture1->pos(),
             QPoint(Twips::toPixels(place.x()), Twips::toPixels(place.y())));
}

// During a drag only the outline moves; the picture's geometry and its place in twips change at
// the release.
void FillInTest::outlineFollowsThePointerUntilTheDrop()
{
    CourseFixture course;
    fillin *window = openWindow();
    QVERIFY(window);
    auto *outline = window->findChild<QRubberBand *>(QStringLiteral("dragOutline"));
    QVERIFY(outline);
    QVERIFY(!outline->isVisible());
    QWindow *surface = window->windowHandle();
    const QRect startedAt = window->Picture2->geometry();

    // Grabbed away from the corner, so an outline that put its own corner under the pointer would
    // fail the geometry checks below.
    const QPoint pressed = startedAt.topLeft() + QPoint(20, 10);
    QTest::mousePress(surface, Qt::LeftButton, {}, pressed);
    QVERIFY(outline->isVisible());
    QCOMPARE(outline->geometry(), startedAt);

    // Over a label and then the background: the outline goes along, the picture waits.
    for (const QPoint offset : {QPoint(40, -150), QPoint(-30, 60)}) {
        QTest::mouseMove(surface, pressed + offset);
        // The offset counts from the press, not from the previous move, so the second position
        // replaces the first and does not add to it.
        QCOMPARE(outline->geometry(), startedAt.translated(offset));
        QCOMPARE(window->Picture2->geometry(), startedAt);
        QCOMPARE(window->placeOf(window->Picture2), QPoint(2640, 3840));
    }

    QTest::mouseRelease(surface, Qt::LeftButton, {}, pressed + QPoint(-30, 60));
    QVERIFY(!outline->isVisible());
    QCOMPARE(window->Picture2->geometry(), startedAt.translated(-30, 60));
    // 30 pixels left and 60 down are -450 and +900 twips.
    QCOMPARE(window->placeOf(window->Picture2), QPoint(2640 - 450, 3840 + 900));
}

// A drop on a picture is worked out as that picture's place in twips, plus the pointer's offset
// inside it, less the grab offset. The steps build on each other: Picture4 has to be placed before
// Picture3 is dropped on it.
void FillInTest::dropOnAPictureCountsFromThatPicture()
{
    CourseFixture course;
    fillin *window = openWindow();
    QVERIFY(window);

    // Onto a picture at its start: the same as onto the window there.
    drag(window, window->Picture1, QPoint(2, 2), QPoint(200, 310));
    // Pixel (200, 310) is (3000, 4650) twips, and the grab of 2 pixels takes off 30.
    QCOMPARE(window->placeOf(window->Picture1), QPoint(3000 - 30, 4650 - 30));

    // Onto a picture that stands between whole pixels (1003 twips is at pixel 67): the
    // pointer is counted from the picture's own place in twips.
    QVERIFY(placeByDragging(window, window->Picture4, {1003, 4952}));
    QCOMPARE(window->Picture4->pos(), QPoint(67, 330));
    drag(window, window->Picture3, QPoint(2, 2), QPoint(80, 340));
    // Pixel (80, 340) is 13 and 10 pixels inside Picture4, whose widget stands at (67, 330). That
    // gives 1003 + 195 - 30 = 1168 and 4952 + 150 - 30 = 5072. Counting from the window's pixels
    // would give 1170 and 5070, so this comparison tells the two ways apart.
    QCOMPARE(window->placeOf(window->Picture3), QPoint(1003 + 13 * 15 - 30, 4952 + 10 * 15 - 30));

    // Onto itself: it moves as far as the pointer did.
    drag(window, window->Picture2, QPoint(10, 10), QPoint(176 + 30, 256 + 15));
    // Picture2 stands at pixel (176, 256), was grabbed at (10, 10) and let go at (30, 15) inside
    // itself, so it moves 20 and 5 pixels: 300 and 75 twips.
    QCOMPARE(window->placeOf(window->Picture2), QPoint(2640 + 300, 3840 + 75));

    // A picture that is dropped on stays where it was.
    QCOMPARE(window->placeOf(window->Picture4), QPoint(1003, 4952));
    QVERIFY(course.recorder.log.isEmpty());
}

// A row gives either a control's name, with an empty point that the test replaces by the control's
// centre, or no name and a point outside the window.
void FillInTest::dropOnAnotherControlOrOutsideChangesNothing_data()
{
    QTest::addColumn<QString>("target"); // a control's name, or a window pixel
    QTest::addColumn<QPoint>("drop");
    QTest::newRow("a text label") << "Label2" << QPoint();
    QTest::newRow("a blank") << "Text2" << QPoint();
    QTest::newRow("Check") << "Command1" << QPoint();
    QTest::newRow("Quit") << "Command2" << QPoint();
    QTest::newRow("left of the window") << QString() << QPoint(-20, 100);
    QTest::newRow("above the window, on its title bar") << QString() << QPoint(100, -10);
}

void FillInTest::dropOnAnotherControlOrOutsideChangesNothing()
{
    QFETCH(QString, target);
    QFETCH(QPoint, drop);
    CourseFixture course;
    fillin *window = openWindow();
    QVERIFY(window);
    if (!target.isEmpty())
        drop = window->findChild<QWidget *>(target)->geometry().center();

    drag(window, window->Picture1, QPoint(5, 5), drop);

    QCOMPARE(placesOf(window), starts);
    // The start place (240, 3720) divided by 15.
    QCOMPARE(window->Picture1->pos(), QPoint(16, 248));
    // A refused drop must still end the drag and take the outline away.
    QVERIFY(!window->findChild<QRubberBand *>()->isVisible());
    QVERIFY(course.recorder.log.isEmpty());
}

// The button that began the drag is the one that ends it; pressing and releasing another in
// between neither drops the picture nor cancels the drag.
void FillInTest::dragEndsOnlyWithItsOwnButton()
{
    CourseFixture course;
    fillin *window = openWindow();
    QVERIFY(window);
    QWindow *surface = window->windowHandle();
    const QPoint pressed = window->Picture1->pos() + QPoint(3, 3);

    // Right pressed and let go during a left-button drag: the left button still
    // holds the picture, and its release drops it.
    QTest::mousePress(surface, Qt::LeftButton, {}, pressed);
    QTest::mouseMove(surface, pressed + QPoint(100, 70));
    QTest::mousePress(surface, Qt::RightButton, {}, pressed + QPoint(100, 70));
    QTest::mouseRelease(surface, Qt::RightButton, {}, pressed + QPoint(100, 70));
    // The right button's release must not have moved the picture, and the outline must still be
    // showing.
    QCOMPARE(window->placeOf(window->Picture1), starts.value("Picture1"));
    QVERIFY(window->findChild<QRubberBand *>()->isVisible());
    QTest::mouseMove(surface, pressed + QPoint(200, 80));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, pressed + QPoint(200, 80));

    // The pointer went 200 and 80 pixels from the press, which is 3000 and 1200 twips; the grab
    // offset of 3 cancels out.
    QCOMPARE(window->placeOf(window->Picture1), starts.value("Picture1") + QPoint(3000, 1200));
}

// Losing activation cancels the drag, so the release that comes afterwards must not count as a
// drop.
void FillInTest::dragStopsWhenAnotherWindowTakesOver()
{
    CourseFixture course;
    fillin *window = openWindow();
    QVERIFY(window);
    window->activateWindow();
    // The window has to be active first, or activating the menu would take nothing away from it.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWindow *surface = window->windowHandle();
    const QPoint pressed = window->Picture1->pos() + QPoint(3, 3);
    QTest::mousePress(surface, Qt::LeftButton, {}, pressed);
    QTest::mouseMove(surface, pressed + QPoint(100, 70));

    miradole *menu = Windows::existing<miradole>();
    menu->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(menu));
    QVERIFY(!window->findChild<QRubberBand *>()->isVisible());
    // The button comes up only now, over a point that would have been a valid drop.
    QTest::mouseRelease(surface, Qt::LeftButton, {}, pressed + QPoint(100, 70));
    QCOMPARE(window->placeOf(window->Picture1), starts.value("Picture1"));
}

// Each row drags the pictures in `placed`, presses "Check" `checks` times and lists in `after` the
// pictures not at their start. Picture2 needs an entry even when it was not dragged, because
// checking sends it back to a place other than its start.
void FillInTest::checkSortsThePictures_data()
{
    QTest::addColumn<Places>("placed"); // by dragging, before "Check"
    QTest::addColumn<int>("checks");
    QTest::addColumn<Places>("after"); // where pictures end up, where not at their start
    QTest::addColumn<bool>("dinged");

    // Sent back means (2580, 3750), not the start (2640, 3840), so a picture returned by the check
    // can be told from one never touched.
    const QPoint konjamBack(2580, 3750);
    // The snapped-in place has x = 210, left of the 300 to 855 column that counts as near the
    // blank. A second check must therefore recognise this place itself.
    const QPoint konjamIn(210, 1380);
    const auto row = [](const char *name, const Places &placed, const Places &after, bool dinged,
                        int checks = 1) {
        QTest::newRow(name) << placed << checks << after << dinged;
    };

    row("from the start", {}, {{"Picture2", konjamBack}}, true);
    row("konjam near its blank", {{"Picture2", {600, 1500}}}, {{"Picture2", konjamIn}}, false);
    // This row and the next take opposite corners of the box that snaps in, x 300 to 855 and y
    // 1350 to 1680, and show that the bounds are included.
    row("konjam at the low bounds", {{"Picture2", {300, 1350}}}, {{"Picture2", konjamIn}}, false);
    row("konjam at the high bounds", {{"Picture2", {855, 1680}}}, {{"Picture2", konjamIn}}, false);
    row("konjam in the column, below", {{"Picture2", {600, 3000}}}, {{"Picture2", {600, 3000}}},
        false);
    // One twip above the box but inside the column: the picture is left alone, without a sound.
    // Height matters only once x is within the column.
    row("konjam in the column, just above", {{"Picture2", {600, 1349}}},
        {{"Picture2", {600, 1349}}}, false);
    // At 299, and at 856 in the next row, x is one twip outside the column, so the picture goes
    // back with the sound.
    row("konjam just left of the column", {{"Picture2", {299, 1500}}}, {{"Picture2", konjamBack}},
        true);
    row("konjam just right of the column", {{"Picture2", {856, 1500}}}, {{"Picture2", konjamBack}},
        true);
    // Checked twice: the second check finds the picture at (210, 1380) and must neither send it
    // back nor play the sound.
    row("konjam snapped in stays in", {{"Picture2", {600, 1500}}}, {{"Picture2", konjamIn}}, false,
        2);
    // Here x is the snapped-in 210 but y is not 1380, so having the right x alone does not save
    // the picture.
    row("konjam below its blank's place", {{"Picture2", {210, 3000}}}, {{"Picture2", konjamBack}},
        true);

    // The lower pictures, with konjam near its blank so that it stays quiet.
    const auto lower = [](const char *name, QPoint place) {
        // The map is walked in key order, so Picture2 is dragged before Picture3 or Picture4.
        return Places{{"Picture2", {600, 1500}}, {name, place}};
    };
    const auto settled = [&](const char *name, QPoint place) {
        return Places{{"Picture2", konjamIn}, {name, place}};
    };
    // These too differ from the start places, (2640, 4440) and (360, 4440), so a return shows in
    // the comparison.
    const QPoint rombaBack(2475, 4470);
    const QPoint niraiyaBack(255, 4440);
    row("romba on a lower blank", lower("Picture4", {500, 2500}), settled("Picture4", rombaBack),
        false);
    // Picture4 goes back silently from x 0 to 2225 and y 2000 to 4080, bounds included. The rows
    // at 2226, 1999 and 4081 lie one twip outside and leave it where it is.
    row("romba at the low bounds", lower("Picture4", {0, 2000}), settled("Picture4", rombaBack),
        false);
    row("romba at the high bounds", lower("Picture4", {2225, 4080}), settled("Picture4", rombaBack),
        false);
    row("romba right of the blanks", lower("Picture4", {2226, 2500}),
        settled("Picture4", {2226, 2500}), false);
    row("romba above the blanks", lower("Picture4", {500, 1999}), settled("Picture4", {500, 1999}),
        false);
    row("romba below the blanks", lower("Picture4", {500, 4081}), settled("Picture4", {500, 4081}),
        false);
    row("niraiya on a lower blank", lower("Picture3", {500, 2500}),
        settled("Picture3", niraiyaBack), false);
    row("niraiya at the low bounds", lower("Picture3", {0, 2000}), settled("Picture3", niraiyaBack),
        false);
    // Picture3's range has the same x bounds but ends at y = 3080, not 4080. The next row, at y =
    // 3500, therefore leaves it in place where Picture4 would be sent back.
    row("niraiya at the high bounds", lower("Picture3", {2225, 3080}),
        settled("Picture3", niraiyaBack), false);
    row("niraiya on the last blank", lower("Picture3", {500, 3500}),
        settled("Picture3", {500, 3500}), false);
    // Picture1 lies where Picture2 would have snapped in, yet it stays; the sound comes from
    // Picture2, still at its start.
    row("konjcam is never looked at", {{"Picture1", {600, 1500}}},
        {{"Picture1", {600, 1500}}, {"Picture2", konjamBack}}, true);
}

void FillInTest::checkSortsThePictures()
{
    QFETCH(Places, placed);
    QFETCH(int, checks);
    QFETCH(Places, after);
    QFETCH(bool, dinged);
    CourseFixture course;
    fillin *window = openWindow();
    QVERIFY(window);
    // A picture that cannot be put exactly in place fails the row here, with its name, before the
    // check can give a misleading result.
    for (auto it = placed.begin(); it != placed.end(); ++it)
        QVERIFY2(placeByDragging(window, picture(window, it.key()), it.value()),
                 qPrintable(it.key()));
    // What a learner types into a blank plays no part.
    QTest::keyClicks(window->Text2, QStringLiteral("abc"));

    for (int i = 0; i < checks; ++i)
        CourseFixture::click(window->Command1);

    // Begins from the start places and overrides those in `after`, so pictures the row does not
    // mention must not have moved.
    Places expected = starts;
    for (auto it = after.begin(); it != after.end(); ++it)
        expected.insert(it.key(), it.value());
    QCOMPARE(placesOf(window), expected);
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(picture(window, it.key())->pos(),
                 QPoint(Twips::toPixels(it.value().x()), Twips::toPixels(it.value().y())));
    // The whole log is compared, so a second sound or a different one fails as well.
    QCOMPARE(course.recorder.log, dinged ? QStringList{ding} : QStringList());
}

// Quitting hides the window and does not destroy it; opening it again from the menu shows the same
// object with its pictures where they were left.
void FillInTest::quitReturnsToTheMenuAndKeepsThePictures()
{
    CourseFixture course;
    fillin *window = openWindow();
    QVERIFY(window);
    drag(window, window->Picture1, QPoint(2, 2), QPoint(200, 20));
    const QPoint moved = window->placeOf(window->Picture1);
    // Without a real move the comparison after reopening would prove nothing.
    QVERIFY(moved != starts.value("Picture1"));

    CourseFixture::click(window->Command2);
    QVERIFY(!window->isVisible());
    QVERIFY(Windows::existing<miradole>()->isVisible());

    QCOMPARE(openWindow(), window);
    QCOMPARE(window->placeOf(window->Picture1), moved);
    QVERIFY(course.recorder.log.isEmpty());
}

// Supplies main() with a QApplication. The .moc include below is needed because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(FillInTest)
#include "tst_fillin.moc"
