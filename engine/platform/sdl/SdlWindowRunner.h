#pragma once
// The game in a real window. At each launch that is not headless it opens the window (once; it
// outlives relaunches) and fits the new Engine with the window's backends: drawing, the address
// opener, the screen size, and sound (silent when there is no device). The sound device opens
// right after the first frame is shown, off the start-up path; sources already playing then
// start on it.
// Run then owns the real-time loop: events, the frame's real delta, one Frame per pass, pacing
// when presenting does not wait for the display. With --script the driver plays the script in
// the window instead, frame by frame at the fixed step, each frame presented.
//
// With --frame-trace each frame, headless or shown, writes its line of the frame trace
// (FrameTrace.h) once it has been presented.
//
// Closing the window, SIGINT or SIGTERM (Interrupt.h) end the loop with the quit notice and exit
// code 0; during a script closing the window stops the script (a failure: the script did not
// finish) and a signal interrupts it (the driver's report and exit code). No window at all is exit
// code 2. The display going away saves through the quit notice and ends the process with
// DisplayLossGuard::kExitCode (5), touching the display no more.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/platform/sdl/SdlEngineOutputs.h"
#include "engine/platform/sdl/SdlWindowOptions.h"

namespace eng {

class App;
class Engine;
class SdlWindow;
class SdlEventPump;
class FrameTrace;

class SdlWindowRunner {
public:
    // Thrown from the end of a frame when the window is closed while a script runs.
    class WindowClosed : public std::runtime_error {
    public:
        WindowClosed() : std::runtime_error("the window was closed") {}
    };

    static SdlWindowRunner& Get();
    ~SdlWindowRunner();

    // The launch hook.
    void OnLaunch(App& app);
    // The window runner: returns the exit code.
    int Run(App& app);
    // The open window (nullptr when none is open).
    SdlWindow* window() const { return window_.get(); }

private:
    SdlWindowRunner();
    void Open(App& app);
    void Close(App& app);
    void AfterFrame(Engine& e);
    int Loop(App& app);

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlEventPump> pump_;
    SdlEngineOutputs outputs_;
    std::unique_ptr<FrameTrace> trace_;  // --frame-trace: kept for the whole process
    SdlWindowOptions options_;
    std::string openError_;
    bool triedOpen_ = false;
    bool scripted_ = false;
    bool quit_ = false;
};

}  // namespace eng
