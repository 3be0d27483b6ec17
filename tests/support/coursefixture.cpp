// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "coursefixture.h"

#include "advanced/story1.h"
#include "beginning/combinedletterchart.h"
#include "beginning/vowtest.h"
#include "course/about.h"
#include "course/course.h"
#include "course/miradole.h"
#include "shell/appearance.h"
#include "shell/content.h"
#include "shell/fonts.h"
#include "shell/mediacommand.h"
#include "shell/progress.h"
#include "shell/windows.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <sndfile.h>
#include <vector>

namespace {

// Every picture the course loads, at the size of the box that shows it.
const struct
{
    const char *name;
    int width;
    int height;
} pictures[] = {
    {"thamizh.bmp", 249, 161}, {"konjcam.bmp", 113, 33}, {"konjam2.bmp", 145, 33},
    {"niraiya.bmp", 105, 33},  {"romba.bmp", 89, 33},    {"dog1.bmp", 329, 353},
    {"dog2.bmp", 329, 353},    {"dog3.bmp", 329, 353},   {"dog4.bmp", 329, 353},
};

// The fill is needed: a new QImage of a given size holds whatever its memory held before.
QImage sample(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

CourseFixture::CourseFixture()
{
    // Fonts and appearance belong to the whole process, so the first fixture installs them and
    // later ones find them in place.
    static bool fontsInstalled = false;
    if (!fontsInstalled) {
        Fonts::install();
        Appearance::install();
        fontsInstalled = true;
    }
    // The learner's progress goes to a test folder, never to the tester's own,
    // and each fixture begins with none.
    QStandardPaths::setTestModeEnabled(true);
    // QTemporaryDir gives each scratch folder a name of its own, and the progress folder borrows
    // that name, so two fixtures alive at once, even in two processes, do not share progress. Test
    // mode has to be on before writableLocation() is asked, or it would name the real data folder.
    const QString dir = scratch.path();
    progressFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                     QStringLiteral("/miradole/") + QFileInfo(dir).fileName();
    Progress::setFolderForTesting(progressFolder);
    for (const auto &picture : pictures)
        sample(picture.width, picture.height, Qt::darkCyan).save(dir + '/' + picture.name, "BMP");
    QImageWriter icon(dir + QStringLiteral("/tamil.ico"), "ico");
    icon.write(sample(32, 32, Qt::red));
    Content::setRootForTesting(dir);
    // No teacher's recordings unless a test puts them there.
    Content::setTeacherRootForTesting(teachers.filePath(QStringLiteral("content")));
}

CourseFixture::~CourseFixture()
{
    // The windows go first, while the folders they read from still stand and the recorder is still
    // in force: the members are destroyed only after this body, the recorder last.
    Windows::closeAll();
    settle();
    Progress::setFolderForTesting({});
    // This folder lies outside the two temporary ones, which remove themselves, so it has to be
    // removed here, once Progress has been turned away from it.
    QDir(progressFolder).removeRecursively();
    Content::setRootForTesting({});
    Content::setTeacherRootForTesting({});
}

QString CourseFixture::contentPath(const QString &fileName) const
{
    return scratch.filePath(fileName);
}

QString CourseFixture::teacherPath(const QString &fileName) const
{
    return teachers.filePath(QStringLiteral("content/") + fileName);
}

void CourseFixture::removeContentFile(const QString &fileName)
{
    QFile::remove(contentPath(fileName));
}

void CourseFixture::writeContentFile(const QString &fileName, const QByteArray &bytes)
{
    // Truncating replaces the old file whole, so shorter bytes leave no tail of a longer picture
    // behind them.
    QFile file(contentPath(fileName));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void CourseFixture::click(QWidget *control)
{
    // The position is in the control's own coordinates, so it comes from rect(), which starts at
    // 0,0, and not from geometry(), which is relative to the parent.
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

void CourseFixture::choose(QAction *action)
{
    action->trigger();
}

void CourseFixture::openEveryExercise()
{
    auto *menu = Course::show<miradole>();
    // The commands are found by object name at any depth below the menu's window. Each name here
    // must match an action, as choose() uses the result unchecked.
    for (const char *command : {"sayvowel", "tes", "consonant", "ctest", "combined", "makes",
                                "Adjectives", "read", "discourse", "progress", "review"})
        choose(menu->findChild<QAction *>(QLatin1String(command)));
    // These clicks come after the loop because existing() looks up windows that the menu commands
    // have to open first.
    click(Windows::existing<storyfrm>()->Command9);
    auto *combined = Windows::existing<CombinedLetterChart>();
    click(combined->seriesButton);
    click(combined->drillButton);
    waitForStore();
}

void CourseFixture::confuseTwoLetters()
{
    choose(Course::show<miradole>()->tes);
    Form5 *test = Windows::existing<Form5>();
    // One pass for each question. By vowelOrder() the first letter asked is ai, shown on Label10,
    // and the second is aa, on Label3: the first pass clicks Label3 wrongly and then Label10
    // rightly, the second the other way round. A change in that order has to be followed here.
    for (const char *answers : {"Label3 Label10", "Label10 Label3"}) {
        click(test->Command1);
        for (const QString &label : QString::fromLatin1(answers).split(u' '))
            click(test->findChild<QWidget *>(label));
    }
}

QList<QWidget *> CourseFixture::showEveryWindow()
{
    QList<QWidget *> windows{Course::show<Form2>(), Course::show<miradole>()};
    // This comes before the exercises are opened, so that the progress window and the review find
    // the confused pair already there.
    confuseTwoLetters();
    openEveryExercise();
    // Qt gives the top-level widgets in no promised order, so only the first two places of the
    // list are fixed. Those two windows have no entry in exerciseWindowNames() and are not added
    // twice.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && exerciseWindowNames().contains(window->objectName()))
            windows << window;
    }
    return windows;
}

void CourseFixture::settle()
{
    // Files are read on threads of their own, and what they hold (or why not) comes back as events.
    if (!QTest::qWaitFor([] { return !MediaCommand::reading(); }, 2000))
        qWarning("a sound's file is still being read");
    // Deferred deletions are sent by name because processEvents(), called outside the event loop
    // that posted them, may leave them waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void CourseFixture::waitForStore()
{
    // Each answer is handed over as an event to the application; one may ask again,
    // as the progress window does once its progress is forgotten.
    while (Progress::asking()) {
        // Both steps are needed in each round: flush() lets the store finish its answers, and the
        // next line delivers them. Only queued calls to the application object are sent, so other
        // posted events stay in the queue.
        Progress::flush();
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    }
}

// Sorted by character code, capitals before small letters: SeriesView comes before discrs. A list
// to be compared with this one needs the same sorting.
const QStringList &exerciseWindowNames()
{
    static const QStringList names = {QStringLiteral("CombinedLetterChart"),
                                      QStringLiteral("Form1"),
                                      QStringLiteral("Form3"),
                                      QStringLiteral("Form4"),
                                      QStringLiteral("Form5"),
                                      QStringLiteral("Form6"),
                                      QStringLiteral("ProgressWindow"),
                                      QStringLiteral("ReviewDrill"),
                                      QStringLiteral("SeriesDrill"),
                                      QStringLiteral("SeriesView"),
                                      QStringLiteral("discrs"),
                                      QStringLiteral("fillin"),
                                      QStringLiteral("mks"),
                                      QStringLiteral("storyfrm")};
    return names;
}

bool isCentred(const QWidget *window)
{
    // The whole screen counts, panels included. One pixel of slack allows for whole-number
    // centres: on a screen 1920 wide the centre is 959, and a window 401 wide has its centre at
    // 959 when placed at 759, but at 960 when placed at 760. Both pass.
    const QRect screen = window->screen()->geometry();
    const QPoint centre = window->frameGeometry().center();
    return qAbs(centre.x() - screen.center().x()) <= 1 &&
           qAbs(centre.y() - screen.center().y()) <= 1;
}

QString controlCutOff(const QWidget *window)
{
    // Only direct children are looked at, because a control's geometry is relative to its parent
    // and can be compared with the window's rect() only when that parent is the window. isHidden()
    // differs from not being visible: a control whose window is not yet shown can still be
    // checked.
    for (const QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!control->isHidden() && !window->rect().contains(control->geometry()))
            return control->objectName();
    }
    return {};
}

void writeToneWave(const QString &filePath, int milliseconds, int sampleRate, int pitch,
                   int quietMs)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *file = sf_open(QFile::encodeName(filePath).constData(), SFM_WRITE, &info);
    if (!file)
        return;
    // Multiplying before dividing keeps the fraction until the end: 5 ms at 22050 is 110 samples,
    // where 22 samples per millisecond would make 110 only by luck and 100 ms would lose 5.
    const size_t tone = size_t(sampleRate) * size_t(milliseconds) / 1000;
    // The vector starts out as zeros, so the part after the tone is already the silence: 200 ms of
    // tone and 100 ms of quiet at 22050 make 4410 + 2205 samples.
    std::vector<short> samples(tone + size_t(sampleRate) * size_t(quietMs) / 1000);
    for (size_t i = 0; i < tone; ++i)
        samples[i] = short(8000 * std::sin(2 * M_PI * pitch * double(i) / sampleRate));
    sf_write_short(file, samples.data(), sf_count_t(samples.size()));
    // Closing completes the lengths in the file's header, so the file can be read only after this.
    sf_close(file);
}
