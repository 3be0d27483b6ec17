/*
 * Builds one top-level window per given size and keeps them all in the vector, which owns them;
 * none is shown here. The first size gets the main window with menus, the rest bare widgets, and
 * an empty list gives no windows.
 */
#include "referencewindows.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// A main window with a menu bar of three menus and two commands, as the main menu has.
std::unique_ptr<QWidget> menuWindow(const QSize &size)
{
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QStringLiteral("Plain Qt menu"));
    window->setCentralWidget(new QWidget);
    const std::pair<const char *, int> menus[] = {{"&First", 4}, {"&Second", 2}, {"&Third", 2}};
    for (const auto &[title, commands] : menus) {
        QMenu *menu = window->menuBar()->addMenu(QLatin1String(title));
        for (int command = 1; command <= commands; ++command)
            menu->addAction(QStringLiteral("&Command %1").arg(command));
    }
    window->menuBar()->addAction(QStringLiteral("&Quit"));
    window->menuBar()->addAction(QStringLiteral("&Help"));
    window->resize(size);
    return window;
}

} // namespace

ReferenceWindows::ReferenceWindows(const QList<QSize> &sizes)
{
    for (const QSize &size : sizes) {
        if (windows.empty()) {
            windows.push_back(menuWindow(size));
            continue;
        }
        auto window = std::make_unique<QWidget>();
        // The count is taken before this window is added, so the second window is titled Plain Qt
        // 1, the third Plain Qt 2.
        window->setWindowTitle(QStringLiteral("Plain Qt %1").arg(windows.size()));
        window->resize(size);
        windows.push_back(std::move(window));
    }
}
