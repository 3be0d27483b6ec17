// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "focusscrollarea.h"

#include <QApplication>
#include <QScrollBar>

FocusScrollArea::FocusScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // Tab goes to the letters in it, not to the area itself.
    setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this, &FocusScrollArea::bringIntoView);
}

QSize FocusScrollArea::sizeHint() const
{
    // The scroll area's own hint stops at a size for a few lines of text.
    const int frame = 2 * frameWidth();
    return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
}

void FocusScrollArea::bringIntoView(QWidget *, QWidget *now)
{
    if (now && widget() && widget()->isAncestorOf(now))
        ensureWidgetVisible(now, 0, 0);
}
