// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What every window test needs: the media services recording instead of playing,
// a scratch content folder holding small valid pictures (so a test may break or
// remove one), and helpers to click like a learner.
#pragma once

#include "support/mediarecorder.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QAction;
class QMenu;
class QWidget;

class CourseFixture
{
public:
    CourseFixture();
    ~CourseFixture();
    CourseFixture(const CourseFixture &) = delete;
    CourseFixture &operator=(const CourseFixture &) = delete;

    MediaRecorder recorder;

    QString contentPath(const QString &fileName) const;
    // In the teacher's folder, which does not exist until a test makes it.
    QString teacherPath(const QString &fileName) const;
    void removeContentFile(const QString &fileName);
    void writeContentFile(const QString &fileName, const QByteArray &bytes);

    // A left click in the middle of a control, delivered as real mouse events.
    static void click(QWidget *control);
    // A menu command chosen by the learner.
    static void choose(QAction *action);
    // Opens every exercise from the main menu, as a learner going through the
    // levels does, and their progress and its review, the picture story from the
    // reading, and a series and its drill from the chart of the combined letters.
    static void openEveryExercise();
    // Answers the first two letters of the vowel test, a and aa, each wrongly with
    // the other and then rightly, so that the learner's progress and its review
    // have something to show.
    static void confuseTwoLetters();
    // Shows the title window and the main menu, confuses two letters, opens every
    // exercise, and returns them all, the title window first.
    static QList<QWidget *> showEveryWindow();
    // Lets deferred deletions and posted events run.
    static void settle();
    // Waits until the store has answered what the windows asked of it (the progress
    // window's figures, the review's pairs), and they have shown it.
    static void waitForStore();

private:
    QTemporaryDir scratch;
    QTemporaryDir teachers;
    QString progressFolder;
};

// The names of the exercise windows (the picture story included), sorted.
const QStringList &exerciseWindowNames();

// Whether a window stands in the middle of its screen, by its outer size.
bool isCentred(const QWidget *window);

// The name of the first control that a window does not show whole; empty when it
// shows every one (controls it keeps hidden do not count).
QString controlCutOff(const QWidget *window);

// Writes a tone as a 16-bit mono WAV file, followed by quietMs of silence.
void writeToneWave(const QString &filePath, int milliseconds, int sampleRate = 22050,
                   int pitch = 440, int quietMs = 0);
