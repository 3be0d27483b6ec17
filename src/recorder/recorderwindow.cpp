// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recorderwindow.h"

#include "recorderhelp.h"
#include "recordings.h"
#include "shell/audiooutput.h"
#include "shell/content.h"
#include "shell/fonts.h"
#include "shell/messages.h"
#include "shell/pictures.h"
#include "shell/sounds.h"
#include "shell/wavedata.h"
#include "soundfile.h"
#include "take.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Lets a teacher choose a recording, make a take of it or read one from a sound file, hear it, and
// save it in place of the course's. The current row of the list decides which file everything acts
// on. showChosen() drops any unsaved take and sets the buttons from the state of the microphone,
// the file being read and the folders; keep() is the one place that fills the take and enables
// hearing and saving it, so it has to come after showChosen(). Loss of sound is reported apart
// from this, through the status line and, after a recent click on Play, a message.
enum Column { FileColumn, TamilColumn, SaysColumn, EnglishColumn, YoursColumn };

// Long enough for the longest story sentence said slowly.
constexpr int longestTakeMs = 60000;
// Serves as the low end of the meter, as its resting value and as the limit for quieter levels, so
// the three agree.
constexpr int meterFloorDb = -60;
// Large enough to read aloud from at arm's length.
constexpr int scriptPoints = 22;
// Lost sound said within this of a click on Play answers that click.
constexpr int soundAnswersWithinMs = 3000;

// Tenths are cut off, not rounded: 61250 ms gives 1:01.2, and 59990 ms gives 0:59.9.
QString minutesAndSeconds(qint64 ms)
{
    return QStringLiteral("%1:%2.%3")
        .arg(ms / 60000)
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 100 % 10);
}

// Installed, the desktop's icon theme holds the course's icon; run from where it
// was built, the content folder beside the program does.
QIcon recorderIcon()
{
    const QIcon themed = QIcon::fromTheme(QStringLiteral("org.miradole.miradole"));
    if (!themed.isNull())
        return themed;
    return Content::resolve(courseIconPath).ok() ? CourseIcon() : QIcon();
}

// A reason from a library ends a sentence of the recorder's own, once.
QString withoutFullStop(QString reason)
{
    // A loop, since a reason may end in several stops: "not found..." becomes "not found".
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

// Gives null when no recording has that file name, which includes the empty name chosenFile()
// returns without a choice. The pointer leads into the course's list and is not the caller's to
// delete.
const Recording *recordingOf(const QString &file)
{
    for (const Recording &recording : courseRecordings()) {
        if (recording.file == file)
            return &recording;
    }
    return nullptr;
}

} // namespace

