// SPDX-FileCopyrightText: 2026 The Miradole developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fair reference for the course's windows: a plain Qt program's windows with the
// same kinds and numbers of controls as the course's, the same texts (as Unicode),
// fonts, colours, sizes and pictures. Each function makes one window, named as the
// course's window is, in the middle of the screen; it is made when it is first shown.
// Nothing of the course is linked, only Qt.
#pragma once

#include <functional>

class QWidget;

namespace Reference {

// The title window; its button calls goOn.
QWidget *titleWindow(const std::function<void()> &goOn);
QWidget *vowelChart();
QWidget *consonantChart();
QWidget *vowelTest();
QWidget *consonantTest();
QWidget *sentenceBuilder();
QWidget *fillInTheBlanks();
// The story to read; its "Picture" button calls showPictures.
QWidget *reading(const std::function<void()> &showPictures);
// The story in pictures, which opens beside the story rather than in the middle.
QWidget *pictureStory();
QWidget *discourse();

} // namespace Reference
