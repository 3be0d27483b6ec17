// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progresswindow.h"

#include "scorechart.h"
#include "shell/controls.h"
#include "shell/fonts.h"
#include "shell/messages.h"
#include "shell/progress.h"
#include "shell/sounds.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardPaths>
#include <algorithm>

namespace {

// The tests' names as the main menu gives them.
QString testName(const QString &exercise)
{
    // Built on the first call and kept for later ones. The keys are the exercise names that the
    // scores are stored under.
    static const QMap<QString, QString> names = {
        {"Form5", "Recognize vowels"},
        {"Form6", "Test-consonants"},
        {"SeriesDrill", "Combined letters drill"},
        {"storyfrm", "Read story"},
    };
    // An exercise with no entry here is shown under its stored name, so its scores still appear.
    return names.value(exercise, exercise);
}

// Red for never, through yellow, to green for always.
QColor shareColour(double share)
{
    // The hue runs from 0 to a third of the colour circle: a share of 0 gives 0 degrees (red), 0.5
    // gives 60 (yellow) and 1 gives 120 (green). The share must stay within 0 to 1. The low
    // saturation keeps the tile pale enough for black text.
    return QColor::fromHsvF(share / 3.0, 0.45, 1.0);
}

// Empties a section before it is filled again. Deleting an item's widget deletes its children too,
// but a layout nested directly inside this one would leave its widgets behind. That is why the
// score and confusion rows are each wrapped in a widget of their own.
void clear(QLayout *layout)
{
    // Taking an item moves the later ones down, so index 0 is right until the layout is empty.
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Taking an item out of a layout leaves its widget alive in the parent, so the widget has
        // to be deleted as well as the item.
        delete item->widget();
        delete item;
    }
}

constexpr int lettersInARow = 12;
constexpr int figuresShown = 12;

} // namespace

// Builds the fixed frame only: three boxes, each with an inner widget that starts empty. The
// figures come later, when showing the window calls refresh().
ProgressWindow::ProgressWindow(QWidget *parent) : Exercise(parent)
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(QStringLiteral("My progress"));

    status = Controls::label(this, QStringLiteral("status"), {});
    status->setWordWrap(true);

    auto *scoresBox = new QGroupBox(QStringLiteral("Scores"));
    scores = new QWidget;
    scoresLayout = new QVBoxLayout(scores);
    (new QVBoxLayout(scoresBox))->addWidget(scores);

    auto *lettersBox =
        new QGroupBox(QStringLiteral("Letters, by how often you found them first time"));
    letters = new QWidget;
    // No member keeps this layout. showLetters() fetches it from the widget and casts it to a
    // grid, so it must stay a QGridLayout.
    new QGridLayout(letters);
    (new QVBoxLayout(lettersBox))->addWidget(letters);

    auto *confusionsBox = new QGroupBox(QStringLiteral("Letters you confuse"));
    confusions = new QWidget;
    confusionsLayout = new QVBoxLayout(confusions);
    (new QVBoxLayout(confusionsBox))->addWidget(confusions);

    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->addWidget(scoresBox);
    contentLayout->addWidget(lettersBox);
    contentLayout->addWidget(confusionsBox);
    contentLayout->addStretch();
    scroll = new QScrollArea;
    // Lets the content take the width of the scroll area, so that the wrapped score labels reflow
    // with the window.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);

    // Forgetting cannot be undone, so it is asked once more in the window itself.
    forgetQuestion = new QWidget;
    forgetQuestion->setObjectName(QStringLiteral("forgetQuestion"));
    auto *question = new QHBoxLayout(forgetQuestion);
    question->addWidget(
        new QLabel(QStringLiteral("Forget every answer and score the course remembers of you?")));
    forgetYes = Controls::button(forgetQuestion, QStringLiteral("forgetYes"),
                                 QStringLiteral("&Yes, forget it"));
    forgetNo = Controls::button(forgetQuestion, QStringLiteral("forgetNo"),
                                QStringLiteral("&No, keep it"));
    question->addWidget(forgetYes);
    question->addWidget(forgetNo);
    // Hidden explicitly, so it stays hidden when the window itself is shown, until the Forget
    // button reveals it.
    forgetQuestion->hide();

    reviewButton = Controls::button(this, QStringLiteral("reviewButton"),
                                    QStringLiteral("&Review the letters you confuse"));
    exportButton =
        Controls::button(this, QStringLiteral("exportButton"), QStringLiteral("&Export…"));
    forgetButton = Controls::button(this, QStringLiteral("forgetButton"),
                                    QStringLiteral("&Forget my progress…"));
    quitButton = Controls::button(this, QStringLiteral("quitButton"), QStringLiteral("&Quit"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(reviewButton);
    buttons->addWidget(exportButton);
    buttons->addWidget(forgetButton);
    buttons->addStretch();
    buttons->addWidget(quitButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(status);
    layout->addWidget(scroll, 1);
    layout->addWidget(forgetQuestion);
    layout->addLayout(buttons);

    // Passed on as a signal: the course, not this window, opens the review drill.
    connect(reviewButton, &QPushButton::clicked, this, &ProgressWindow::reviewWanted);
    connect(exportButton, &QPushButton::clicked, this, &ProgressWindow::chooseExportFile);
    // This button only reveals the question. Nothing is forgotten until the Yes button runs
    // forget().
    connect(forgetButton, &QPushButton::clicked, forgetQuestion, &QWidget::show);
    connect(forgetNo, &QPushButton::clicked, forgetQuestion, &QWidget::hide);
    connect(forgetYes, &QPushButton::clicked, this, &ProgressWindow::forget);
    connect(quitButton, &QPushButton::clicked, this, [this] { leave(Next::MainMenu); });
    resize(620, 660);
}

// Reads the progress again whenever the program shows the window. Spontaneous show events come
// from the window system, as when a minimized window is restored, and need no new reading by
// themselves.
void ProgressWindow::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        refresh();
    Exercise::showEvent(event);
}

// Catches answers recorded while the learner was in another window. The count is compared first,
// so merely switching back and forth does not rebuild every row and tile.
bool ProgressWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && shownUpTo != Progress::recordedCount())
        refresh();
    return Exercise::event(event);
}

