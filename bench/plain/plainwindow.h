// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The benchmarks' baseline: the smallest Qt Widgets program that does what the
// course does at its simplest, one window with one button that plays a wave file
// through Qt Multimedia, the way a plain Qt program would.
#pragma once

#include "plainsound.h"

#include <QString>
#include <QWidget>

class QPushButton;

class PlainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PlainWindow(const QString &wavePath, QWidget *parent = nullptr);

    QPushButton *playButton;

private:
    QString wavePath;
    PlainSound sound;
};