// Builds the widgets first, then connects the signals, then chooses the first row, since
// showChosen() touches nearly all of the buttons and both text labels.
RecorderWindow::RecorderWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RecorderWindow"));
    setWindowTitle(QStringLiteral("Miradole Recorder"));
    setWindowIcon(recorderIcon());

    list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("recordings"));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Tamil"), QStringLiteral("Is"),
                           QStringLiteral("English"), QStringLiteral("Recording played")});
    const QFont tamilFont = Fonts::font(Fonts::tamilFace, 18, false);
    for (const Recording &recording : courseRecordings()) {
        // The texts stand in the order of the Column values, so a change to one needs the same
        // change to the other. The last is left empty for showReplaced().
        auto *item = new QTreeWidgetItem(
            list, {recording.file, recording.tamil, recording.says, recording.english, {}});
        item->setFont(TamilColumn, tamilFont);
        item->setToolTip(TamilColumn, recording.tamil);
        item->setToolTip(EnglishColumn, recording.english);
    }
    // showReplaced() reads the file name back from the row, so the rows must be there first.
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        showReplaced(row);
    list->header()->setSectionResizeMode(QHeaderView::Interactive);
    // In the desktop's font: a larger one widens the columns, and leaves the last
    // room enough for its caption at 1024 pixels.
    const int em = fontMetrics().averageCharWidth();
    list->resizeColumnToContents(FileColumn);
    list->resizeColumnToContents(SaysColumn);
    list->setColumnWidth(TamilColumn, 240);
    list->setColumnWidth(EnglishColumn, 36 * em);
    // A width taken from the contents or set by hand may be too small for the caption, so each is
    // raised to at least what the header asks for. YoursColumn is left out and takes the room that
    // remains.
    for (int column = FileColumn; column <= EnglishColumn; ++column)
        list->setColumnWidth(
            column, qMax(list->columnWidth(column), list->header()->sectionSizeHint(column)));

    // The whole of what the teacher is to say, which the list's columns cut short.
    script = new QLabel(this);
    script->setObjectName(QStringLiteral("script"));
    script->setAccessibleName(QStringLiteral("What to say"));
    script->setFont(Fonts::font(Fonts::tamilFace, scriptPoints, false));
    script->setWordWrap(true);
    // Plain text, so that a character such as < in a recording's words is shown and not read as
    // markup.
    script->setTextFormat(Qt::PlainText);
    script->setTextInteractionFlags(Qt::TextSelectableByMouse);
    meaning = new QLabel(this);
    meaning->setObjectName(QStringLiteral("meaning"));
    meaning->setAccessibleName(QStringLiteral("What it is"));
    meaning->setWordWrap(true);
    meaning->setTextFormat(Qt::PlainText);
    meaning->setTextInteractionFlags(Qt::TextSelectableByMouse);

    playButton =
        makeButton("play", QStringLiteral("&Play the recording"), &RecorderWindow::playCurrent);
    recordButton = makeButton("record", QStringLiteral("&Record"), &RecorderWindow::recordOrStop);
    fileButton = makeButton("useFile", QStringLiteral("Use a sound &file…"),
                            &RecorderWindow::chooseSoundFile);
    playTakeButton =
        makeButton("playTake", QStringLiteral("Hear the &take"), &RecorderWindow::playTake);
    saveButton =
        makeButton("save", QStringLiteral("&Save as my recording"), &RecorderWindow::saveTake);
    revertButton = makeButton("revert", QStringLiteral("&Use the course's recording"),
                              &RecorderWindow::useCoursesRecording);
    putBackButton = makeButton("putBack", QStringLiteral("Put bac&k my recording"),
                               &RecorderWindow::putBackMyRecording);
    folderButton =
        makeButton("openFolder", QStringLiteral("&Open the folder"), &RecorderWindow::openFolder);
    folderButton->setToolTip(Content::teacherRoot());
    helpButton = makeButton("help", QStringLiteral("&Help"), &RecorderWindow::showHelp);
    helpButton->setToolTip(QStringLiteral("F1"));
    aboutButton = makeButton("about", QStringLiteral("A&bout"), &RecorderWindow::showAbout);
    auto *helpKey = new QShortcut(QKeySequence::HelpContents, this);
    connect(helpKey, &QShortcut::activated, this, &RecorderWindow::showHelp);

    meter = new QProgressBar(this);
    meter->setObjectName(QStringLiteral("meter"));
    // The meter counts in whole dB, from the floor up to full scale at 0.
    meter->setRange(meterFloorDb, 0);
    meter->setValue(meterFloorDb);
    meter->setFormat(QStringLiteral("%v dB"));
    meter->setAccessibleName(QStringLiteral("Level"));
    timeLabel = new QLabel(minutesAndSeconds(0), this);
    timeLabel->setObjectName(QStringLiteral("time"));
    timeLabel->setAccessibleName(QStringLiteral("Time"));
    // A fixed least width keeps the meter beside it from changing size as the digits change.
    timeLabel->setMinimumWidth(
        timeLabel->fontMetrics().horizontalAdvance(QStringLiteral("0:00.00")));
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("status"));
    status->setWordWrap(true);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *recording = new QHBoxLayout;
    recording->addWidget(playButton);
    recording->addWidget(recordButton);
    recording->addWidget(fileButton);
    recording->addWidget(meter, 1);
    recording->addWidget(timeLabel);
    auto *keeping = new QHBoxLayout;
    keeping->addWidget(playTakeButton);
    keeping->addWidget(saveButton);
    keeping->addStretch(1);
    keeping->addWidget(revertButton);
    keeping->addWidget(putBackButton);
    auto *telling = new QHBoxLayout;
    telling->addWidget(status, 1);
    telling->addWidget(folderButton, 0, Qt::AlignTop);
    telling->addWidget(helpButton, 0, Qt::AlignTop);
    telling->addWidget(aboutButton, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addWidget(script);
    layout->addWidget(meaning);
    layout->addLayout(recording);
    layout->addLayout(keeping);
    layout->addLayout(telling);
    resize(1000, 600);

    // Ten ticks a second suit the tenths on display. The same tick enforces the longest take, so a
    // take can run over by about one interval.
    clockTimer.setInterval(100);
    connect(&clockTimer, &QTimer::timeout, this, &RecorderWindow::showTime);
    connect(&microphone, &Microphone::level, this, &RecorderWindow::showLevel);
    connect(list, &QTreeWidget::currentItemChanged, this, &RecorderWindow::showChosen);
    // Activating a row, by a double click or Enter, goes round the Play button, so playCurrent()
    // has to check for itself whether it may play.
    connect(list, &QTreeWidget::itemActivated, this, &RecorderWindow::playCurrent);
    connect(&AudioOutput::instance(), &AudioOutput::lost, this, &RecorderWindow::soundLost);
    connect(&AudioOutput::instance(), &AudioOutput::regained, this, &RecorderWindow::soundBack);

    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    // Sets the buttons and labels even if the list is empty and no change of row was signalled.
    showChosen();
}

