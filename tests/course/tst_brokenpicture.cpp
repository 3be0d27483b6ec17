// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A picture the course cannot do without, missing or broken, on a desktop where the
// learner sees and answers the message: the course says once which file it is, and
// ends with a failure once OK is pressed. Nothing touches a window after that, even
// while the message's own event loop deletes the windows that were closed.
#include "course/course.h"
#include "shell/services.h"
#include "support/coursefixture.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// The course's own services, in force over the fixture's recorder: real messages
// and a real end of the course.
class RealServices : public Services
{
public:
    RealServices() { install(); }
};

QWidget *shown(const char *name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QLatin1String(name))
            return window;
    }
    return nullptr;
}

void choose(const char *command)
{
    QWidget *menu = shown("miradole");
    QVERIFY(menu);
    CourseFixture::choose(menu->findChild<QAction *>(QLatin1String(command)));
}

void goOnFromTheTitle()
{
    QWidget *title = shown("Form2");
    QVERIFY(title);
    CourseFixture::click(title->findChild<QPushButton *>(QStringLiteral("Command1")));
}

} // namespace

using Steps = std::function<void(CourseFixture &)>;
Q_DECLARE_METATYPE(Steps)

class BrokenPictureTest : public QObject
{
    Q_OBJECT

private slots:
    void courseSaysOnceAndEnds_data();
    void courseSaysOnceAndEnds();
};

void BrokenPictureTest::courseSaysOnceAndEnds_data()
{
    // What the learner does from the start, with the file broken on the way; the
    // file the message names.
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("file");
    const QByteArray garbage(44, '\x5a');
    QTest::newRow("the icon missing, at the start") << Steps([](CourseFixture &course) {
        course.removeContentFile("tamil.ico");
        Course::start();
    }) << "tamil.ico";
    QTest::newRow("the icon garbled, at the start") << Steps([garbage](CourseFixture &course) {
        course.writeContentFile("tamil.ico", garbage);
        Course::start();
    }) << "tamil.ico";
    QTest::newRow("the main menu's picture, on Continue")
        << Steps([garbage](CourseFixture &course) {
               course.writeContentFile("thamizh.bmp", garbage);
               Course::start();
               goOnFromTheTitle();
           })
        << "thamizh.bmp";
    // A chart gives the main menu the icon again before its own load.
    QTest::newRow("the icon, as a chart opens") << Steps([garbage](CourseFixture &course) {
        Course::start();
        goOnFromTheTitle();
        course.writeContentFile("tamil.ico", garbage);
        choose("sayvowel");
    }) << "tamil.ico";
    QTest::newRow("an exercise's picture") << Steps([](CourseFixture &course) {
        course.removeContentFile("konjcam.bmp");
        Course::start();
        goOnFromTheTitle();
        choose("Adjectives");
    }) << "konjcam.bmp";
}

void BrokenPictureTest::courseSaysOnceAndEnds()
{
    QFETCH(Steps, steps);
    QFETCH(QString, file);
    CourseFixture course;
    RealServices services;

    // The learner reads each message and presses OK.
    QStringList messages;
    QTimer learner;
    connect(&learner, &QTimer::timeout, this, [&messages] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            messages << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    learner.start(20);

    steps(course);
    // As the program does: the course's end ends this loop with the course's status.
    QTimer::singleShot(30000, [] { QCoreApplication::exit(-1); });
    const int status = QApplication::exec();
    CourseFixture::settle();

    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(file), qPrintable(messages[0]));
    QCOMPARE(status, EXIT_FAILURE);
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
}

QTEST_MAIN(BrokenPictureTest)
#include "tst_brokenpicture.moc"
