#include "engine/platform/sdl/SdlWindowRunner.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/FrameTrace.h"
#include "engine/platform/Interrupt.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/DisplayLossGuard.h"
#include "engine/platform/sdl/SdlEventPump.h"
#include "engine/platform/sdl/SdlUrlOpener.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"

namespace eng {

SdlWindowRunner::SdlWindowRunner() = default;
SdlWindowRunner::~SdlWindowRunner() = default;

SdlWindowRunner& SdlWindowRunner::Get() {
    static SdlWindowRunner runner;
    return runner;
}

void SdlWindowRunner::OnLaunch(App& app) {
    if (app.options().HasExtra(FrameTrace::kOption) && !trace_) trace_ = std::make_unique<FrameTrace>(stdout);
    if (app.engine().config().headless) {
        // A relaunch frees the engine with its observers, so this never outlives it.
        if (trace_)
            app.engine().AddFrameObserver([t = trace_.get(), ep = &app.engine()] { t->FrameDone(*ep, 0); });
        return;
    }
    scripted_ = !app.options().script.empty();
    if (!window_ && !triedOpen_) Open(app);
    if (window_) {
        Engine& e = app.engine();
        outputs_.Attach(e, *window_, *pump_, &SdlUrlOpener::Open);
        // A relaunch frees the engine with its observers, so this never outlives it.
        e.AddFrameObserver([this, ep = &e] {
            if (outputs_.engine() == ep && window_) AfterFrame(*ep);
        });
        if (trace_) trace_->Attach(e);
    }
}

void SdlWindowRunner::Open(App& app) {
    triedOpen_ = true;
    options_ = SdlWindowOptions::From(app.engine().settings(), app.options());
    window_ = SdlWindow::Open(options_, openError_);
    if (!window_) return;
    Log::Info("Window: " + window_->description());

    SdlEventPump::Handlers h;
    h.pointer = [this](const PointerEvent& p) {
        if (Engine* e = outputs_.engine()) e->input().Push(p);
    };
    h.key = [this](Key k, bool down) {
        if (Engine* e = outputs_.engine()) e->input().PushKey(k, down);
    };
    h.pause = [this](bool paused) {
        if (Engine* e = outputs_.engine()) e->NotifyPause(paused);
    };
    h.quit = [this] { quit_ = true; };
    h.resized = [this] { outputs_.SyncScreen(); };
    h.toggleFullscreen = [this] { window_->ToggleFullscreen(); };
    h.deviceReset = [this] { outputs_.ResetRenderer(); };
    pump_ = std::make_unique<SdlEventPump>(std::move(h));
    pump_->SetInteractive(!scripted_);
    // Saving is all the engine can still do then; the window and the renderer are left alone.
    DisplayLossGuard::Watch([this] {
        if (Engine* e = outputs_.engine()) e->NotifyQuit();
    });
}

void SdlWindowRunner::AfterFrame(Engine& e) {
    double presentStart = trace_ ? FrameTrace::ThreadCpuSeconds() : 0;
    window_->Present();
    double presentCpu = trace_ ? FrameTrace::ThreadCpuSeconds() - presentStart : 0;
    outputs_.AfterPresent(e);
    if (trace_) trace_->FrameDone(e, presentCpu);
    if (scripted_) {
        pump_->Poll();
        if (quit_) throw WindowClosed();
    }
}

int SdlWindowRunner::Loop(App& app) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // A stop signal is the player quitting: the quit notice, then a normal end.
    while (!quit_ && !Interrupt::Pending()) {
        pump_->Poll();
        if (quit_) break;
        // Minimised, the game runs on slowly (sources and timers keep real time) and draws little.
        if (pump_->minimized()) SDL_WaitEventTimeout(nullptr, 100);
        Uint64 start = SDL_GetPerformanceCounter();
        Engine& e = app.engine();  // a relaunch replaces it (the launch hook fitted the new one)
        e.SetRealDelta(static_cast<double>(start - last) / freq);
        last = start;
        e.Frame();
        if (app.engine().quitRequested()) break;
        // The cap holds even with vsync: drivers that claim it do not always wait (SDL's software
        // renderer never does), and a present that does wait leaves nothing to sleep here.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
        double left = 1.0 / options_.maxFps - spent;
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
    if (int signal = Interrupt::Pending())
        Log::Info("Quitting on " + Interrupt::Name(signal) + ", as on the quit notice");
    app.engine().NotifyQuit();
    return 0;
}

int SdlWindowRunner::Run(App& app) {
    if (!window_) {
        std::fprintf(stderr, "xmas-escape: cannot open a window: %s\n", openError_.c_str());
        Log::Error("Window: cannot open a window: " + openError_);
        return 2;
    }
    int rc = 0;
    try {
        rc = scripted_ ? app.RunScript() : Loop(app);
    } catch (...) {
        Close(app);  // a content error stops the game: the window goes first
        throw;
    }
    Close(app);
    return rc;
}

void SdlWindowRunner::Close(App& app) {
    // The engine outlives the window: its backends go now, while the renderer and device exist.
    outputs_.Detach(app.engine());
    pump_.reset();
    window_.reset();
    // The session's end: SDL lets go of what it opened for the window (the desktop bus, the GL
    // library) only here.
    SDL_Quit();
    DisplayLossGuard::Unwatch();
    triedOpen_ = false;
    quit_ = false;
}

}  // namespace eng
