// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plainwindow.h"

#include <QPushButton>
#include <QVBoxLayout>

PlainWindow::PlainWindow(const QString &wavePath, QWidget *parent)
    : QWidget(parent), wavePath(wavePath)
{
    setWindowTitle(QStringLiteral("Plain Qt"));
    playButton = new QPushButton(QStringLiteral("Play"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(playButton);
    resize(320, 200);
    // The bare name would mean the constructor's parameter, which the lambda does not capture;
    // this->wavePath reads the member at each click.
    connect(playButton, &QPushButton::clicked, this, [this] { sound.play(this->wavePath); });
}
