// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture story window, opened from the reading window as a learner does:
// its pictures in story order, the bark, the offer to watch again, and "OK".
#include "advanced/dogfrm.h"
#include "advanced/story1.h"
#include "course/course.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

const QString bark = QStringLiteral("play: Play c:\\tamildir\\bark.wav");
const QString watchAgain =
    QStringLiteral("message: Didn't get the story yet? Want to Watch again!");

// Each picture file gets a colour of its own, so the test can tell which one is on show.
const std::pair<const char *, QRgb> pictureColours[] = {
    {"dog1", qRgb(255, 0, 0)},
    {"dog2", qRgb(0, 255, 0)},
    {"dog3", qRgb(0, 0, 255)},
    {"dog4", qRgb(255, 255, 0)},
};

// Must run before the window opens, so that the pictures it loads are these. BMP keeps the solid
// colours exact, which pictureOnShow() relies on when it compares a pixel for equality.
void paintPictures(CourseFixture &course)
{
    for (const auto &[name, colour] : pictureColours) {
        QImage image(329, 353, QImage::Format_RGB32);
        image.fill(colour);
        image.save(course.contentPath(QLatin1String(name) + QStringLiteral(".bmp")), "BMP");
    }
}

// One corner pixel is enough, since a picture has a single colour. "none" means the label holds no
// picture, and "unknown" a colour outside the table; the null test comes first because a null
// image has no pixel to read.
QString pictureOnShow(const Form1 *window)
{
    const QImage image = window->Picture1->pixmap().toImage();
    if (image.isNull())
        return QStringLiteral("none");
    for (const auto &[name, colour] : pictureColours) {
        if (image.pixel(0, 0) == colour)
            return QLatin1String(name);
    }
    return QStringLiteral("unknown");
}

// Goes through the reading window's own button. While a picture window still exists, visible or
// hidden, a further call is expected to return that same one.
Form1 *openFromTheStory()
{
    storyfrm *story = Course::show<storyfrm>();
    CourseFixture::click(story->Command9);
    return Windows::existing<Form1>();
}

void clickThen(Form1 *window, int times)
{
    for (int i = 0; i < times; ++i)
        CourseFixture::click(window->Command2);
}

} // namespace

// The tests follow one cycle of "Then" clicks. The window opens at step 0 with dog1; the clicks
// lead to dog1, dog2, dog4 with the bark, and dog3, at steps 1 to 4. The next click makes the
// offer and returns to step 1.
class PictureStoryTest : public QObject
{
    Q_OBJECT

private slots:
    void opensAtItsStoredPlaceWithTheFirstPicture();
    void thenShowsTheStoryInOrder_data();
    void thenShowsTheStoryInOrder();
    void theLastPictureStaysWhileTheOfferIsOpen();
    void okRewindsAndHides();
    void showingItAgainWhileOnScreenKeepsItsPlace();
    void closingFromTheTitleBarDiscardsIt();
    void aMissingPictureStopsTheCourse();
};

void PictureStoryTest::opensAtItsStoredPlaceWithTheFirstPicture()
{
    CourseFixture course;
    paintPictures(course);
    Form1 *pictures = openFromTheStory();
    QVERIFY(pictures && pictures->isVisible());
    QCOMPARE(pictures->windowTitle(), QStringLiteral("Another dog!"));
    // frameGeometry() takes in the title bar and border, so the stored place is that of the whole
    // window and not of its contents.
    QCOMPARE(pictures->frameGeometry().topLeft(), QPoint(70, 59));
    QVERIFY(!pictures->windowIcon().isNull());
    QCOMPARE(pictureOnShow(pictures), QStringLiteral("dog1"));
    QCOMPARE(pictures->step(), 0);
    QCOMPARE(controlCutOff(pictures), QString());
    QVERIFY(course.recorder.log.isEmpty());
}

void PictureStoryTest::thenShowsTheStoryInOrder_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("step");
    // The first click shows the first picture again, so nothing seems to change.
    QTest::newRow("1") << 1 << "dog1" << QStringList{} << 1;
    QTest::newRow("2") << 2 << "dog2" << QStringList{} << 2;
    // The file numbers are not the story order: dog4 comes third and dog3 fourth.
    QTest::newRow("3: the bark") << 3 << "dog4" << QStringList{bark} << 3;
    QTest::newRow("4") << 4 << "dog3" << QStringList{bark} << 4;
    // The fifth click returns to step 1 and not to 0, so from here the cycle is four clicks long:
    // the bark comes at clicks 3 and 7, the offer at clicks 5 and 9.
    QTest::newRow("5: watch again") << 5 << "dog1" << QStringList{bark, watchAgain} << 1;
    QTest::newRow("6") << 6 << "dog2" << QStringList{bark, watchAgain} << 2;
    QTest::newRow("7: the bark again") << 7 << "dog4" << QStringList{bark, watchAgain, bark} << 3;
    QTest::newRow("9: watch again, again")
        << 9 << "dog1" << QStringList{bark, watchAgain, bark, watchAgain} << 1;
}

