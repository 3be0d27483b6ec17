// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A test's scores over time as a small line chart, oldest on the left, with the
// figures as its accessible description for a screen reader.
#pragma once

#include <QList>
#include <QWidget>

class ScoreChart : public QWidget
{
    Q_OBJECT

public:
    ScoreChart(const QString &test, const QList<int> &scores, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {240, 60}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QList<int> scores;
};