void ProgressWindow::refresh()
{
    // Noted before the summary is asked for: an answer recorded while it is being read then makes
    // the counts differ, and the next activation reads again. Noted afterwards, that answer could
    // be missed.
    shownUpTo = Progress::recordedCount();
    Progress::readSummary(this, [this](const Progress::Summary &summary) { showSummary(summary); });
}

// Fills the three sections first and measures afterwards, since the minimum width depends on the
// rows and tiles just made.
void ProgressWindow::showSummary(const Progress::Summary &summary)
{
    showScores(summary.scores);
    showLetters(summary.letters);
    showConfusions(summary.confusions);
    // As wide as what it shows: only the height scrolls. What was just added is
    // shown at once, so that its width counts.
    scroll->setMinimumWidth(scroll->widget()->sizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width() +
                            2 * scroll->frameWidth());
    showHealth(summary.health, summary.scores.isEmpty() && summary.letters.isEmpty());
}

// The first case that applies wins: answers still waiting to be written, then any other trouble,
// then an empty record. With nothing waiting, some trouble and a store that is not writable, the
// learner reads that progress cannot be kept.
void ProgressWindow::showHealth(const Progress::Health &health, bool nothing)
{
    if (health.waiting > 0)
        status->setText(
            QStringLiteral("Your progress is not all written yet: %1.").arg(health.trouble));
    else if (!health.trouble.isEmpty())
        status->setText((health.writable ? QStringLiteral("Your progress was not all kept: %1.")
                                         : QStringLiteral("Your progress cannot be kept: %1."))
                            .arg(health.trouble));
    else if (nothing)
        status->setText(QStringLiteral(
            "Nothing to show yet: your answers in the tests are kept here as you give them."));
    else
        status->clear();
    // With no text the label is hidden and takes no room. This also removes the message that
    // forget() put there.
    status->setVisible(!status->text().isEmpty());
}

void ProgressWindow::showScores(const QList<Progress::Score> &scores)
{
    clear(scoresLayout);
    // The map sorts the tests by the name shown, while each test's scores keep the order in which
    // they came.
    QMap<QString, QList<int>> byTest;
    for (const Progress::Score &score : scores)
        byTest[testName(score.exercise)].append(score.score);
    for (auto test = byTest.cbegin(); test != byTest.cend(); ++test) {
        // The chart shows every run; the figures, the latest only.
        const QList<int> &all = test.value();
        QStringList figures;
        // With 15 scores this starts at index 3 and lists the last 12. With 5, the difference is
        // -7, so it starts at 0 and lists them all.
        for (int score : all.mid(std::max<qsizetype>(0, all.size() - figuresShown)))
            figures << QString::number(score);
        // Fifteen runs of the vowel test are headed "Recognize vowels, the last 12 of 15"; up to
        // twelve runs need only the name.
        const QString named = all.size() <= figuresShown ? test.key()
                                                         : QStringLiteral("%1, the last %2 of %3")
                                                               .arg(test.key())
                                                               .arg(figuresShown)
                                                               .arg(all.size());
        auto *row = new QWidget;
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins({});
        auto *figuresLabel =
            new QLabel(QStringLiteral("%1: %2").arg(named, figures.join(QStringLiteral(", "))));
        figuresLabel->setWordWrap(true);
        rowLayout->addWidget(figuresLabel, 1);
        rowLayout->addWidget(new ScoreChart(test.key(), test.value()));
        scoresLayout->addWidget(row);
        row->show();
    }
}

