#pragma once
// What a window fits each Engine of the session with, for both window runners (the desktop's
// SdlWindowRunner and the page's WebRunner): drawing on the window's renderer, the address
// opener, the screen size (all of it safe) and the pump's pointer geometry, and sound.
//
// The sound device opens once per window, right after the first frame has been presented
// (finding it can take a good part of the start-up); sources already playing then start on it,
// and engines attached later get it at once. Once a frame of a new scene has been presented,
// whatever only the old scene drew is released.
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Engine;
class Scene;
class SdlAudioDevice;
class SdlEventPump;
class SdlWindow;

class SdlEngineOutputs {
public:
    using UrlOpener = std::function<bool(const std::string&)>;

    SdlEngineOutputs();
    ~SdlEngineOutputs();

    // Fits `e` (a relaunch's new engine too); the window and the pump outlive every engine.
    void Attach(Engine& e, SdlWindow& window, SdlEventPump& pump, UrlOpener opener);
    // The engine attached last (nullptr before the first, and after Detach).
    Engine* engine() const { return engine_; }
    // The window's drawable size to the engine and the pump; nothing while it has no size
    // (minimised to nothing).
    void SyncScreen();
    // The renderer's device was reset: a fresh drawing backend on the same renderer.
    void ResetRenderer();
    // After each presented frame of `e`. True for the first frame the window presented.
    bool AfterPresent(Engine& e);
    // The window goes: the engine's backends go now, while the renderer and the device exist;
    // the next window opens sound afresh.
    void Detach(Engine& e);

private:
    void AttachAudio(Engine& e);
    void OpenAudio(Engine& e);

    SdlWindow* window_ = nullptr;
    SdlEventPump* pump_ = nullptr;
    Engine* engine_ = nullptr;
    std::unique_ptr<SdlAudioDevice> audio_;
    bool audioTried_ = false;
    bool presented_ = false;
    Scene* lastScene_ = nullptr;
    bool releasePending_ = false;
};

}  // namespace eng
