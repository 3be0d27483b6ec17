// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "openings.h"

#include "probe.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace Probe {

namespace {

// How long a learner reads a menu before choosing from it.
constexpr int readingMenuMs = 400;

QAction *command(QMainWindow *menu, const char *name)
{
    return menu->findChild<QAction *>(QLatin1String(name));
}

// The window of that name on the screen.
QWidget *shown(const char *name)
{
    // Hidden windows are passed over even if the name matches, so a null result means that no such
    // window is visible now.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name) && window->isVisible())
            return window;
    }
    return nullptr;
}

} // namespace

// Windows that must stay together share a stop, and the rotation moves whole stops: starting at 6
// gives storyfrm, Form1, discrs, then Form3. The index wraps, so 10 starts at Form4 like 2; it
// must not be negative.
std::vector<Opening> openings(int first)
{
    std::vector<std::vector<Opening>> stops = {
        {{"Form3", "sayvowel"}},
        {{"Form5", "tes"}},
        {{"Form4", "consonant"}},
        {{"Form6", "ctest"}},
        {{"mks", "makes"}},
        {{"fillin", "Adjectives"}},
        {{"storyfrm", "read"}, {"Form1", nullptr}},
        {{"discrs", "discourse"}},
    };
    std::rotate(stops.begin(), stops.begin() + first % int(stops.size()), stops.end());
    std::vector<Opening> all;
    for (const std::vector<Opening> &stop : stops)
        all.insert(all.end(), stop.begin(), stop.end());
    return all;
}

void findCommand(QMainWindow *menu, const Opening &opening)
{
    if (!opening.command)
        return;
    // Relies on each command's action being a child of the menu that lists it.
    auto *level = qobject_cast<QMenu *>(command(menu, opening.command)->parent());
    QMenuBar *bar = menu->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(level->menuAction()).center());
    waitUntilShown(level);
    pause(readingMenuMs);
    // Hiding the menu chooses nothing; the command is left for open(), so its time can be measured
    // apart from the reading.
    level->hide();
    pause(50);
}

// For an opening without a command, storyfrm must already be visible, which the order from
// openings() provides. The result is null if the window is not visible once the trigger or click
// returns.
QWidget *open(QMainWindow *menu, const Opening &opening)
{
    if (opening.command)
        command(menu, opening.command)->trigger();
    else
        shown("storyfrm")->findChild<QPushButton *>(QStringLiteral("Command9"))->click();
    return shown(opening.window);
}

} // namespace Probe
