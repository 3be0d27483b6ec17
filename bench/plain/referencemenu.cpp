// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "referencemenu.h"

#include "referencecontrols.h"
#include "referencewindows.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>

// Builds the menu bar and ties each window command to a function that makes its window, so none of
// those windows exists until its command is chosen. All of them go through open, which finds them
// by name in the shared map.
ReferenceMenu::ReferenceMenu()
{
    // setCentralWidget below takes ownership, so the surface needs no parent here.
    auto *surface = new QWidget;
    Reference::setBackground(surface, QColor(255, 0, 255));
    Reference::picture(surface, {96, 48, 249, 161}, QStringLiteral("thamizh.bmp"));
    setCentralWidget(surface);

    QMenu *beginning = menuBar()->addMenu(QStringLiteral("&Beginning Level"));
    addCommand(beginning, "sayvowel", QStringLiteral("&Vowels"), Reference::vowelChart);
    addCommand(beginning, "tes", QStringLiteral("&Recognize vowels"), Reference::vowelTest);
    addCommand(beginning, "consonant", QStringLiteral("&Consonants"), Reference::consonantChart);
    addCommand(beginning, "ctest", QStringLiteral("&Test-consonants"), Reference::consonantTest);
    QMenu *intermediate = menuBar()->addMenu(QStringLiteral("&Intermediate Level"));
    addCommand(intermediate, "makes", QStringLiteral("&Make Sentences"),
               Reference::sentenceBuilder);
    addCommand(intermediate, "Adjectives", QStringLiteral("&Fill-in the blank"),
               Reference::fillInTheBlanks);
    QMenu *advanced = menuBar()->addMenu(QStringLiteral("&Advanced Level"));
    // The story window gets a callback instead of the menu itself. Its pictures open through the
    // same open call, so they are kept in the map under a name of their own and stay when the
    // story window closes.
    addCommand(advanced, "read", QStringLiteral("&Read story"), [this] {
        return Reference::reading([this] { open("Form1", Reference::pictureStory); });
    });
    addCommand(advanced, "discourse", QStringLiteral("&Discourse Completion"),
               Reference::discourse);

    QAction *quit = menuBar()->addAction(QStringLiteral("&Quit"));
    quit->setObjectName(QStringLiteral("quits"));
    connect(quit, &QAction::triggered, qApp, &QApplication::quit);
    QAction *help = menuBar()->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("help"));
    connect(help, &QAction::triggered, this, [this] {
        QMessageBox::information(this, QStringLiteral("MIRADOLE"),
                                 QStringLiteral("Read the file readme.htm for installation and "
                                                "copyright instructions."));
    });

    Reference::setUpWindow(this, "miradole",
                           QStringLiteral("Multimedia and Second-Language Miradole"), {491, 290});
}

ReferenceMenu::~ReferenceMenu()
{
    // The windows have no parent, so nothing else deletes those still open. A window closed
    // earlier has left a null pointer here, and deleting null does nothing.
    for (auto &[name, window] : windows)
        delete window.data();
}

// The command keeps its own copy of make but only the pointer in name, so name has to outlive the
// menu, as the string literals passed here do.
void ReferenceMenu::addCommand(QMenu *menu, const char *name, const QString &text,
                               const std::function<QWidget *()> &make)
{
    QAction *command = menu->addAction(text);
    command->setObjectName(QLatin1String(name));
    connect(command, &QAction::triggered, this, [this, name, make] { open(name, make); });
}

void ReferenceMenu::open(const char *name, const std::function<QWidget *()> &make)
{
    // The first use of a name adds a null entry.
    QPointer<QWidget> &window = windows[QLatin1String(name)];
    // Null means never opened or closed since: WA_DeleteOnClose destroys a closed window and the
    // QPointer clears itself. Reopening therefore builds a fresh window, with nothing left of what
    // was typed in the old one.
    if (!window) {
        // A new window goes on the screen above the others by itself.
        window = make();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    } else {
        // Still open, perhaps under other windows, so it is brought to the front as it stands.
        window->show();
        window->raise();
    }
    window->activateWindow();
}
