#pragma once
// The runtime's world: scenes and their objects, the frame loop, time, timers, and the
// subsystems (content, input, rendering, audio, tweens, save store, platform). One Engine is
// current at a time; a relaunch in the same process makes a new one on the same data folder.
//
// Frame order (one pass of Frame()):
//   1. platform events, the main-thread queue, pointer input (dispatched to event triggers)
//   2. start steps of components that have not started
//   3. every-frame steps (Update)
//   4. timers, routines and next-frame signals
//   5. tweens
//   6. render
//   7. destruction of the objects destroyed during this frame (OnDestroy, then freed)
//   8. a pending scene switch (the old scene is destroyed, the new one created and awoken)
// Time advances at the start of the pass, so everything in a pass sees the same game time.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/rx/MainThreadQueue.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"

namespace eng {

class Assets;
class Input;
class RenderSystem;
class AudioSystem;
class Platform;
class SaveStore;
class TweenManager;
class TemplateRef;

struct EngineConfig {
    std::filesystem::path contentRoot;
    std::filesystem::path dataDir;
    bool headless = true;
    double fixedStep = 1.0 / 60.0;  // headless step; 0: real time
    int screenWidth = 1080;
    int screenHeight = 1920;
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* Current();

    const EngineConfig& config() const { return config_; }
    // content/settings.json (an empty object when there is none).
    const nlohmann::ordered_json& settings() const { return settings_; }
    void SetSettings(nlohmann::ordered_json s) { settings_ = std::move(s); }

    // ---- objects ----
    // A new empty object at the top level of the current scene or under `parent`; its hooks run
    // as components are added.
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr, bool rect = false);
    // Creates a template at the top level of the current scene, or as the last child of `parent`
    // keeping the template's local layout. Awake/OnEnable run at once; Start before the next
    // Update. Returns nullptr (logged) for an empty or broken template.
    GameObject* Instantiate(const TemplateRef& tmpl, GameObject* parent = nullptr);
    // Deferred: the object (with its children) or component is destroyed at the end of the frame.
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    void DontDestroyOnLoad(GameObject* go);
    // Adopts a freshly built root object into the current scene and wakes it (used by the loader).
    void AddRoot(std::unique_ptr<GameObject> go, GameObject* parent = nullptr);

    // Active, enabled components of type T in all loaded scenes (first in scene and hierarchy order).
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachObject([&](GameObject* g) {
            if (found || !g->activeInHierarchy()) return;
            for (auto* c : g->GetComponents<T>())
                if (c->enabled()) {
                    found = c;
                    break;
                }
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        ForEachObject([&](GameObject* g) {
            if (!g->activeInHierarchy()) return;
            for (auto* c : g->GetComponents<T>())
                if (c->enabled()) out.push_back(c);
        });
        return out;
    }
    // Active objects with the tag (not those pending destruction's absence: they still count).
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    // "Root/Child/Leaf" from a root of any loaded scene, or a unique object name anywhere.
    // Inactive objects are found too. Sets `ambiguous` when a bare name matches several objects.
    GameObject* FindByPath(const std::string& path, bool* ambiguous = nullptr) const;
    // Every object of every loaded scene, depth-first, current scene first; the walk tolerates
    // objects being created meanwhile (they may or may not be visited).
    void ForEachObject(const std::function<void(GameObject*)>& fn) const;
    size_t ObjectCount() const;

    // ---- scenes ----
    const std::vector<std::string>& sceneList() const { return sceneList_; }
    void SetSceneList(std::vector<std::string> list) { sceneList_ = std::move(list); }
    Scene* currentScene() const { return current_.get(); }
    Scene* dontDestroyScene() const { return dontDestroy_.get(); }
    // Both replace the current scene at the end of this frame (the asynchronous form is how the
    // game loads from completion actions; here both switch at the same safe point).
    void LoadScene(const std::string& name);
    void LoadSceneAsync(const std::string& name);
    bool IsSceneSwitchPending() const { return !pendingScene_.empty(); }
    // Loads a scene right now (used at launch and by tests before the first frame).
    bool LoadSceneNow(const std::string& name);

    // ---- the loop ----
    void Frame();
    // Real seconds of the next frame when the engine runs on real time (fixedStep 0).
    void SetRealDelta(double seconds) { realDelta_ = seconds < 0 ? 0 : (seconds > 0.1 ? 0.1 : seconds); }
    // Advances frames until `seconds` of game time have passed (headless).
    void Advance(double seconds);
    const Time& time() const { return time_; }
    Timers& timers() { return timers_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    // Platform notices to every awoken component.
    void NotifyPause(bool paused);
    void NotifyQuit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // ---- subsystems ----
    Assets& assets() { return *assets_; }
    Input& input() { return *input_; }
    RenderSystem& render() { return *render_; }
    AudioSystem& audio() { return *audio_; }
    Platform& platform() { return *platform_; }
    SaveStore& save();
    TweenManager& tweens() { return *tweens_; }

    // Hooks run at the end of every frame (the driver's recorder and checks use it).
    void AddFrameObserver(std::function<void()> fn) { frameObservers_.push_back(std::move(fn)); }

    // Components call these as their state changes.
    void QueueStart(Component* c);
    void OnComponentAdded(Component* c);

private:
    void DestroyNow(GameObject* go);
    void RunDestruction();
    void RunStarts();
    void RunUpdates();
    void SwitchScene();
    void RemoveFromOwner(GameObject* go);

    EngineConfig config_;
    Time time_;
    Timers timers_;
    MainThreadQueue mainThread_;
    std::unique_ptr<Scene> current_;
    std::unique_ptr<Scene> dontDestroy_;
    std::vector<std::string> sceneList_;
    std::string pendingScene_;
    std::vector<Ref<Component>> updatables_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::function<void()>> frameObservers_;
    bool quitRequested_ = false;
    double realDelta_ = 1.0 / 60.0;
    nlohmann::ordered_json settings_ = nlohmann::ordered_json::object();

    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<SaveStore> save_;
    std::unique_ptr<TweenManager> tweens_;
};

// Shortcuts for game code.
inline GameObject* Instantiate(const TemplateRef& t, GameObject* parent = nullptr) {
    return Engine::Get().Instantiate(t, parent);
}
inline void Destroy(GameObject* go) { Engine::Get().Destroy(go); }
inline void Destroy(Component* c) { Engine::Get().Destroy(c); }

}  // namespace eng
