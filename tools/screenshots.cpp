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
#include "intermediate/fillin.h"
#include "intermediate/mksent.h"
#include "recorder/recorderwindow.h"
#include "shell/appearance.h"
#include "shell/fonts.h"
#include "shell/windows.h"
#include "support/mediarecorder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

template <typename Window>
void save(const QString &folder, const char *name, void (*prepare)(Window *) = nullptr)
{
    Window *window = Course::show<Window>();
    if (prepare)
        prepare(window);
    QCoreApplication::processEvents();
    window->grab().save(QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".png")));
    window->hide();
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
