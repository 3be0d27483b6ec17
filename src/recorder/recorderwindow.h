// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's recorder: every recording of the course with what it says, and
// whether the teacher has replaced it; for the chosen one, its whole text large
// enough to read aloud from, play the recording the course uses now, record a
// take from the microphone (with a level meter and the time so far) or take a
// sound file the teacher has, hear the take, save it as the teacher's recording,
// or go back to the course's own and, should the teacher change their mind, put
// theirs back.
#pragma once

#include "data/audio.h"
#include "microphone.h"

#include <QElapsedTimer>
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
    QPushButton *makeButton(const char *name, const QString &text, void (RecorderWindow::*act)());
    void showChosen();
    void playCurrent();
    void recordOrStop();
    void startTake();
    void stopTake();
    void chooseSoundFile();
    void takeSoundFile(const QString &fileName, const QString &path, const Clip &heard,
                       const QString &error);
    void keep(const Clip &heard, const QString &whence);
    void playTake();
    void saveTake();
    void useCoursesRecording();
    void putBackMyRecording();
    void openFolder();
    void showHelp();
    void showAbout();
    void listenForSound();
    void soundLost(const QString &what);
    void tellNoSound(bool answeringTheTeacher);
    void soundBack();
    QString noSoundText() const;
    void showLevel(double peakDb);
    void showTime();
    void showReplaced(int row);
    QString chosenFile() const;

    QTreeWidget *list;
    QLabel *script;
    QLabel *meaning;
    QPushButton *playButton;
    QPushButton *recordButton;
    QPushButton *fileButton;
    QPushButton *playTakeButton;
    QPushButton *saveButton;
    QPushButton *revertButton;
    QPushButton *putBackButton;
    QPushButton *folderButton;
    QPushButton *helpButton;
    QPushButton *aboutButton;
    QProgressBar *meter;
    QLabel *timeLabel;
    QLabel *status;

    Microphone microphone;
    QTimer clockTimer;
    Clip take;                // finished, for the chosen recording; empty when there is none
    QString fileBeingRead;    // the recording a sound file is being read for
    QString soundGone;        // what the audio output last said of lost sound
    QElapsedTimer soundAsked; // since the teacher last asked to hear something
};