// The window is the button's parent and so its owner. The act is a member function without
// arguments; the checked state that clicked() carries is dropped.
QPushButton *RecorderWindow::makeButton(const char *name, const QString &text,
                                        void (RecorderWindow::*act)())
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    connect(button, &QPushButton::clicked, this, act);
    return button;
}

// The file name shown in the list is the key to a recording throughout: for playing, for the Take
// functions and for recordingOf(). It is empty when no row is current.
QString RecorderWindow::chosenFile() const
{
    const QTreeWidgetItem *item = list->currentItem();
    return item ? item->text(FileColumn) : QString();
}

// A new choice starts afresh: a take belongs to the recording it was made for.
void RecorderWindow::showChosen()
{
    // Every call empties the take, also one made only to refresh the buttons. Code that wants to
    // keep a take must call this first and keep() afterwards.
    take = {};
    const QString file = chosenFile();
    const bool chosen = !file.isEmpty();
    const bool recording = microphone.recording();
    const bool reading = !fileBeingRead.isEmpty();
    // Locked while recording, so that the file chosen at Stop is the one chosen at Record. During
    // the reading of a sound file the list stays open, and takeSoundFile() deals with a changed
    // choice.
    list->setEnabled(!recording);
    playButton->setEnabled(chosen && !recording);
    // While recording, this button must stay enabled, as it is then the Stop button. Only a sound
    // file being read blocks it, because the result would compete with the new take.
    recordButton->setEnabled(chosen && !reading);
    recordButton->setText(recording ? QStringLiteral("&Stop") : QStringLiteral("&Record"));
    fileButton->setEnabled(chosen && !recording && !reading);
    playTakeButton->setEnabled(false);
    saveButton->setEnabled(false);
    revertButton->setEnabled(chosen && !recording && Take::isReplaced(file));
    putBackButton->setEnabled(chosen && !recording && Take::canPutBack(file));

    const Recording *shown = recordingOf(file);
    // A recording without Tamil shows its English here instead, and the line below then leaves the
    // English out: a file x.wav that is a "sound" reads "x.wav, a sound".
    script->setText(!shown ? QString() : !shown->tamil.isEmpty() ? shown->tamil : shown->english);
    meaning->setText(
        !shown ? QString()
        : shown->tamil.isEmpty()
            ? QStringLiteral("%1, a %2").arg(shown->file, shown->says)
            : QStringLiteral("%1, %2: %3").arg(shown->file, shown->says, shown->english));
}

