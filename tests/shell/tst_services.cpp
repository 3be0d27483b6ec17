// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The services every window relies on: read-only boxes, messages, pictures and
// their failure, waiting playback, and the lifecycle of windows.
#include "course/about.h"
#include "course/course.h"
#include "reliability/stderrcapture.h"
#include "shell/controls.h"
#include "shell/messages.h"
#include "shell/pictures.h"
#include "shell/services.h"
#include "shell/sounds.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>

class ServicesTest : public QObject
{
    Q_OBJECT

private slots:
    void readOnlyBoxKeepsItsText();
    void messagesAreRecordedInOrder();
    void picturesLoadFromTheFolder();
    void teachersPictureComesFirst_data();
    void teachersPictureComesFirst();
    void brokenPictureEndsTheProgram_data();
    void brokenPictureEndsTheProgram();
    void brokenPictureEndsTheEventLoop();
    void emptyPictureClears();
    void waitingPlaybackNeverHangs();
    void windowIsCreatedOnceAndDiscardedWhenClosed();
};

void ServicesTest::readOnlyBoxKeepsItsText()
{
    QPlainTextEdit box;
    MakeReadOnly(&box);
    box.setPlainText(QStringLiteral("set by the window"));
    box.show();
    box.setFocus();

    QTest::keyClicks(&box, QStringLiteral("typed"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Delete);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.toPlainText(), QStringLiteral("set by the window"));

    // Selecting and copying still work.
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("set by the window"));
}

void ServicesTest::messagesAreRecordedInOrder()
{
    CourseFixture course;
    QStringList seenWhileOpen;
    course.recorder.onMessage = [&](const QString &text) { seenWhileOpen << text; };
    PlaySoundCommand(QStringLiteral("Play c:\\tamildir\\cabash.wav"));
    ShowMessage(QStringLiteral("first"));
    PlayWaveAndWait(QStringLiteral("c:\\tamildir\\naan.wav"));
    ShowMessage(QStringLiteral("second"));

    QCOMPARE(course.recorder.log,
             QStringList({"play: Play c:\\tamildir\\cabash.wav", "message: first",
                          "wait: c:\\tamildir\\naan.wav", "message: second"}));
    QCOMPARE(seenWhileOpen, QStringList({"first", "second"}));
}

void ServicesTest::picturesLoadFromTheFolder()
{
    CourseFixture course;
    QCOMPARE(LoadContentPicture(QStringLiteral("c:\\tamildir\\romba.bmp")).size(), QSize(89, 33));
    QVERIFY(!LoadContentIcon(QStringLiteral("c:\\tamildir\\tamil.ico")).isNull());
    QVERIFY(course.recorder.fatalErrors.isEmpty());
}

void ServicesTest::teachersPictureComesFirst_data()
{
    // The teacher's romba.bmp: its bytes, empty for a good one, or "pipe" for a named
    // pipe, "sparse" for a file of a gigabyte with nothing in it.
    QTest::addColumn<QByteArray>("teachers");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<int>("reports");
    QTest::newRow("the teacher's") << QByteArray() << QSize(20, 10) << 0;
    QTest::newRow("damaged") << QByteArray("BM\x10") << QSize(89, 33) << 1;
    QTest::newRow("not a picture") << QByteArray("a teacher's notes\n") << QSize(89, 33) << 1;
    QTest::newRow("named pipe") << QByteArray("pipe") << QSize(89, 33) << 1;
    QTest::newRow("a gigabyte, sparse") << QByteArray("sparse") << QSize(89, 33) << 1;
}

// A teacher's picture is shown in place of the installed one; one that cannot be
// read gives way to the installed picture instead of ending the program, and is
// said once however often it is wanted.
void ServicesTest::teachersPictureComesFirst()
{
    QFETCH(QByteArray, teachers);
    QFETCH(QSize, shown);
    QFETCH(int, reports);
    CourseFixture course;
    QVERIFY(QDir().mkpath(course.teacherPath({})));
    const QString teachersFile = course.teacherPath(QStringLiteral("romba.bmp"));
    if (teachers.isEmpty()) {
        QImage mine(20, 10, QImage::Format_RGB32);
        mine.fill(Qt::red);
        QVERIFY(mine.save(teachersFile, "BMP"));
    } else if (teachers == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(teachersFile).constData(), 0600), 0);
    } else if (teachers == "sparse") {
        QVERIFY(QFile(teachersFile).open(QIODevice::WriteOnly));
        QVERIFY(QFile::resize(teachersFile, qint64(1) << 30));
    } else {
        QFile mine(course.teacherPath(QStringLiteral("romba.bmp")));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write(teachers);
    }
    StderrCapture capture;
    for (int time = 0; time < 3; ++time) {
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(LoadContentPicture(QStringLiteral("c:\\tamildir\\romba.bmp")).size(), shown);
        QVERIFY(clock.elapsed() < 500);
    }
    QCOMPARE(capture.finish().size(), reports);
    QVERIFY(course.recorder.fatalErrors.isEmpty());
}

