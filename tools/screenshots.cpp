// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders every window of the course, with its real content, to PNG files for the
// README: screenshots <folder>. Runs on the offscreen platform.
#include "advanced/discrs.h"
#include "advanced/dogfrm.h"
#include "advanced/story1.h"
#include "beginning/combinedletterchart.h"
#include "beginning/consonan.h"
#include "beginning/constest.h"
#include "beginning/seriesdrill.h"
#include "beginning/seriesview.h"
#include "beginning/vowels.h"
#include "beginning/vowtest.h"
#include "course/about.h"
#include "course/course.h"
#include "course/miradole.h"
#include "course/progresswindow.h"
#include "course/reviewdrill.h"
#include "intermediate/fillin.h"
#include "intermediate/mksent.h"
#include "recorder/recorderwindow.h"
#include "shell/appearance.h"
#include "shell/fonts.h"
#include "shell/progress.h"
#include "shell/windows.h"
#include "support/coursefixture.h"
#include "support/letterorder.h"
#include "support/mediarecorder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

template <typename Window>
void save(const QString &folder, const char *name, void (*prepare)(Window *) = nullptr)
{
    Window *window = Course::show<Window>();
    // The progress and the review show what the store reads for them.
    CourseFixture::waitForStore();
    if (prepare)
        prepare(window);
    // Layouts settle over more than one round of events.
    QTest::qWait(50);
    window->grab().save(QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".png")));
    window->hide();
}

// One run of a recognition test: each label of its question order clicked after
// "Say the letter", with the wrong labels a learner clicked first for some letters.
void answerRun(RecognitionTest *test, const QList<LetterInOrder> &order,
               const QHash<QString, QStringList> &mistakes)
{
    const auto click = [](QWidget *control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    };
    for (const auto &[sound, label] : order) {
        click(test->Command1);
        for (const QString &wrong : mistakes.value(label))
            click(test->findChild<QWidget *>(wrong));
        click(test->findChild<QWidget *>(label));
    }
}

// A learner's first days, as the progress window and its review show them: the
// vowel test three times, better each time (ai and aa taken one for the other,
// o for oo), and the consonant test twice (the n's and l's confused).
void answerFirstDays()
{
    Form5 *vowelTest = Course::show<Form5>();
    answerRun(vowelTest, vowelOrder(),
              {{"Label10", {"Label3", "Label3"}},
               {"Label3", {"Label10"}},
               {"Label12", {"Label11"}},
               {"Label9", {"Label4"}}});
    answerRun(vowelTest, vowelOrder(), {{"Label10", {"Label3"}}, {"Label12", {"Label11"}}});
    answerRun(vowelTest, vowelOrder(), {{"Label10", {"Label3"}}});
    Form6 *consonantTest = Course::show<Form6>();
    // n3a (Label7) for n2a (Label19), and l9a (Label17) for la (Label14).
    answerRun(consonantTest, consonantOrder(),
              {{"Label19", {"Label7", "Label7"}},
               {"Label7", {"Label19"}},
               {"Label14", {"Label17"}},
               {"Label17", {"Label16"}}});
    answerRun(consonantTest, consonantOrder(), {{"Label19", {"Label7"}}, {"Label14", {"Label17"}}});
    Windows::closeAll();
}

} // namespace

int main(int argc, char *argv[])
{
    // A screen large enough for the largest window, the combined letters' chart, to
    // be drawn whole rather than fitted and scrolled.
    QTemporaryDir scratch;
    QFile screens(scratch.filePath(QStringLiteral("screens.json")));
    if (!screens.open(QIODevice::WriteOnly))
        return 1;
    screens.write(R"({"screens": [{"name": "screenshots", "x": 0, "y": 0, "width": 1600,
                     "height": 1400, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    QApplication app(argc, argv);
    Fonts::install();
    Appearance::install();
    // Nothing is played while the windows are drawn.
    MediaRecorder quiet;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    save<Form2>(folder, "title");
    save<miradole>(folder, "menu");
    save<Form3>(folder, "vowels");
    save<Form4>(folder, "consonants");
    save<Form5>(folder, "vowel-test");
    save<Form6>(folder, "consonant-test");
    save<CombinedLetterChart>(folder, "combined-letters");
    // The u series, where the sign joins its letters in three ways.
    constexpr int uSeries = 5;
    save<SeriesView>(folder, "series", [](SeriesView *view) { view->showSeries(uSeries); });
    save<SeriesDrill>(folder, "series-drill", [](SeriesDrill *drill) { drill->drill(uSeries); });
    save<mks>(folder, "sentences");
    save<fillin>(folder, "fill-in");
    save<storyfrm>(folder, "story");
    save<Form1>(folder, "picture-story");
    save<discrs>(folder, "discourse");
    Windows::closeAll();

    // The progress of a learner made up here, kept apart from the real one's.
    QStandardPaths::setTestModeEnabled(true);
    Progress::setFolderForTesting(scratch.filePath(QStringLiteral("progress")));
    answerFirstDays();
    save<ProgressWindow>(folder, "progress");
    save<ReviewDrill>(folder, "review", [](ReviewDrill *drill) {
        QTest::mouseClick(drill->sayButton, Qt::LeftButton);
    });
    Windows::closeAll();
    Progress::setFolderForTesting({});

    // The recorder at a story sentence, whose whole text the list cannot show.
    RecorderWindow recorder;
    recorder.show();
    auto *recordings = recorder.findChild<QTreeWidget *>(QStringLiteral("recordings"));
    if (const QList<QTreeWidgetItem *> found =
            recordings->findItems(QStringLiteral("sent7.wav"), Qt::MatchExactly);
        !found.isEmpty()) {
        recordings->setCurrentItem(found.first());
        recordings->scrollToItem(found.first(), QAbstractItemView::PositionAtCenter);
    }
    QCoreApplication::processEvents();
    recorder.grab().save(QDir(folder).filePath(QStringLiteral("recorder.png")));
    return 0;
}
