// Readying a hidden window for a quick first showing.
#pragma once

class QWidget;

namespace Windows {

// Lays the window out and paints it once off the screen, into a scratch image, so
// that its fonts, glyphs and text layouts are ready when it is shown; makes its
// native window, in the middle of the screen unless the window has a place of its
// own, and loads the pointer shapes its controls use. Nothing of it appears on the
// screen, and it is given no pixel buffer before its showing.
void warmUp(QWidget *window);

} // namespace Windows