namespace {

QByteArray bitmapBytes(const QImage &picture)
{
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bitmap;
}

// The course's own services, in force over the fixture's recorder.
class CourseServices : public Services
{
public:
    CourseServices() { install(); }
};

} // namespace

void ServicesTest::brokenPictureEndsTheProgram_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: the file is removed

    QImage picture(329, 353, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QByteArray bitmap = bitmapBytes(picture);
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("garbage") << QByteArray("BM this is not a bitmap");
    QTest::newRow("cut in half") << bitmap.left(bitmap.size() / 2);
}

void ServicesTest::brokenPictureEndsTheProgram()
{
    QFETCH(QByteArray, bytes);
    CourseFixture course;
    const QString path = QStringLiteral("c:\\tamildir\\dog2.bmp");
    course.removeContentFile(QStringLiteral("dog2.bmp"));
    if (!bytes.isEmpty())
        course.writeContentFile(QStringLiteral("dog2.bmp"), bytes);

    QVERIFY(LoadContentPicture(path).isNull());
    QCOMPARE(course.recorder.fatalErrors, QStringList{path});
    QCOMPARE(course.recorder.exitStatus, std::optional<int>(EXIT_FAILURE));
}

void ServicesTest::brokenPictureEndsTheEventLoop()
{
    // The course's own services end the course by returning from its event loop
    // with a failure, closing every window, and not by ending the process: the
    // loop may not even run yet when the first window's picture fails.
    CourseFixture course;
    Course::show<Form2>();
    course.removeContentFile(QStringLiteral("dog2.bmp"));
    CourseServices services;
    QVERIFY(LoadContentPicture(QStringLiteral("c:\\tamildir\\dog2.bmp")).isNull());
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), EXIT_FAILURE);
    QVERIFY(!Windows::existing<Form2>());
}

void ServicesTest::emptyPictureClears()
{
    CourseFixture course;
    QVERIFY(LoadContentPicture().isNull());
    QVERIFY(LoadContentIcon().isNull());
    QVERIFY(course.recorder.fatalErrors.isEmpty());
}

void ServicesTest::waitingPlaybackNeverHangs()
{
    // Without a recorder the real interpreter runs: a missing file, and a good
    // file on a machine that may have no audio device, both return promptly.
    CourseFixture course;
    writeToneWave(course.contentPath(QStringLiteral("tone.wav")), 300);
    MediaRecorder *recorder = MediaRecorder::active();
    QVERIFY(recorder);
    recorder->passSoundsThrough = true;

    QElapsedTimer clock;
    clock.start();
    PlayWaveAndWait(QStringLiteral("c:\\tamildir\\missing.wav"));
    QVERIFY(clock.elapsed() < 1000);
    PlayWaveAndWait(QStringLiteral("c:\\tamildir\\tone.wav"));
    QVERIFY(clock.elapsed() < 3000);
}

void ServicesTest::windowIsCreatedOnceAndDiscardedWhenClosed()
{
    CourseFixture course;
    QPointer<Form2> first = Course::show<Form2>();
    QVERIFY(first->isVisible());
    QCOMPARE(Course::show<Form2>(), first.data());

    first->hide();
    QCOMPARE(Course::show<Form2>(), first.data());

    first->close();
    CourseFixture::settle();
    QVERIFY(first.isNull());
    QVERIFY(!Windows::existing<Form2>());
    QPointer<Form2> second = Course::show<Form2>();
    QVERIFY(second);
    QVERIFY(second->isVisible());
}

QTEST_MAIN(ServicesTest)
#include "tst_services.moc"
