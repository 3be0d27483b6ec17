// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The course's non-speech sounds, synthesised so that the build needs no
// recordings: a happy jingle for the main menu's picture, a bell for a picture
// put back in its place, and a dog's bark for the picture story.
#pragma once

#include "data/audio.h"

#include <QString>
#include <optional>

// The sound a manifest row names: "jingle", "bell" or "bark"; nothing for any other name.
std::optional<Clip> synthesise(const QString &name, int rate);
