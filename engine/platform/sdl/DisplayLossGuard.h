#pragma once
// The display going away under an open window (the X server ends, the session is closed).
// Xlib reports a lost connection to its I/O error handler, and its own handler then ends the
// process with exit(): the static destructors tear the window down on the dead connection and
// wait on it for ever, at full speed, while SDL's signal handlers turn SIGTERM into a quit event
// nobody reads any more.
//
// Watch replaces that handler while the window is open. On a lost connection it says so (standard
// error and the log), runs `save` (which must not touch the display: no drawing, no window calls;
// the quit notice is what it is for), and ends the process at once with kExitCode, without the
// destructors: after a lost display nothing may talk to it again. `save` runs on the thread that
// met the error, the main thread (SDL talks to the display only there), from inside the SDL call
// that met it; exceptions from it are caught and logged.
//
// Only SDL's x11 video driver is watched; under another driver Watch does nothing.
#include <functional>

namespace eng {

class DisplayLossGuard {
public:
    static constexpr int kExitCode = 5;

    // After the window is open (the video driver is known then).
    static void Watch(std::function<void()> save);
    // After the display is closed: Xlib's own handling again.
    static void Unwatch();
};

}  // namespace eng
