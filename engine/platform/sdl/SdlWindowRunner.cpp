#include "engine/platform/sdl/SdlWindowRunner.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/audio/sdl/SilentAudioBackend.h"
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
        Attach(app.engine());
        if (trace_) trace_->Attach(app.engine());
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
        if (engine_) engine_->input().Push(p);
    };
    h.key = [this](Key k, bool down) {
        if (engine_) engine_->input().PushKey(k, down);
    };
    h.pause = [this](bool paused) {
        if (engine_) engine_->NotifyPause(paused);
    };
    h.quit = [this] { quit_ = true; };
    h.resized = [this] { SyncScreen(); };
    h.toggleFullscreen = [this] { window_->ToggleFullscreen(); };
    h.deviceReset = [this] {
        if (engine_) engine_->render().SetBackend(std::make_unique<SdlRenderBackend>(window_->renderer()));
    };
    pump_ = std::make_unique<SdlEventPump>(std::move(h));
    pump_->SetInteractive(!scripted_);
    // Saving is all the engine can still do then; the window and the renderer are left alone.
    DisplayLossGuard::Watch([this] {
        if (engine_) engine_->NotifyQuit();
    });
}

void SdlWindowRunner::Attach(Engine& e) {
    engine_ = &e;
    e.render().SetBackend(std::make_unique<SdlRenderBackend>(window_->renderer()));
    // Before the device is open sources only keep time; OpenAudio catches them up.
    if (audioTried_) AttachAudio(e);
    e.platform().SetUrlOpener(&SdlUrlOpener::Open);
    SyncScreen();
    lastScene_ = nullptr;
    releasePending_ = false;
    // A relaunch frees the engine with its observers, so this never outlives it.
    e.AddFrameObserver([this, ep = &e] {
        if (engine_ == ep && window_) AfterFrame(*ep);
    });
}

void SdlWindowRunner::AttachAudio(Engine& e) {
    if (audio_)
        e.audio().SetBackend(std::make_unique<SdlMixerBackend>());
    else
        e.audio().SetBackend(std::make_unique<SilentAudioBackend>());
}

void SdlWindowRunner::OpenAudio(Engine& e) {
    // After the first frame: finding the sound device can take a good part of the start-up.
    audioTried_ = true;
    std::string error;
    audio_ = SdlAudioDevice::Open(error);
    if (audio_)
        Log::Info("Audio: playing through the " + audio_->driver() + " driver");
    else
        Log::Warning("Audio: " + error + "; the game runs silent");
    AttachAudio(e);
    // What started before the device was there (a title theme playing on awake) starts now.
    AudioBackend* b = e.audio().backend();
    for (AudioSource* src : e.FindObjectsOfType<AudioSource>())
        if (src->isPlaying()) {
            b->SetVolume(*src, src->volume, src->mute);
            b->Play(*src, *src->clip, src->loop);
        }
}

void SdlWindowRunner::SyncScreen() {
    if (!engine_ || !window_) return;
    Vec2 px = window_->pixelSize();
    if (px.x <= 0 || px.y <= 0) return;  // minimised to nothing
    engine_->render().SetScreenSize(px);
    engine_->platform().SetSafeArea({0, 0, px.x, px.y});
    pump_->SetGeometry(window_->pointSize(), px);
}

void SdlWindowRunner::AfterFrame(Engine& e) {
    double presentStart = trace_ ? FrameTrace::ThreadCpuSeconds() : 0;
    window_->Present();
    double presentCpu = trace_ ? FrameTrace::ThreadCpuSeconds() - presentStart : 0;
    if (!presented_) {
        presented_ = true;
        Log::Info("Window: first frame presented");
    }
    if (!audioTried_) OpenAudio(e);
    // Once a frame of a new scene is drawn, whatever the old scene alone drew can go.
    if (releasePending_) {
        if (RenderBackend* b = e.render().backend()) b->ReleaseUnused();
        releasePending_ = false;
    }
    if (e.currentScene() != lastScene_) {
        releasePending_ = lastScene_ != nullptr;
        lastScene_ = e.currentScene();
    }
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
    Engine& e = app.engine();
    e.render().SetBackend(nullptr);
    e.audio().SetBackend(nullptr);
    e.platform().SetUrlOpener(nullptr);
    engine_ = nullptr;
    pump_.reset();
    audio_.reset();
    window_.reset();
    // The session's end: SDL lets go of what it opened for the window (the desktop bus, the GL
    // library) only here.
    SDL_Quit();
    DisplayLossGuard::Unwatch();
    triedOpen_ = false;
    audioTried_ = false;
    quit_ = false;
    presented_ = false;
}

}  // namespace eng