// Reads the state afresh from the folders, so it must be called after each save, putting aside or
// putting back of that row's recording. The row must exist.
void RecorderWindow::showReplaced(int row)
{
    QTreeWidgetItem *item = list->topLevelItem(row);
    const bool replaced = Take::isReplaced(item->text(FileColumn));
    item->setText(YoursColumn, replaced ? QStringLiteral("yours") : QStringLiteral("the course's"));
    QFont font = item->font(YoursColumn);
    font.setBold(replaced);
    item->setFont(YoursColumn, font);
}

void RecorderWindow::playCurrent()
{
    // Nothing is played during a take, whichever way the request came.
    if (chosenFile().isEmpty() || microphone.recording())
        return;
    PlaySoundCommand(playCommand(chosenFile()));
    listenForSound();
}

void RecorderWindow::recordOrStop()
{
    if (microphone.recording())
        stopTake();
    else
        startTake();
}

void RecorderWindow::startTake()
{
    QString error;
    // The microphone is tried before anything in the window changes, so after a failure an earlier
    // unsaved take is still there to hear or save.
    if (!microphone.start(&error)) {
        ShowMessage(error);
        return;
    }
    // Must follow the start, as it asks the microphone whether it is recording to lock the list
    // and turn Record into Stop. It also drops the earlier take.
    showChosen();
    timeLabel->setText(minutesAndSeconds(0));
    status->setText(QStringLiteral("Recording %1: say it now, then press Stop.").arg(chosenFile()));
    clockTimer.start();
}

// Reached from the Stop button and from showTime() when the take is too long.
void RecorderWindow::stopTake()
{
    // With the recording over, the elapsed time counts as 0, so a further tick would wipe the
    // length of the take from the label.
    clockTimer.stop();
    const Clip heard = microphone.stop();
    // Only after the microphone has stopped, because stopping it emits a last level that would
    // move the meter again.
    meter->setValue(meterFloorDb);
    // Unlocks the window and empties the old take before keep() stores the new one; the other way
    // round, the new take would be lost.
    showChosen();
    if (const QString problem = Take::problem(heard); !problem.isEmpty()) {
        status->setText(QStringLiteral("Nothing was kept of that take."));
        ShowMessage(problem);
        return;
    }
    keep(heard, QStringLiteral("Your take of %1").arg(chosenFile()));
}