void PictureStoryTest::thenShowsTheStoryInOrder()
{
    QFETCH(int, clicks);
    QFETCH(QString, picture);
    QFETCH(QStringList, log);
    QFETCH(int, step);
    CourseFixture course;
    paintPictures(course);
    Form1 *pictures = openFromTheStory();
    clickThen(pictures, clicks);
    QCOMPARE(pictureOnShow(pictures), picture);
    QCOMPARE(course.recorder.log, log);
    QCOMPARE(pictures->step(), step);
    QVERIFY(pictures->isVisible());
}

void PictureStoryTest::theLastPictureStaysWhileTheOfferIsOpen()
{
    CourseFixture course;
    paintPictures(course);
    Form1 *pictures = openFromTheStory();
    clickThen(pictures, 4);
    QString shownDuringMessage;
    // The picture has to be read while the message is up. Once the click is over, dog1 is back and
    // the moment before can no longer be seen. Were no message to come, the string would stay
    // empty and the comparison below would fail.
    course.recorder.onMessage = [&](const QString &) {
        shownDuringMessage = pictureOnShow(pictures);
    };
    clickThen(pictures, 1);
    QCOMPARE(shownDuringMessage, QStringLiteral("dog3"));
    QCOMPARE(pictureOnShow(pictures), QStringLiteral("dog1"));
}

void PictureStoryTest::okRewindsAndHides()
{
    CourseFixture course;
    paintPictures(course);
    Form1 *pictures = openFromTheStory();
    // Two clicks are the least that make rewinding visible: after one, dog1 is on show anyway.
    clickThen(pictures, 2);
    CourseFixture::click(pictures->Command1);
    QVERIFY(!pictures->isVisible());
    QCOMPARE(pictures->step(), 0);
    QCOMPARE(pictureOnShow(pictures), QStringLiteral("dog1"));

    QCOMPARE(openFromTheStory(), pictures);
    QVERIFY(pictures->isVisible());
    // The first click shows dog1 again and the second dog2, which proves that the window went back
    // to step 0 and not to step 1. The third click, with its bark, is not reached, so the log
    // stays empty.
    clickThen(pictures, 1);
    QCOMPARE(pictureOnShow(pictures), QStringLiteral("dog1"));
    clickThen(pictures, 1);
    QCOMPARE(pictureOnShow(pictures), QStringLiteral("dog2"));
    QVERIFY(course.recorder.log.isEmpty());
}

void PictureStoryTest::showingItAgainWhileOnScreenKeepsItsPlace()
{
    CourseFixture course;
    paintPictures(course);
    Form1 *pictures = openFromTheStory();
    clickThen(pictures, 3);
    // Opening it a second time without "OK" in between must not rewind: step 3 and its picture
    // stay.
    QCOMPARE(openFromTheStory(), pictures);
    QCOMPARE(pictures->step(), 3);
    QCOMPARE(pictureOnShow(pictures), QStringLiteral("dog4"));
}

void PictureStoryTest::closingFromTheTitleBarDiscardsIt()
{
    CourseFixture course;
    paintPictures(course);
    // A QPointer turns null when its object is destroyed, so the test can ask whether the window
    // is gone without touching freed memory.
    QPointer<Form1> pictures = openFromTheStory();
    clickThen(pictures, 3);
    pictures->close();
    CourseFixture::settle();
    QVERIFY(pictures.isNull());

    Form1 *again = openFromTheStory();
    QVERIFY(again && again->isVisible());
    // The discarded window stood at step 3, so step 0 shows that this one was made anew.
    QCOMPARE(again->step(), 0);
    QCOMPARE(pictureOnShow(again), QStringLiteral("dog1"));
    QVERIFY(Windows::existing<storyfrm>()->isVisible());
}

void PictureStoryTest::aMissingPictureStopsTheCourse()
{
    CourseFixture course;
    course.removeContentFile(QStringLiteral("dog4.bmp"));
    Form1 *pictures = openFromTheStory();
    // The first two clicks need dog1 and dog2 and must raise no error. The missing file counts at
    // the third click, when its turn comes.
    clickThen(pictures, 2);
    QVERIFY(course.recorder.fatalErrors.isEmpty());
    clickThen(pictures, 1);
    QCOMPARE(course.recorder.fatalErrors, QStringList{"c:\\tamildir\\dog4.bmp"});
    // exitStatus is an optional, so the comparison also fails when the course was not stopped at
    // all.
    QCOMPARE(course.recorder.exitStatus, std::optional<int>(EXIT_FAILURE));
}

QTEST_MAIN(PictureStoryTest)
#include "tst_dogfrm.moc"
