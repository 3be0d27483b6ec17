// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "combinedletterchart.h"

#include "combinedlettermodel.h"
#include "data/combinedletters.h"
#include "letterheader.h"
#include "shell/controls.h"
#include "shell/fonts.h"
#include "shell/sounds.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

// Builds the chart as a table view over CombinedLetterModel and turns mouse and keyboard input
// into sounds or requests. Clicks on cells and the keys caught by eventFilter both end in play,
// which looks up the letter and plays its recording. The grid's current cell is the shared state:
// the Series and Drill buttons send its column through seriesWanted and drillWanted, and the
// receiver opens the view.
CombinedLetterChart::CombinedLetterChart(QWidget *parent) : Exercise(parent)
{
    setObjectName(QStringLiteral("CombinedLetterChart"));
    setWindowTitle(QStringLiteral("Combined letters"));

    const QFont letters = Fonts::tamilLetters(18, false);
    const QFont readings = Fonts::font(QStringLiteral("MS Sans Serif"), 10, false);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAccessibleName(windowTitle());
    // setModel() does not take ownership, so the grid is made the model's parent and deletes it.
    grid->setModel(new CombinedLetterModel(grid));
    grid->setFont(letters);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the chart for the buttons; the arrow keys go from letter to letter.
    grid->setTabKeyNavigation(false);
    grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        auto *header = new LetterHeader(orientation, letters, grid);
        header->setFont(readings);
        if (orientation == Qt::Horizontal)
            grid->setHorizontalHeader(header);
        else
            grid->setVerticalHeader(header);
        // A heading opens its series, or does nothing: it does not move the
        // learner to the top of its column or the start of its row.
        disconnect(header, &QHeaderView::sectionPressed, grid, nullptr);
        // The view makes these connections itself when it is given a header, so they can be cut
        // only after the header has been set.
        disconnect(header, &QHeaderView::sectionEntered, grid, nullptr);
    }
    // Gives the keyboard a starting letter, so that Space plays something at once and Series and
    // Drill begin with series 0.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->installEventFilter(this);

    seriesButton =
        Controls::button(this, QStringLiteral("seriesButton"), QStringLiteral("&Series"));
    drillButton = Controls::button(this, QStringLiteral("drillButton"), QStringLiteral("&Drill"));
    quitButton = Controls::button(this, QStringLiteral("quitButton"), QStringLiteral("&Quit"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(seriesButton);
    buttons->addWidget(drillButton);
    buttons->addStretch();
    buttons->addWidget(quitButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addLayout(buttons);

    Controls::tabOrder({grid, seriesButton, drillButton, quitButton});

    connect(grid, &QAbstractItemView::clicked, this, &CombinedLetterChart::play);
    // Moves to the clicked column but keeps the row, so that currentSeries() agrees with the
    // series being opened. From row 4, column 0, a click on heading 3 leads to row 4, column 3,
    // and Drill then asks for series 3.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int series) {
        grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), series));
        emit seriesWanted(series);
    });
    connect(seriesButton, &QPushButton::clicked, this,
            [this] { emit seriesWanted(currentSeries()); });
    connect(drillButton, &QPushButton::clicked, this,
            [this] { emit drillWanted(currentSeries()); });
    connect(quitButton, &QPushButton::clicked, this, [this] { leave(Next::MainMenu); });

    // A view's own size hint stops at a few dozen lines of its font; the chart opens
    // whole wherever the screen has the room, and is fitted to a smaller one.
    const QSize whole(grid->verticalHeader()->sizeHint().width() +
                          grid->horizontalHeader()->length() + 2 * grid->frameWidth(),
                      grid->horizontalHeader()->sizeHint().height() +
                          grid->verticalHeader()->length() + 2 * grid->frameWidth());
    // Swaps the grid's share of the window's size hint for its full size. With a window hint 600
    // high, a grid hint of 400 and a whole grid of 900, the window becomes 1100 high.
    resize(sizeHint() + whole - grid->sizeHint());
}

int CombinedLetterChart::currentSeries() const
{
    // With no current cell the column is -1, which becomes series 0.
    return qMax(grid->currentIndex().column(), 0);
}

// Sees the grid's key presses before the grid does. Returning true keeps the playing keys from
// also reaching the view; all other events take their normal way.
bool CombinedLetterChart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            play(grid->currentIndex());
            return true;
        }
    }
    return Exercise::eventFilter(watched, event);
}

void CombinedLetterChart::play(const QModelIndex &index)
{
    // The view can have no current cell, and its row and column of -1 must not reach the letter
    // table.
    if (!index.isValid())
        return;
    const CombinedLetters::Letter &letter = CombinedLetters::at(index.row(), index.column());
    PlaySoundCommand(QStringLiteral("Play ") + CombinedLetters::contentPath(letter));
}
