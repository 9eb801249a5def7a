/*
 * Fits one engine at a time to the window's drawing, pointer geometry, link opener and sound.
 * Attach stores the pointers that SyncScreen and ResetRenderer work from, and Detach clears them.
 * AfterPresent does the delayed work: it tries the sound device once, and releases unused drawing
 * resources after a scene change. audioTried_ outlasts a new Attach, so a later engine gets its
 * audio backend there.
 */
#include "engine/platform/sdl/SdlEngineOutputs.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/audio/sdl/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlEventPump.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"

namespace eng {

// Defined here, where SdlAudioDevice is a complete type, because the unique_ptr member must be
// able to destroy it.
SdlEngineOutputs::SdlEngineOutputs() = default;
SdlEngineOutputs::~SdlEngineOutputs() = default;

void SdlEngineOutputs::Attach(Engine& e, SdlWindow& window, SdlEventPump& pump, UrlOpener opener) {
    window_ = &window;
    pump_ = &pump;
    engine_ = &e;
    e.render().SetBackend(std::make_unique<SdlRenderBackend>(window.renderer()));
    // Before the device is open sources only keep time; OpenAudio catches them up.
    if (audioTried_) AttachAudio(e);
    e.platform().SetUrlOpener(std::move(opener));
    SyncScreen();
    // The remembered scene belonged to the previous engine; null makes this engine's first scene
    // count as no change.
    lastScene_ = nullptr;
    releasePending_ = false;
}

void SdlEngineOutputs::SyncScreen() {
    if (!engine_ || !window_) return;
    Vec2 px = window_->pixelSize();
    if (px.x <= 0 || px.y <= 0) return;  // minimised to nothing
    engine_->render().SetScreenSize(px);
    engine_->platform().SetSafeArea({0, 0, px.x, px.y});
    pump_->SetGeometry(window_->pointSize(), px);
}

void SdlEngineOutputs::ResetRenderer() {
    if (engine_ && window_)
        engine_->render().SetBackend(std::make_unique<SdlRenderBackend>(window_->renderer()));
}

void SdlEngineOutputs::AttachAudio(Engine& e) {
    if (audio_)
        e.audio().SetBackend(std::make_unique<SdlMixerBackend>());
    else
        e.audio().SetBackend(std::make_unique<SilentAudioBackend>());
}

void SdlEngineOutputs::OpenAudio(Engine& e) {
    // Set before the outcome is known, so a failed open is not tried again after every frame.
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

bool SdlEngineOutputs::AfterPresent(Engine& e) {
    const bool first = !presented_;
    if (first) {
        presented_ = true;
        Log::Info("Window: first frame presented");
    }
    if (!audioTried_) OpenAudio(e);
    // Once a frame of a new scene is drawn, whatever the old scene alone drew can go.
    if (releasePending_) {
        if (RenderBackend* b = e.render().backend()) b->ReleaseUnused();
        releasePending_ = false;
    }
    // Compared after the release step, so the release comes one call later: the first presented
    // frame of scene B sets the flag, the second releases. A first scene, with lastScene_ still
    // null, sets nothing.
    if (e.currentScene() != lastScene_) {
        releasePending_ = lastScene_ != nullptr;
        lastScene_ = e.currentScene();
    }
    return first;
}

void SdlEngineOutputs::Detach(Engine& e) {
    e.render().SetBackend(nullptr);
    e.audio().SetBackend(nullptr);
    e.platform().SetUrlOpener(nullptr);
    engine_ = nullptr;
    window_ = nullptr;
    pump_ = nullptr;
    // Reset only after the engine has dropped its audio backend above.
    audio_.reset();
    audioTried_ = false;
    presented_ = false;
}

}  // namespace eng
