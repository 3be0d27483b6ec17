// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A scroll area for a window's letters: as large as its letters ask when the
// screen has room, scrolling them where it has not, and bringing whichever of them
// takes the keyboard focus into view, however it got there.
#pragma once

#include <QScrollArea>

class FocusScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit FocusScrollArea(QWidget *parent = nullptr);

    // The whole of what it holds: a window opens large enough for all of it.
    QSize sizeHint() const override;

private:
    void bringIntoView(QWidget *old, QWidget *now);
};
