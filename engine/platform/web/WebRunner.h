#pragma once
// The game in a browser page: the web build's window runner, beside SdlWindowRunner and behind
// the same App hooks. SDL's Emscripten video driver puts the window on the page's #canvas (WebGL
// through GLES2, SDL's software renderer without WebGL), so the window, the event pump, the
// drawing and the sound are the desktop's classes; what differs is who owns the loop and where
// the pause notices come from.
//
// - The loop is the browser's: Run starts it (one pass per animation frame) and returns at once;
//   each pass pumps the events and runs one Frame on real time. The page must get control back
//   between frames, or it neither draws nor answers.
// - Pause notices come from the page: hidden (visibilitychange, pagehide) and shown again, once
//   per transition. SDL's focus and visibility events are dropped: a click beside the page is
//   no pause, as no phone would send one.
// - Pointer: mouse and SDL's finger events as on the desktop. SDL cancels each touch's default
//   action, so the browser makes no mouse events of its own out of a touch and one touch is
//   exactly one tap.
// - The screen: the page sizes the canvas to its safe area (CSS); its pixel size is the render
//   system's screen and the safe area, followed at every resize.
// - Sound opens after the first frame, as on the desktop; the page resumes the browser's audio
//   context at the first gesture and when the tab comes back (browsers start sound only after a
//   gesture).
// - Saves: every save-store write and every pause asks WebStorage for a flush.
// - Ads: the simulated network's events run on the main loop's ticks (AdMainLoopExecutor), the
//   desktop's seam with no thread behind it, so the page needs no shared memory and plays over
//   plain HTTP.
// - Scripts: xe.runScript hands a driver script over; the game relaunches as a script run does
//   (first scene, fixed step) and the driver advances one frame per browser frame
//   (Driver::Step); the exit code goes back to the page. While it runs the page's own input is
//   ignored; afterwards the game plays on with it, on the script's clock. A script may also run
//   on the game as it is, without the relaunch (a test's check after real touches).
//
// An error that stops the game (a content error, anything unexpected escaping a frame) ends the
// loop and is shown on the page.
//
// LIMITATIONS: only in the web build; one window per page.
#include <memory>
#include <sstream>
#include <string>

#include "engine/platform/sdl/SdlEngineOutputs.h"

namespace eng {

class App;
class Driver;
class Engine;
class SdlWindow;
class SdlEventPump;

class WebRunner {
public:
    static WebRunner& Get();
    ~WebRunner();

    // The launch hook.
    void OnLaunch(App& app);
    // The window runner: starts the browser's loop and returns 0 (the runtime stays alive).
    int Run(App& app);

    // From the page.
    void PageHidden(bool hidden);
    // False when a script is already running or the game is not running.
    bool RunScript(std::string text, bool relaunch);
    // Each pass's wall time to the page from now on (scripts/bench --web).
    void RecordPasses(bool on) { recordPasses_ = on; }

private:
    WebRunner();
    static void Tick(void* self);
    void Pass();
    void Stop(const std::string& message);
    void AfterFrame(Engine& e);
    void PumpEvents();

    App* app_ = nullptr;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlEventPump> pump_;
    SdlEngineOutputs outputs_;
    std::unique_ptr<Driver> driver_;
    std::istringstream script_;
    bool triedOpen_ = false;
    bool running_ = false;
    bool hidden_ = false;
    bool recordPasses_ = false;
    double lastTick_ = 0;
};

}  // namespace eng
