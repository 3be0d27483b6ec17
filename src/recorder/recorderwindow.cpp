// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recorderwindow.h"

#include "recordings.h"
#include "shell/audiooutput.h"
#include "shell/fonts.h"
#include "shell/messages.h"
#include "shell/sounds.h"
#include "shell/wavedata.h"
#include "take.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

enum Column { FileColumn, TamilColumn, SaysColumn, EnglishColumn, YoursColumn };

// Long enough for the longest story sentence said slowly.
constexpr int longestTakeMs = 60000;
constexpr int meterFloorDb = -60;

QString minutesAndSeconds(qint64 ms)
{
    return QStringLiteral("%1:%2.%3")
        .arg(ms / 60000)
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 100 % 10);
}

} // namespace

RecorderWindow::RecorderWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RecorderWindow"));
    setWindowTitle(QStringLiteral("Miradole Recorder"));

    list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("recordings"));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Tamil"), QStringLiteral("Is"),
                           QStringLiteral("English"), QStringLiteral("Recording played")});
    const QFont tamilFont = Fonts::font(Fonts::tamilFace, 18, false);
    for (const Recording &recording : courseRecordings()) {
        auto *item = new QTreeWidgetItem(
            list, {recording.file, recording.tamil, recording.says, recording.english, {}});
        item->setFont(TamilColumn, tamilFont);
        item->setToolTip(TamilColumn, recording.tamil);
        item->setToolTip(EnglishColumn, recording.english);
    }
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        showReplaced(row);
    list->header()->setSectionResizeMode(QHeaderView::Interactive);
    list->setColumnWidth(FileColumn, 100);
    list->setColumnWidth(TamilColumn, 260);
    list->setColumnWidth(SaysColumn, 70);
    list->setColumnWidth(EnglishColumn, 330);

    playButton = new QPushButton(QStringLiteral("&Play the recording"), this);
    recordButton = new QPushButton(QStringLiteral("&Record"), this);
    playTakeButton = new QPushButton(QStringLiteral("&Hear the take"), this);
    saveButton = new QPushButton(QStringLiteral("&Save as my recording"), this);
    revertButton = new QPushButton(QStringLiteral("&Use the course's recording"), this);
    meter = new QProgressBar(this);
    meter->setRange(meterFloorDb, 0);
    meter->setValue(meterFloorDb);
    meter->setFormat(QStringLiteral("%v dB"));
    meter->setAccessibleName(QStringLiteral("Level"));
    timeLabel = new QLabel(minutesAndSeconds(0), this);
    timeLabel->setAccessibleName(QStringLiteral("Time"));
    timeLabel->setMinimumWidth(
        timeLabel->fontMetrics().horizontalAdvance(QStringLiteral("0:00.00")));
    status = new QLabel(this);
    status->setWordWrap(true);
    for (auto [control, name] : {std::pair<QWidget *, const char *>{playButton, "play"},
                                 {recordButton, "record"},
                                 {playTakeButton, "playTake"},
                                 {saveButton, "save"},
                                 {revertButton, "revert"},
                                 {meter, "meter"},
                                 {timeLabel, "time"},
                                 {status, "status"}})
        control->setObjectName(QLatin1String(name));

    auto *recording = new QHBoxLayout;
    recording->addWidget(playButton);
    recording->addWidget(recordButton);
    recording->addWidget(meter, 1);
    recording->addWidget(timeLabel);
    auto *keeping = new QHBoxLayout;
    keeping->addWidget(playTakeButton);
    keeping->addWidget(saveButton);
    keeping->addStretch(1);
    keeping->addWidget(revertButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addLayout(recording);
    layout->addLayout(keeping);
    layout->addWidget(status);
    resize(1000, 600);

    clockTimer.setInterval(100);
    connect(&clockTimer, &QTimer::timeout, this, &RecorderWindow::showTime);
    connect(&microphone, &Microphone::level, this, &RecorderWindow::showLevel);
    connect(list, &QTreeWidget::currentItemChanged, this, &RecorderWindow::showChosen);
    connect(list, &QTreeWidget::itemActivated, this, &RecorderWindow::playCurrent);
    connect(playButton, &QPushButton::clicked, this, &RecorderWindow::playCurrent);
    connect(recordButton, &QPushButton::clicked, this, &RecorderWindow::recordOrStop);
    connect(playTakeButton, &QPushButton::clicked, this, &RecorderWindow::playTake);
    connect(saveButton, &QPushButton::clicked, this, &RecorderWindow::saveTake);
    connect(revertButton, &QPushButton::clicked, this, &RecorderWindow::useCoursesRecording);

    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    showChosen();
}