void ProgressWindow::showLetters(const QList<Progress::LetterRecord> &records)
{
    auto *grid = static_cast<QGridLayout *>(letters->layout());
    clear(grid);
    int place = 0;
    for (const Progress::LetterRecord &record : records) {
        // A record without display text falls back to its stored letter name, so no tile is blank.
        const QString shown = record.text.isEmpty() ? record.letter : record.text;
        auto *tile = new QLabel(shown);
        tile->setObjectName(record.letter);
        tile->setAlignment(Qt::AlignCenter);
        tile->setFont(Fonts::tamilLetters(16, false));
        tile->setMinimumSize(44, 44);
        // A letter never asked counts as 0, which avoids dividing by zero. The cast keeps the
        // fraction: 3 right of 4 gives 0.75, where whole numbers would give 0.
        const double share = record.asked ? double(record.rightFirstTime) / record.asked : 0.0;
        // Without this the label would not paint the palette's Window colour, and the share would
        // not show.
        tile->setAutoFillBackground(true);
        QPalette colours = tile->palette();
        colours.setColor(QPalette::Window, shareColour(share));
        // Fixed rather than left to the desktop's theme, whose light text could vanish on these
        // pale tiles.
        colours.setColor(QPalette::WindowText, Qt::black);
        tile->setPalette(colours);
        const QString said = QStringLiteral("%1, right first time %2 of %3")
                                 .arg(shown)
                                 .arg(record.rightFirstTime)
                                 .arg(record.asked);
        tile->setToolTip(said);
        // Gives a screen reader the figures that the colour conveys only by sight.
        tile->setAccessibleName(said);
        // Counting from 0, place 11 ends the first row and place 13 falls in row 1, column 1.
        grid->addWidget(tile, place / lettersInARow, place % lettersInARow);
        tile->show();
        ++place;
    }
}

// Makes one row for each pair, with the count in words and two buttons that play the heard and the
// clicked letter for comparison.
void ProgressWindow::showConfusions(const QList<Progress::Confusion> &pairs)
{
    clear(confusionsLayout);
    for (const Progress::Confusion &pair : pairs) {
        const QString heard = pair.heardText.isEmpty() ? pair.heard : pair.heardText;
        const QString clicked = pair.clickedText.isEmpty() ? pair.clicked : pair.clickedText;
        auto *row = new QWidget;
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins({});
        auto *said =
            new QLabel(QStringLiteral("heard %1, clicked %2 — %3")
                           .arg(heard, clicked)
                           .arg(pair.times == 1 ? QStringLiteral("once")
                                                : QStringLiteral("%1 times").arg(pair.times)));
        said->setFont(Fonts::tamil(12, false));
        rowLayout->addWidget(said, 1);
        // Each letter large on its own button, to be told from the other at a glance.
        for (const auto &[file, text] : {std::pair(pair.heard, heard), {pair.clicked, clicked}}) {
            auto *play = new QPushButton(text);
            // Named after the stored letter, not the text shown, which may differ from it.
            play->setObjectName(QStringLiteral("play ") + file);
            play->setFont(Fonts::tamilLetters(16, false));
            play->setMinimumSize(56, 44);
            play->setToolTip(QStringLiteral("Play %1").arg(text));
            play->setAccessibleName(play->toolTip());
            // A structured binding cannot be captured by every compiler the course is built with.
            const QString command = playCommand(file);
            // The command is captured by value, because the click comes long after this loop's
            // variables are gone.
            connect(play, &QPushButton::clicked, this, [command] { PlaySoundCommand(command); });
            rowLayout->addWidget(play);
        }
        confusionsLayout->addWidget(row);
        row->show();
    }
}

void ProgressWindow::chooseExportFile()
{
    // Window-modal and not waited for: the rest of the course goes on while the
    // learner chooses, and the file is written once they have.
    auto *dialog =
        new QFileDialog(this, QStringLiteral("Export your progress"),
                        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                            QStringLiteral("/miradole-progress.csv"),
                        QStringLiteral("Comma-separated values (*.csv)"));
    dialog->setObjectName(QStringLiteral("exportDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one: "marks" becomes "marks.csv".
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    // Each click on Export makes a new dialog, which deletes itself once closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Emitted only when a file is accepted, so cancelling writes nothing.
    connect(dialog, &QFileDialog::fileSelected, this, &ProgressWindow::exportTo);
    dialog->open();
}

void ProgressWindow::exportTo(const QString &file)
{
    // The outcome arrives in the callback, which holds its own copy of the file name because the
    // argument may be gone by then.
    Progress::exportCsv(file, this, [file](bool written) {
        if (written)
            ShowMessage(QStringLiteral("Your progress is written to %1.").arg(file));
        else
            ShowMessage(QStringLiteral("Your progress could not be written to %1.").arg(file));
    });
}

void ProgressWindow::forget()
{
    forgetQuestion->hide();
    // Emptying a large store takes a while, on the store's thread.
    status->setText(QStringLiteral("Forgetting your progress…"));
    // The label is hidden whenever showHealth() had nothing to say, so setting its text is not
    // enough.
    status->show();
    Progress::forget(this, [this](bool forgotten) {
        if (!forgotten)
            ShowMessage(QStringLiteral("Your progress could not be forgotten."));
        // Runs after a failure too: it replaces the "Forgetting" message and shows what the store
        // still holds.
        refresh();
    });
}
