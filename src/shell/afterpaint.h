// Work that can wait for the screen: started from the event loop once every window
// on its way to the screen has painted, so that it never holds a window back.
#pragma once

#include <functional>

class QObject;

namespace AfterPaint {

// Runs the action on a later turn of the event loop, after the first paint of any
// window that is shown but not yet on the screen. Dropped if the context goes first.
void run(QObject *context, std::function<void()> action);

} // namespace AfterPaint
