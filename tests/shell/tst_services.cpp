// The services every window relies on: read-only boxes, messages, pictures and
// their failure, waiting playback, and the lifecycle of windows.
#include "shell/about.h"
#include "shell/media.h"
#include "shell/windows.h"
#include "support/coursefixture.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QtEndian>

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
    void pictureReadAheadIsTakenOnce();
    void iconIsKeptUntilItsFileChanges();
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
    QTest::addColumn<QByteArray>("teachers"); // the teacher's romba.bmp; empty for a good one
    QTest::addColumn<QSize>("shown");
    QTest::newRow("the teacher's") << QByteArray() << QSize(20, 10);
    QTest::newRow("damaged") << QByteArray("BM\x10") << QSize(89, 33);
    QTest::newRow("not a picture") << QByteArray("a teacher's notes\n") << QSize(89, 33);
}

// A teacher's picture is shown in place of the installed one; one that cannot be
// read gives way to the installed picture instead of ending the program.
void ServicesTest::teachersPictureComesFirst()
{
    QFETCH(QByteArray, teachers);
    QFETCH(QSize, shown);
    CourseFixture course;
    QVERIFY(QDir().mkpath(course.teacherPath({})));
    if (teachers.isEmpty()) {
        QImage mine(20, 10, QImage::Format_RGB32);
        mine.fill(Qt::red);
        QVERIFY(mine.save(course.teacherPath(QStringLiteral("romba.bmp")), "BMP"));
    } else {
        QFile mine(course.teacherPath(QStringLiteral("romba.bmp")));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write(teachers);
    }
    QCOMPARE(LoadContentPicture(QStringLiteral("c:\\tamildir\\romba.bmp")).size(), shown);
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

// Puts other bytes in a content file with its size and modification time kept, so
// that without reading it the file looks unchanged.
void rewriteUnnoticed(CourseFixture &course, const QString &fileName, const QByteArray &bytes)
{
    const QString file = course.contentPath(fileName);
    const QDateTime modified = QFileInfo(file).lastModified();
    QCOMPARE(bytes.size(), QFileInfo(file).size());
    course.writeContentFile(fileName, bytes);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadWrite));
    QVERIFY(written.setFileTime(modified, QFileDevice::FileModificationTime));
}

// When a picture is read ahead of its load, if at all.
enum class ReadAhead { Never, WhileGood, WhileBroken };

} // namespace

void ServicesTest::brokenPictureEndsTheProgram_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: the file is removed
    QTest::addColumn<ReadAhead>("readAhead");

    QImage picture(329, 353, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QByteArray bitmap = bitmapBytes(picture);
    const std::pair<const char *, QByteArray> faults[] = {
        {"missing", QByteArray()},
        {"garbage", QByteArray("BM this is not a bitmap")},
        {"cut in half", bitmap.left(bitmap.size() / 2)}};
    const std::pair<const char *, ReadAhead> readings[] = {
        {"", ReadAhead::Never},
        {", read ahead before it broke", ReadAhead::WhileGood},
        {", read ahead when broken", ReadAhead::WhileBroken}};
    for (const auto &[fault, bytes] : faults) {
        for (const auto &[reading, readAhead] : readings)
            QTest::addRow("%s%s", fault, reading) << bytes << readAhead;
    }
}

void ServicesTest::brokenPictureEndsTheProgram()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ReadAhead, readAhead);
    CourseFixture course;
    const QString path = QStringLiteral("c:\\tamildir\\dog2.bmp");
    if (readAhead == ReadAhead::WhileGood)
        ReadContentPictureAhead(path);
    course.removeContentFile(QStringLiteral("dog2.bmp"));
    if (!bytes.isEmpty())
        course.writeContentFile(QStringLiteral("dog2.bmp"), bytes);
    if (readAhead == ReadAhead::WhileBroken)
        ReadContentPictureAhead(path);
    // Reading ahead is quiet: the load reports the fault, as if nothing had been read.
    QVERIFY(course.recorder.fatalErrors.isEmpty());

    QVERIFY(LoadContentPicture(path).isNull());
    QCOMPARE(course.recorder.fatalErrors, QStringList{path});
    QCOMPARE(course.recorder.exitStatus, std::optional<int>(EXIT_FAILURE));
}

void ServicesTest::pictureReadAheadIsTakenOnce()
{
    CourseFixture course;
    const QString path = QStringLiteral("c:\\tamildir\\romba.bmp");
    const QString file = course.contentPath(QStringLiteral("romba.bmp"));
    const QImage designed(file);
    ReadContentPictureAhead(path);

    // A file put back unchanged in size and time counts as the same file: the load
    // takes the picture as it was read ahead...
    QImage other(designed.size(), QImage::Format_RGB32);
    other.fill(Qt::red);
    rewriteUnnoticed(course, QStringLiteral("romba.bmp"), bitmapBytes(other));
    QCOMPARE(LoadContentPicture(path).toImage(), designed.convertToFormat(QImage::Format_RGB32));
    // ...and only once: the next load reads the file.
    QCOMPARE(LoadContentPicture(path).toImage(), other);
    QVERIFY(course.recorder.fatalErrors.isEmpty());
}

void ServicesTest::iconIsKeptUntilItsFileChanges()
{
    CourseFixture course;
    const QString path = QStringLiteral("c:\\tamildir\\tamil.ico");
    const QString fileName = QStringLiteral("tamil.ico");
    QFile file(course.contentPath(fileName));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray designed = file.readAll();
    file.close();
    const auto firstImageShown = [&] {
        return LoadContentIcon(path).pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage shown = firstImageShown();

    // Every window shows the icon: once read, a file that looks unchanged is not
    // read again (here its first image, 16 pixels square, is painted over)...
    QByteArray painted = designed;
    const int firstImage = qFromLittleEndian<quint32>(designed.constData() + 18) + 40;
    for (int byte = firstImage; byte < firstImage + 16 * 16 * 4; ++byte)
        painted[byte] = char(0x80);
    rewriteUnnoticed(course, fileName, painted);
    QCOMPARE(firstImageShown(), shown);

    // ...but a changed one is, and a broken one ends the program as ever.
    course.writeContentFile(fileName, designed.left(designed.size() / 2));
    QVERIFY(course.recorder.fatalErrors.isEmpty());
    QVERIFY(LoadContentIcon(path).isNull());
    QCOMPARE(course.recorder.fatalErrors, QStringList{path});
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
    QPointer<Form2> first = Windows::show<Form2>();
    QVERIFY(first->isVisible());
    QCOMPARE(Windows::show<Form2>(), first.data());

    first->hide();
    QCOMPARE(Windows::show<Form2>(), first.data());

    first->close();
    CourseFixture::settle();
    QVERIFY(first.isNull());
    QVERIFY(!Windows::existing<Form2>());
    QPointer<Form2> second = Windows::show<Form2>();
    QVERIFY(second);
    QVERIFY(second->isVisible());
}

QTEST_MAIN(ServicesTest)
#include "tst_services.moc"