void RecorderWindow::chooseSoundFile()
{
    QFileDialog dialog(this, QStringLiteral("A sound file for %1").arg(chosenFile()));
    dialog.setObjectName(QStringLiteral("soundFileDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(SoundFile::nameFilters());
    // A teacher's recordings are most often side by side in one folder.
    static QString lastFolder = QDir::homePath();
    dialog.setDirectory(lastFolder);
    // Cancelling leaves everything as it was, including a take not yet saved.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // Remembered for as long as the program runs, whether or not the file turns out to be usable.
    lastFolder = QFileInfo(path).path();
    const QString file = chosenFile();
    // Set before the read starts, since takeSoundFile() clears it at the end, and before
    // showChosen(), which blocks Record and a second file while it is set.
    fileBeingRead = file;
    showChosen();
    status->setText(QStringLiteral("Reading %1…").arg(path));
    // The file name is captured by value: the choice in the list may have changed by the time the
    // sound is there.
    SoundFile::read(path, this, [this, file, path](const Clip &heard, const QString &error) {
        takeSoundFile(file, path, heard, error);
    });
}

void RecorderWindow::takeSoundFile(const QString &fileName, const QString &path, const Clip &heard,
                                   const QString &error)
{
    // Cleared first on every path, or showChosen() would leave Record and the file button
    // disabled.
    fileBeingRead.clear();
    // A sound read for one recording must never become the take of another. If the teacher chose a
    // second row and came back to the first, the names match and the sound is kept.
    if (fileName != chosenFile()) {
        // The teacher has gone on to another recording meanwhile.
        showChosen();
        status->clear();
        return;
    }
    showChosen();
    // The sound is examined only when it could be read, so an empty problem alone does not mean
    // success; the error has to be tested with it.
    const QString problem = error.isEmpty() ? Take::problem(heard, Take::Source::File) : QString();
    if (!error.isEmpty() || !problem.isEmpty()) {
        status->setText(QStringLiteral("Nothing was kept of %1.").arg(path));
        // A read error is fitted into a sentence that brings its own full stop, while a problem is
        // already a message and is shown unchanged.
        ShowMessage(!error.isEmpty() ? QStringLiteral("The file %1 cannot be used: %2.")
                                           .arg(path, withoutFullStop(error))
                                     : problem);
        return;
    }
    keep(heard, QStringLiteral("The file %1, for %2,").arg(QFileInfo(path).fileName(), fileName));
}

void RecorderWindow::keep(const Clip &heard, const QString &whence)
{
    take = Take::finished(heard);
    playTakeButton->setEnabled(true);
    saveButton->setEnabled(true);
    status->setText(QStringLiteral("%1 lasts %2 s, with the silence trimmed and the level set as "
                                   "for the course's recordings. Hear it, then save it, or "
                                   "record again.")
                        .arg(whence)
                        .arg(take.seconds(), 0, 'f', 2));
}

void RecorderWindow::playTake()
{
    if (take.samples.empty())
        return;
    WaveData wave;
    // The clip's own rate goes along, as it follows the input's format and may differ from one
    // take to the next.
    wave.sampleRate = take.rate;
    wave.channels = 1;
    wave.samples = take.samples;
    AudioOutput::instance().play(wave);
    listenForSound();
}

void RecorderWindow::saveTake()
{
    QString error;
    if (take.samples.empty())
        return;
    // On failure the take and its buttons stay as they are, so the teacher can try again. The
    // chosen file is the right target because a change of row empties the take.
    if (!Take::save(take, chosenFile(), &error)) {
        ShowMessage(QStringLiteral("The take could not be saved: %1.").arg(error));
        return;
    }
    showReplaced(list->indexOfTopLevelItem(list->currentItem()));
    status->setText(QStringLiteral("Saved as %1: the course now plays your recording instead of "
                                   "its own.")
                        .arg(QDir(Content::teacherRoot()).filePath(chosenFile())));
    // Ends the take, so Hear and Save are disabled until the next one, and lets the buttons for
    // reverting and putting back follow the new state. The status line is left alone.
    showChosen();
}

void RecorderWindow::useCoursesRecording()
{
    const QString file = chosenFile();
    QMessageBox ask(QMessageBox::Question, windowTitle(),
                    QStringLiteral("Use the course's own recording of %1 again?").arg(file),
                    QMessageBox::NoButton, this);
    ask.setObjectName(QStringLiteral("askRevert"));
    ask.setInformativeText(QStringLiteral("Your recording is moved out of %1 into %2, where the "
                                          "course does not look. \"Put back my recording\" "
                                          "brings it back.")
                               .arg(Content::teacherRoot(), Take::asideFolder()));
    QPushButton *yes =
        ask.addButton(QStringLiteral("&Use the course's recording"), QMessageBox::AcceptRole);
    // Cancel is the default, so pressing Enter without reading moves nothing.
    ask.setDefaultButton(ask.addButton(QMessageBox::Cancel));
    ask.exec();
    // Compared by button, so that closing the question or pressing Escape counts as no.
    if (ask.clickedButton() != yes)
        return;
    QString error;
    if (!Take::putAside(file, &error)) {
        ShowMessage(QStringLiteral("Your recording could not be moved aside: %1.").arg(error));
        return;
    }
    // The row is marked from the folders again once the move has succeeded; a failure returns
    // above and leaves the mark as it was.
    showReplaced(list->indexOfTopLevelItem(list->currentItem()));
    status->setText(QStringLiteral("The course plays its own recording of %1 again; yours is "
                                   "kept in %2.")
                        .arg(file, Take::asideFolder()));
    showChosen();
}

// Moves the teacher's recording back without a question. As after a save, the row's mark and the
// buttons are then renewed, and a take not yet saved is dropped.
void RecorderWindow::putBackMyRecording()
{
    const QString file = chosenFile();
    QString error;
    if (!Take::putBack(file, &error)) {
        ShowMessage(QStringLiteral("Your recording could not be put back: %1.").arg(error));
        return;
    }
    showReplaced(list->indexOfTopLevelItem(list->currentItem()));
    status->setText(QStringLiteral("Your recording is back in %1: the course plays it instead of "
                                   "its own.")
                        .arg(QDir(Content::teacherRoot()).filePath(file)));
    showChosen();
}

void RecorderWindow::openFolder()
{
    // The tests below run in this order: an empty name stops before a folder is made, and the
    // folder must exist before the desktop is asked to open it. mkpath() also succeeds when it is
    // already there.
    const QString folder = Content::teacherRoot();
    // The folder is made by the first save; before that there is an empty one to show.
    if (folder.isEmpty() || !QDir().mkpath(folder) ||
        !QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        ShowMessage(
            QStringLiteral("The folder of your recordings, %1, cannot be shown.")
                .arg(folder.isEmpty() ? QStringLiteral("in the user's data folder") : folder));
}

void RecorderWindow::showHelp()
{
    RecorderHelp::showHelp(this);
}

void RecorderWindow::showAbout()
{
    RecorderHelp::showAbout(this);
}

// The output says only once that sound is gone: when it already has, the
// teacher is told at once.
void RecorderWindow::listenForSound()
{
    // Called just after a play request. If sound is still there, the timer starts again from this
    // click, so that soundLost() can tell whether a loss belongs to it.
    if (AudioOutput::instance().silent())
        tellNoSound(true);
    else
        soundAsked.start();
}

void RecorderWindow::soundLost(const QString &what)
{
    // Stored before tellNoSound() is called, as the message is built from it.
    soundGone = what;
    // A loss 1200 ms after the click answers it with a message box; one after 5000 ms only changes
    // the status line. The validity test comes first because the time elapsed means nothing on a
    // timer that was not started.
    const bool asked = soundAsked.isValid() && soundAsked.elapsed() < soundAnswersWithinMs;
    // One click is answered once: a second loss soon after brings no further box.
    soundAsked.invalidate();
    tellNoSound(asked);
}

void RecorderWindow::soundBack()
{
    // The status line is cleared only if it still shows the notice, not some newer text. The
    // comparison rebuilds the notice from soundGone, so that must be cleared afterwards.
    if (status->text() == noSoundText())
        status->clear();
    soundGone.clear();
}

// Also used by soundBack() to recognise its own notice, so the same soundGone must always give the
// same text.
QString RecorderWindow::noSoundText() const
{
    return QStringLiteral("Nothing can be heard: %1. Check that this computer's sound works (the "
                          "desktop's sound settings show an output device), and try again.")
        .arg(soundGone.isEmpty() ? QStringLiteral("no audio device is available") : soundGone);
}

void RecorderWindow::tellNoSound(bool answeringTheTeacher)
{
    const QString text = noSoundText();
    // Written before the message box opens, so the notice is still readable once the box is
    // closed.
    status->setText(text);
    if (answeringTheTeacher)
        ShowMessage(text);
}

void RecorderWindow::showLevel(double peakDb)
{
    // Rounded to whole dB and held within the meter's range: -6.02 shows as -6, and the -120 of
    // pure silence as -60.
    meter->setValue(qBound(meterFloorDb, int(std::lround(peakDb)), 0));
}

void RecorderWindow::showTime()
{
    const qint64 ms = microphone.elapsedMs();
    timeLabel->setText(minutesAndSeconds(ms));
    // Checked at each tick: at 59950 ms the take goes on, at 60050 ms it is ended just as if Stop
    // had been pressed, and what was heard is kept if it is usable.
    if (ms >= longestTakeMs)
        stopTake();
}
