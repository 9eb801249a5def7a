/*
 * Runs a last save when the X server connection breaks, then ends the process with kExitCode.
 * Watch stores the save callback and puts OnConnectionLost in as Xlib's I/O error handler; Unwatch
 * restores the earlier handler.
 */
#include "engine/platform/sdl/DisplayLossGuard.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "engine/platform/Log.h"

namespace eng {

namespace {

std::function<void()>& Save() {
    static std::function<void()> save;
    return save;
}

bool g_watching = false;
XIOErrorHandler g_previous = nullptr;

// Never returns: Xlib would end the process through exit() when it did.
int OnConnectionLost(Display* display) {
    static bool lost = false;
    // Without this, a save that touches the display would re-enter the handler and start saving
    // again.
    if (lost) _exit(DisplayLossGuard::kExitCode);  // the save itself met the dead display
    lost = true;
    const char* name = display ? DisplayString(display) : nullptr;
    const std::string what = std::string("the display went away (the connection to the X server ") +
                             (name && *name ? name : "?") + " was lost)";
    std::fprintf(stderr, "xmas-escape: %s; saving what can be saved and quitting\n", what.c_str());
    Log::Error("Window: " + what + "; saving what can be saved and quitting");
    if (Save()) {
        try {
            Save()();
        } catch (const std::exception& e) {
            Log::Error(std::string("Window: saving after the display went away failed: ") + e.what());
        } catch (...) {
            Log::Error("Window: saving after the display went away failed");
        }
    }
    Log::Error("Window: quit with exit code " + std::to_string(DisplayLossGuard::kExitCode) +
               " after the display went away");
    // _exit flushes no stdio buffers, so this has to come first. _exit also skips atexit handlers
    // and static destructors, which could use the dead display.
    std::fflush(nullptr);
    _exit(DisplayLossGuard::kExitCode);
}

}  // namespace

void DisplayLossGuard::Watch(std::function<void()> save) {
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver is known only once SDL's video is initialised; before that, or with another
    // driver, nothing is installed.
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    Save() = std::move(save);
    // A repeated Watch replaces only the callback. Installing again would store OnConnectionLost
    // as its own predecessor, and Unwatch could not restore the real one.
    if (!g_watching) g_previous = XSetIOErrorHandler(&OnConnectionLost);
    g_watching = true;
}

void DisplayLossGuard::Unwatch() {
    if (!g_watching) return;
    XSetIOErrorHandler(g_previous);
    g_previous = nullptr;
    g_watching = false;
    Save() = nullptr;
}

}  // namespace eng
