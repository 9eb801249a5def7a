#include "engine/platform/web/WebRunner.h"

#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>

#include "engine/ads/AdMainLoopExecutor.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/automation/Driver.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlEventPump.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdl/SdlWindowOptions.h"
#include "engine/platform/web/WebPage.h"
#include "engine/platform/web/WebStorage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/save/SaveStore.h"

namespace eng {

namespace {

// SDL's own idea of when the game is away: on a page, only the page's visibility counts.
bool IsFocusOrVisibility(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

double NowSeconds() {
    return emscripten_get_now() / 1000.0;
}

}  // namespace

WebRunner::WebRunner() = default;
WebRunner::~WebRunner() = default;

WebRunner& WebRunner::Get() {
    static WebRunner runner;
    return runner;
}

void WebRunner::OnLaunch(App& app) {
    app_ = &app;
    if (!window_ && !triedOpen_) {
        triedOpen_ = true;
        std::string error;
        window_ = SdlWindow::Open(SdlWindowOptions::From(app.engine().settings(), app.options()), error);
        if (!window_) {
            Log::Error("Window: cannot open the game's canvas: " + error);
            return;
        }
        Log::Info("Window: " + window_->description());
        if (window_->software())
            WebPage::Notice("webgl",
                            "This browser gives the game no WebGL, so it draws without the graphics chip: "
                            "expect it to run slowly.");
        SdlEventPump::Handlers h;
        h.pointer = [this](const PointerEvent& p) {
            if (Engine* e = outputs_.engine()) e->input().Push(p);
        };
        h.key = [this](Key k, bool down) {
            if (Engine* e = outputs_.engine()) e->input().PushKey(k, down);
        };
        h.resized = [this] { outputs_.SyncScreen(); };
        h.deviceReset = [this] { outputs_.ResetRenderer(); };
        pump_ = std::make_unique<SdlEventPump>(std::move(h));
    }
    // No threads here: the simulated ad network's events run on the main loop's ticks.
    app.engine().SetAds(std::make_shared<SimulatedAdNetwork>(
        app.engine(), AdMainLoopExecutor::Factory(app.engine().mainThread())));
    // Every write that reached the save file is written back to the browser's storage.
    app.engine().save().SetWriteObserver({nullptr, [](const std::string&, bool ok) {
                                              if (ok) WebStorage::Flush();
                                          }});
    if (!window_) return;
    Engine& e = app.engine();
    // The page lays the canvas out inside the screen's safe area: all of it is safe.
    outputs_.Attach(e, *window_, *pump_, &WebPage::OpenUrl);
    // A relaunch frees the engine with its observers, so this never outlives it.
    e.AddFrameObserver([this, ep = &e] {
        if (outputs_.engine() == ep) AfterFrame(*ep);
    });
}

void WebRunner::AfterFrame(Engine& e) {
    window_->Present();
    // Sound opens here too; the page resumes the browser's audio context at the first gesture.
    if (outputs_.AfterPresent(e)) WebPage::FirstFramePresented();
}

void WebRunner::PumpEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
        if (!IsFocusOrVisibility(ev)) pump_->Handle(ev);
}

int WebRunner::Run(App& app) {
    app_ = &app;
    if (!window_) {
        WebPage::Stopped(
            "The game cannot draw in this browser: its canvas could not be opened. See the console.");
        return 2;
    }
    running_ = true;
    lastTick_ = NowSeconds();
    // One pass per animation frame (fps 0); returns at once, the runtime is built not to exit.
    emscripten_set_main_loop_arg(&WebRunner::Tick, this, 0, 0);
    return 0;
}

void WebRunner::Tick(void* self) {
    static_cast<WebRunner*>(self)->Pass();
}

void WebRunner::Pass() {
    if (!running_) return;
    try {
        double now = NowSeconds();
        PumpEvents();
        if (driver_) {
            if (!driver_->Step()) {
                int code = driver_->result();
                driver_.reset();
                pump_->SetInteractive(true);  // the page's own input again, on the script's clock
                WebPage::ScriptEnded(code);
            }
        } else {
            Engine& e = app_->engine();  // a relaunch replaces it (the launch hook fitted the new one)
            e.SetRealDelta(now - lastTick_);
            e.Frame();
            if (e.quitRequested()) {
                e.NotifyQuit();
                WebStorage::Flush();
                Stop("");
            }
        }
        lastTick_ = now;
        if (recordPasses_)
            WebPage::PassTimed(app_->engine().time().frameCount, (NowSeconds() - now) * 1000.0);
    } catch (const ContentError& e) {
        Stop(std::string("content error: ") + e.what());
    } catch (const std::exception& e) {
        Stop(std::string("internal error: ") + e.what());
    }
}

void WebRunner::Stop(const std::string& message) {
    running_ = false;
    emscripten_cancel_main_loop();
    if (!message.empty()) Log::Error(message);
    WebPage::Stopped(message.empty() ? "The game has ended." : "The game has stopped: " + message);
}

void WebRunner::PageHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    // While a script runs, the script alone decides (as a window does for a script).
    Engine* engine = outputs_.engine();
    if (!running_ || driver_ || !engine) return;
    try {
        engine->NotifyPause(hidden);
    } catch (const std::exception& e) {
        Stop(std::string("internal error: ") + e.what());
        return;
    }
    // The game saved what it saves on a pause; a page being hidden may be closed next.
    if (hidden) WebStorage::Flush();
}

bool WebRunner::RunScript(std::string text, bool relaunch) {
    if (!running_ || driver_) return false;
    script_.str(std::move(text));
    script_.clear();
    // What the player did before the script was handed over still counts (a test's real touch
    // just before its check); from here on the script alone decides.
    PumpEvents();
    pump_->SetInteractive(false);
    if (relaunch) {
        AppOptions& o = app_->options();
        o.script = "<page>";
        o.window = true;  // drawn in the page, on the fixed step
        try {
            app_->Relaunch();
        } catch (const ContentError& e) {
            Stop(std::string("content error: ") + e.what());
            return false;
        }
    }
    driver_ = std::make_unique<Driver>(*app_);
    driver_->Begin(script_, "page script");
    return true;
}

}  // namespace eng

// The page's calls (web/page.js).
extern "C" {
EMSCRIPTEN_KEEPALIVE void xe_web_page_hidden(int hidden) {
    eng::WebRunner::Get().PageHidden(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void xe_web_record_passes(int on) {
    eng::WebRunner::Get().RecordPasses(on != 0);
}
EMSCRIPTEN_KEEPALIVE int xe_web_run_script(const char* text, int relaunch) {
    return eng::WebRunner::Get().RunScript(text ? text : "", relaunch != 0) ? 1 : 0;
}
}