QString RecorderWindow::chosenFile() const
{
    const QTreeWidgetItem *item = list->currentItem();
    return item ? item->text(FileColumn) : QString();
}

// A new choice starts afresh: a take belongs to the recording it was made for.
void RecorderWindow::showChosen()
{
    take = {};
    const bool chosen = !chosenFile().isEmpty();
    const bool recording = microphone.recording();
    list->setEnabled(!recording);
    playButton->setEnabled(chosen && !recording);
    recordButton->setEnabled(chosen);
    recordButton->setText(recording ? QStringLiteral("&Stop") : QStringLiteral("&Record"));
    playTakeButton->setEnabled(false);
    saveButton->setEnabled(false);
    revertButton->setEnabled(chosen && !recording && Take::isReplaced(chosenFile()));
}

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
    if (!chosenFile().isEmpty() && !microphone.recording())
        PlaySoundCommand(QStringLiteral("Play c:\\tamildir\\") + chosenFile());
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
    if (!microphone.start(&error)) {
        ShowMessage(error);
        return;
    }
    showChosen();
    timeLabel->setText(minutesAndSeconds(0));
    status->setText(QStringLiteral("Recording %1: say it now, then press Stop.").arg(chosenFile()));
    clockTimer.start();
}

void RecorderWindow::stopTake()
{
    clockTimer.stop();
    const Clip heard = microphone.stop();
    meter->setValue(meterFloorDb);
    showChosen();
    if (const QString problem = Take::problem(heard); !problem.isEmpty()) {
        status->setText(QStringLiteral("Nothing was kept of that take."));
        ShowMessage(problem);
        return;
    }
    take = Take::finished(heard);
    playTakeButton->setEnabled(true);
    saveButton->setEnabled(true);
    status->setText(QStringLiteral("Your take of %1 lasts %2 s, with the silence trimmed and the "
                                   "level set as for the course's recordings. Hear it, then save "
                                   "it or record again.")
                        .arg(chosenFile())
                        .arg(take.seconds(), 0, 'f', 2));
}

void RecorderWindow::playTake()
{
    if (take.samples.empty())
        return;
    WaveData wave;
    wave.sampleRate = take.rate;
    wave.channels = 1;
    wave.samples = take.samples;
    AudioOutput::instance().play(wave);
}

void RecorderWindow::saveTake()
{
    QString error;
    if (take.samples.empty())
        return;
    if (!Take::save(take, chosenFile(), &error)) {
        ShowMessage(QStringLiteral("The take could not be saved: %1.").arg(error));
        return;
    }
    showReplaced(list->indexOfTopLevelItem(list->currentItem()));
    status->setText(
        QStringLiteral("Saved: the course now plays your recording of %1.").arg(chosenFile()));
    showChosen();
}

void RecorderWindow::useCoursesRecording()
{
    QString error;
    if (!Take::revert(chosenFile(), &error)) {
        ShowMessage(QStringLiteral("Your recording could not be deleted: %1.").arg(error));
        return;
    }
    showReplaced(list->indexOfTopLevelItem(list->currentItem()));
    status->setText(QStringLiteral("Your recording of %1 is deleted: the course plays its own "
                                   "again.")
                        .arg(chosenFile()));
    showChosen();
}

void RecorderWindow::showLevel(double peakDb)
{
    meter->setValue(qBound(meterFloorDb, int(std::lround(peakDb)), 0));
}

void RecorderWindow::showTime()
{
    const qint64 ms = microphone.elapsedMs();
    timeLabel->setText(minutesAndSeconds(ms));
    if (ms >= longestTakeMs)
        stopTake();
}
