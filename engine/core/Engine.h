#pragma once
// The runtime's world: scenes and their objects, the frame loop, time, timers, and the
// subsystems (content, input, rendering, audio, tweens, save store, platform). One Engine is
// current at a time; a relaunch in the same process makes a new one on the same data folder.
//
// Frame order (one pass of Frame()):
//   1. platform events (pumped by the window backend just before the pass), the main-thread
//      queue, pointer input (dispatched to event triggers)
//   2. start steps of components that have not started (including those created by start steps)
//   3. every-frame steps (Update) of started components
//   4. timers, routines, timed calls (Invoke) and next-frame signals made before this frame
//   5. tweens
//   6. render
//   7. destruction of the objects and components destroyed during this frame (OnDisable,
//      OnDestroy, owned disposables, then freed)
//   8. a pending scene switch (the old scene is destroyed and the scene-unload hooks run, then the
//      new one is created and awoken and the scene-load hooks run; its start steps run in the next
//      pass)
// Time advances at the start of the pass, so everything in a pass sees the same game time.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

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
class AdsSdk;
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

    // The current engine; Get throws std::logic_error when none is running.
    static Engine& Get();
    static Engine* Current();
    // Tells this engine from a later one at the same address (a relaunch).
    uint64_t generation() const { return generation_; }
    // The thread the engine was made on, which runs the frames.
    bool IsMainThread() const;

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
    // Active objects with the tag. Objects pending destruction still count until the frame ends.
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    // The object at this exact path from a root ("Root/Child/Leaf") of any loaded scene; failing
    // that, the object whose path ends with these names ("Leaf", "Child/Leaf"). Inactive objects
    // are found too, objects pending destruction are not. Sets `ambiguous` when several objects
    // match (the first in walk order is returned).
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
    // game loads from completion actions; here both switch at the same safe point). The last
    // request of a frame wins. Objects marked DontDestroyOnLoad stay; every other object gets its
    // destroy steps. A scene that is not in the scene list, or whose file is missing or broken,
    // stops the program with a ContentError when the switch happens.
    void LoadScene(const std::string& name);
    void LoadSceneAsync(const std::string& name);
    bool IsSceneSwitchPending() const { return !pendingScene_.empty(); }
    // Loads a scene right now (at launch, and by tests between frames). Called from inside a
    // frame it waits for that frame's safe point, like LoadScene. Throws ContentError.
    bool LoadSceneNow(const std::string& name);
    // In the scene list (any name while the list is empty).
    bool HasScene(const std::string& name) const;

    // ---- the loop ----
    // One pass of the frame order above. Not reentrant (std::logic_error).
    void Frame();
    bool inFrame() const { return inFrame_; }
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
    // The ads SDK: the simulated ad network unless one was installed; it goes first when the
    // engine goes (its worker thread is joined before any object is freed).
    AdsSdk& ads();
    void SetAds(std::shared_ptr<AdsSdk> sdk);

    // Hooks run at the end of every frame (the driver's recorder and checks use it).
    void AddFrameObserver(std::function<void()> fn) { frameObservers_.push_back(std::move(fn)); }
    // Hooks run after every scene switch, once the new scene's objects exist and are awoken (their
    // start steps come in the next pass); objects a hook creates belong to the new scene.
    void AddSceneLoadObserver(std::function<void(Scene&)> fn) {
        sceneLoadObservers_.push_back(std::move(fn));
    }
    // Hooks run in every scene switch once the old scene is gone (all its objects destroyed, their
    // destroy steps run) and before the new scene's objects are created: the place to let go of
    // what the old scene's objects held outside it. `oldScene` names it. A hook creates no objects
    // (they would go with the old scene, without their destroy steps).
    void AddSceneUnloadObserver(std::function<void(const std::string& oldScene)> fn) {
        sceneUnloadObservers_.push_back(std::move(fn));
    }

    // Components call these as their state changes.
    void QueueStart(Component* c);
    void OnComponentAdded(Component* c);

private:
    void DestroyNow(GameObject* go);
    void RunDestroySteps(const std::vector<Ref<Component>>& comps);
    void RunDestruction();
    void SwitchTo(const std::string& name);
    void RunStarts();
    void RunUpdates();
    void SwitchScene();
    void RemoveFromOwner(GameObject* go);

    EngineConfig config_;
    uint64_t generation_ = 0;
    std::thread::id mainThreadId_;
    std::chrono::steady_clock::time_point startedAt_;
    Engine* previous_ = nullptr;  // the engine that was current when this one was made
    bool inFrame_ = false;
    bool switching_ = false;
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
    std::vector<std::function<void(Scene&)>> sceneLoadObservers_;
    std::vector<std::function<void(const std::string&)>> sceneUnloadObservers_;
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
    std::shared_ptr<AdsSdk> ads_;
};

// Shortcuts for game code.
inline GameObject* Instantiate(const TemplateRef& t, GameObject* parent = nullptr) {
    return Engine::Get().Instantiate(t, parent);
}
inline void Destroy(GameObject* go) {
    Engine::Get().Destroy(go);
}
inline void Destroy(Component* c) {
    Engine::Get().Destroy(c);
}

}  // namespace eng
