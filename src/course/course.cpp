// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "course.h"

#include "about.h"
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
#include "intermediate/fillin.h"
#include "intermediate/mksent.h"
#include "miradole.h"
#include "progresswindow.h"
#include "reviewdrill.h"
#include "shell/pictures.h"
#include "shell/windows.h"

namespace Course {

namespace {

void drillSeries(int series)
{
    if (auto *drill = show<SeriesDrill>())
        drill->drill(series);
}

void leadOn(Form2 *title)
{
    QObject::connect(title, &Form2::continued, title, [] { show<miradole>(); });
}

// The main menu leads on by its own commands.
void leadOn(miradole *)
{}

void leadOn(Exercise *exercise)
{
    QObject::connect(exercise, &Exercise::left, exercise, [](Exercise::Next next) {
        if (next == Exercise::Next::MainMenu)
            show<miradole>();
    });
}

void leadOn(LetterChart *chart)
{
    leadOn(static_cast<Exercise *>(chart));
    // A chart gives the main menu the course icon again, as its minimized picture
    // may have taken it away.
    if (auto *menu = Windows::existing<miradole>())
        SetCourseIcon(menu);
}

// The chart of the combined letters stays open behind a series and its drill, which
// go back to it.
void leadOn(CombinedLetterChart *chart)
{
    leadOn(static_cast<Exercise *>(chart));
    QObject::connect(chart, &CombinedLetterChart::seriesWanted, chart, [](int series) {
        if (auto *view = show<SeriesView>())
            view->showSeries(series);
    });
    QObject::connect(chart, &CombinedLetterChart::drillWanted, chart, &drillSeries);
}

void leadOn(SeriesView *view)
{
    leadOn(static_cast<Exercise *>(view));
    QObject::connect(view, &SeriesView::drillWanted, view, &drillSeries);
}

// The review goes back to the progress window, which shows how it went.
void leadOn(ProgressWindow *window)
{
    leadOn(static_cast<Exercise *>(window));
    QObject::connect(window, &ProgressWindow::reviewWanted, window, [] { show<ReviewDrill>(); });
}

void leadOn(ReviewDrill *drill)
{
    leadOn(static_cast<Exercise *>(drill));
    QObject::connect(drill, &Exercise::left, drill, [] {
        if (auto *window = Windows::existing<ProgressWindow>())
            window->refresh();
    });
}

void leadOn(storyfrm *story)
{
    leadOn(static_cast<Exercise *>(story));
    QObject::connect(story, &storyfrm::picturesWanted, story, [] { show<Form1>(); });
}

} // namespace

template <typename Window> Window *show()
{
    Window *window = Windows::existing<Window>();
    if (!window) {
        window = new Window;
        Windows::adopt(window);
        // A picture that could not be loaded, here or in the load, ends the course:
        // every window is closed, this one too, and none may be touched any more.
        const auto ended = [window] { return Windows::existing<Window>() != window; };
        leadOn(window);
        if (ended())
            return nullptr;
        window->load();
        if (ended())
            return nullptr;
    }
    Windows::present(window);
    return window;
}

template Form2 *show();
template miradole *show();
template Form3 *show();
template Form4 *show();
template Form5 *show();
template Form6 *show();
template CombinedLetterChart *show();
template SeriesView *show();
template SeriesDrill *show();
template mks *show();
template fillin *show();
template storyfrm *show();
template Form1 *show();
template discrs *show();
template ProgressWindow *show();
template ReviewDrill *show();

void start()
{
    show<Form2>();
}

} // namespace Course
