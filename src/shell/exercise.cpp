// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exercise.h"

#include "pictures.h"
#include "twips.h"

// Places an exercise window and loads its icon, then its content; later announces its leaving.
Exercise::Exercise(QWidget *parent) : QWidget(parent)
{}

void Exercise::load()
{
    if (!testAttribute(Qt::WA_Moved))
        Twips::centreOnScreen(this);
    else
        Twips::keepOnScreen(this);
    if (SetCourseIcon(this))
        loadContent();
}

void Exercise::leave(Next next)
{
    // Hidden first, so slots connected to left() run with this window already gone.
    hide();
    emit left(next);
}
