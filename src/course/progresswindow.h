// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the course remembers of the learner: each test's scores over time, the
// letters coloured by how often they were found at the first click, and the
// letters taken one for the other, each pair with buttons that play its two
// letters. The learner can export it all as CSV, to a file they choose, or have
// it forgotten once they have said so a second time. Whatever it shows is read
// afresh each time it is shown, without waiting for the store: it is shown when
// the store's thread has read it, and until then the window shows what it did.
#pragma once

#include "shell/exercise.h"
#include "shell/progress.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class ProgressWindow : public Exercise
{
    Q_OBJECT

public:
    explicit ProgressWindow(QWidget *parent = nullptr);

    // Reads the progress again, and shows it once it is read.
    void refresh();

    QLabel *status;
    QWidget *scores;
    QWidget *letters;
    QWidget *confusions;
    QWidget *forgetQuestion;
    QPushButton *forgetYes;
    QPushButton *forgetNo;
    QPushButton *reviewButton;
    QPushButton *exportButton;
    QPushButton *forgetButton;
    QPushButton *quitButton;

signals:
    // "Review" was pressed: the review of the confused letters is wanted.
    void reviewWanted();

protected:
    void showEvent(QShowEvent *event) override;
    // Coming back to the window after answering elsewhere shows the new answers.
    bool event(QEvent *event) override;

private:
    void showSummary(const Progress::Summary &summary);
    void showScores(const QList<Progress::Score> &scores);
    void showLetters(const QList<Progress::LetterRecord> &records);
    void showConfusions(const QList<Progress::Confusion> &pairs);
    void showHealth(const Progress::Health &health, bool nothing);
    void chooseExportFile();
    void exportTo(const QString &file);
    void forget();

    QScrollArea *scroll;
    quint64 shownUpTo = 0; // the store's count of events when last read
    QVBoxLayout *scoresLayout;
    QVBoxLayout *confusionsLayout;
};
