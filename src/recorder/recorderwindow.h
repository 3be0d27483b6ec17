// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's recorder: every recording of the course with what it says, and
// whether the teacher has replaced it; for the chosen one, play the recording the
// course uses now, record a take from the microphone (with a level meter and the
// time so far), hear the take, save it as the teacher's recording, or go back to
// the course's own.
#pragma once

#include "data/audio.h"
#include "microphone.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

class RecorderWindow : public QWidget
{
    Q_OBJECT

public:
    explicit RecorderWindow(QWidget *parent = nullptr);

private:
    void showChosen();
    void playCurrent();
    void recordOrStop();
    void startTake();
    void stopTake();
    void playTake();
    void saveTake();
    void useCoursesRecording();
    void showLevel(double peakDb);
    void showTime();
    void showReplaced(int row);
    QString chosenFile() const;

    QTreeWidget *list;
    QPushButton *playButton;
    QPushButton *recordButton;
    QPushButton *playTakeButton;
    QPushButton *saveButton;
    QPushButton *revertButton;
    QProgressBar *meter;
    QLabel *timeLabel;
    QLabel *status;

    Microphone microphone;
    QTimer clockTimer;
    Clip take; // finished, for the chosen recording; empty when there is none
};
