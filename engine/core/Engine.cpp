/*
 * Runs the game one frame at a time and owns the scenes, objects and subsystems a frame works on.
 * Objects come in through AddRoot, which hangs them in a scene or under a parent and wakes them;
 * their components then wait in startQueue_ and updatables_ for the loop. Destroy and LoadScene
 * just record a request that Frame carries out late in the pass, so running hooks don't lose
 * objects under their feet. The queues hold Ref handles instead of plain pointers, and an entry
 * whose target is gone reads as null and is skipped.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Assets.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/rx/Disposable.h"
#include "engine/save/SaveStore.h"
#include "engine/tween/TweenManager.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
// Counts the engines made in this process: the first gets generation 1, a relaunch 2, even if it
// lands at the same address.
uint64_t g_generation = 0;

// Hooks may create or destroy objects while objects are being destroyed; each round handles
// what the previous one left, and what is still left after this many waits for the next frame.
constexpr int kMaxDestroyRounds = 64;

// Set for the life of the scope, cleared however it ends.
struct ScopedFlag {
    bool& flag;
    explicit ScopedFlag(bool& f) : flag(f) { flag = true; }
    // Stores false, not the earlier value, so two scopes on the same flag must not nest.
    ~ScopedFlag() { flag = false; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;
};

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    // Joins with line breaks between entries: {"a", "b"} gives "a\nb", and an empty list gives an
    // empty string.
    for (auto& l : lines) s += (s.empty() ? "" : "\n") + l;
    return s;
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      generation_(++g_generation),
      mainThreadId_(std::this_thread::get_id()),
      startedAt_(std::chrono::steady_clock::now()) {
    previous_ = g_current;
    // Set before the subsystems are built, so a constructor that asks for the current engine gets
    // this one. Below, read config_, since the parameter has been moved from.
    g_current = this;
    assets_ = std::make_unique<Assets>(config_.contentRoot);
    input_ = std::make_unique<Input>();
    render_ = std::make_unique<RenderSystem>();
    render_->SetScreenSize(
        {static_cast<float>(config_.screenWidth), static_cast<float>(config_.screenHeight)});
    audio_ = std::make_unique<AudioSystem>();
    platform_ = std::make_unique<Platform>(config_.dataDir);
    platform_->SetSafeArea(
        {0, 0, static_cast<float>(config_.screenWidth), static_cast<float>(config_.screenHeight)});
    tweens_ = std::make_unique<TweenManager>();
    current_ = std::make_unique<Scene>("");
    dontDestroy_ = std::make_unique<Scene>("DontDestroyOnLoad");
    Log::SetClock(0, 0);
}

Engine::~Engine() {
    // A relaunch or the end of the program: objects go without their destroy steps, as when a
    // process ends, and owned disposables are dropped (Component::~Component). Subsystems and
    // timers outlive the objects, so a destructor may still reach them.
    // The ads SDK's worker thread may still be reading the current engine: it is joined first.
    ads_.reset();
    // Another engine may be current by now; destructors that go through Engine::Get() must reach
    // the engine that owns them.
    g_current = this;
    current_.reset();
    dontDestroy_.reset();
    tweens_.reset();
    save_.reset();
    timers_.Clear();
    // With engine A made first and B second, destroying B makes A current again. Assets, input,
    // rendering, audio and platform are freed after this body, as ordinary members.
    g_current = previous_ == this ? nullptr : previous_;
}

Engine& Engine::Get() {
    if (!g_current) throw std::logic_error("Engine::Get: no engine is running");
    return *g_current;
}
Engine* Engine::Current() {
    return g_current;
}

SaveStore& Engine::save() {
    // Made on first use; later calls return the same store until the destructor drops it.
    if (!save_) save_ = std::make_unique<SaveStore>(config_.dataDir / "save.db");
    return *save_;
}

AdsSdk& Engine::ads() {
    // The default is made on the first call with nothing installed, so an SDK passed to SetAds
    // beforehand keeps the simulated one from being built.
    if (!ads_) ads_ = std::make_shared<SimulatedAdNetwork>(*this);
    return *ads_;
}

void Engine::SetAds(std::shared_ptr<AdsSdk> sdk) {
    ads_ = std::move(sdk);
}

bool Engine::IsMainThread() const {
    return std::this_thread::get_id() == mainThreadId_;
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent, bool rect) {
    auto go = std::make_unique<GameObject>(name, rect);
    // Taken before the move: ownership changes hands, but the object stays at the same address.
    GameObject* raw = go.get();
    AddRoot(std::move(go), parent);
    return raw;
}

void Engine::AddRoot(std::unique_ptr<GameObject> go, GameObject* parent) {
    GameObject* raw = go.get();
    if (parent) {
        parent->LoaderAdoptChild(std::move(go));
    } else {
        raw->scene_ = current_.get();
        current_->roots_.push_back(std::move(go));
    }
    // Asked after attaching, because activity in the hierarchy depends on the parents. Under an
    // inactive parent nothing is woken here.
    if (raw->activeInHierarchy()) raw->ChangeActivation(true);
}

GameObject* Engine::Instantiate(const TemplateRef& tmpl, GameObject* parent) {
    const TemplateData* d = tmpl.data();
    if (!d) {
        Log::Error("Instantiate: the template is not set");
        return nullptr;
    }
    std::vector<std::string> errors;
    auto roots = ObjectBuilder::Build({&d->root}, d->path + ".json", *assets_, errors);
    // An unset template is logged and gives null, but a template that fails to build throws
    // ContentError with one problem per line. Nothing has joined a scene at this point.
    if (!errors.empty() || roots.empty()) throw ContentError(Join(errors));
    GameObject* raw = roots[0].get();
    // A name in the template's own root wins; otherwise the object takes the template's name. This
    // comes before AddRoot so that waking hooks already see it.
    if (!d->root.contains("name")) raw->SetName(d->name);
    AddRoot(std::move(roots[0]), parent);
    return raw;
}

void Engine::Destroy(GameObject* go) {
    // The pending mark makes a second request a no-op, so an object is queued once. Outside a
    // frame the request waits for the next frame or scene switch.
    if (!go || go->destroyPending_) return;
    go->destroyPending_ = true;
    destroyQueue_.emplace_back(go);
}

void Engine::Destroy(Component* c) {
    if (!c) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Destroy: a transform cannot be destroyed on its own");
        return;
    }
    // Components carry no pending mark and may be queued twice; RunDestroySteps skips the second
    // entry because destroyed_ is set by then.
    componentDestroyQueue_.emplace_back(c);
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // Scenes own root objects, so a call on a child moves the whole tree it belongs to.
    go = go->root();
    if (go->scene_ == dontDestroy_.get()) return;
    Scene* from = go->scene_;
    if (!from) return;
    for (size_t i = 0; i < from->roots_.size(); ++i)
        if (from->roots_[i].get() == go) {
            // Ownership leaves the slot before the erase, which therefore frees nothing. The move
            // runs no hooks.
            auto owned = std::move(from->roots_[i]);
            from->roots_.erase(from->roots_.begin() + static_cast<long>(i));
            go->scene_ = dontDestroy_.get();
            dontDestroy_->roots_.push_back(std::move(owned));
            return;
        }
}

namespace {
void Walk(GameObject* g, const std::function<void(GameObject*)>& fn) {
    fn(g);
    // Parent before children. Indexing and re-reading the size keeps the loop valid when the
    // callback appends children, but the callback must not free the object it is given.
    for (size_t i = 0; i < g->children().size(); ++i) Walk(g->children()[i].get(), fn);
}
}  // namespace

void Engine::ForEachObject(const std::function<void(GameObject*)>& fn) const {
    for (Scene* s : {current_.get(), dontDestroy_.get()}) {
        // Scene pointers can be null while the engine is being built or torn down.
        if (!s) continue;
        for (size_t i = 0; i < s->roots_.size(); ++i) Walk(s->roots_[i].get(), fn);
    }
}

size_t Engine::ObjectCount() const {
    size_t n = 0;
    // Inactive objects and those pending destruction are counted too.
    ForEachObject([&](GameObject*) { ++n; });
    return n;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject* g) {
        if (!found && g->tag() == tag && g->activeInHierarchy()) found = g;
    });
    return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject* g) {
        if (g->tag() == tag && g->activeInHierarchy()) out.push_back(g);
    });
    return out;
}

GameObject* Engine::FindByPath(const std::string& path, bool* ambiguous) const {
    if (ambiguous) *ambiguous = false;
    if (path.empty()) return nullptr;
    // The exact path from a root wins over paths that merely end with these names.
    std::vector<GameObject*> exact, suffix;
    // The leading slash makes whole names match: "Leaf" finds "Root/Child/Leaf" but not
    // "Root/BigLeaf".
    const std::string tail = "/" + path;
    ForEachObject([&](GameObject* g) {
        if (g->IsDestroyPending()) return;
        std::string p = g->Path();
        if (p == path)
            exact.push_back(g);
        else if (p.size() > tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0)
            suffix.push_back(g);
    });
    // Ambiguity is judged within the chosen group: one exact match is unambiguous however many
    // suffix matches exist.
    const auto& matches = exact.empty() ? suffix : exact;
    if (matches.size() > 1 && ambiguous) *ambiguous = true;
    return matches.empty() ? nullptr : matches.front();
}

// ---------------------------------------------------------------- scenes

void Engine::LoadScene(const std::string& name) {
    // An empty string means no request, so passing an empty name withdraws an earlier one.
    pendingScene_ = name;
}
void Engine::LoadSceneAsync(const std::string& name) {
    pendingScene_ = name;
}

bool Engine::HasScene(const std::string& name) const {
    if (sceneList_.empty()) return true;
    return std::find(sceneList_.begin(), sceneList_.end(), name) != sceneList_.end();
}

// True means loaded or put off, and failure is an exception. When put off, the ContentError comes
// out of the later Frame call instead.
bool Engine::LoadSceneNow(const std::string& name) {
    if (inFrame_ || switching_) {
        // Freeing the scene under the hook that asked would pull objects from under the running
        // code: the switch waits for the frame's safe point (or for the next frame when a hook of
        // a switch asks).
        pendingScene_ = name;
        return true;
    }
    SwitchTo(name);
    return true;
}

void Engine::SwitchTo(const std::string& name) {
    // While this is set, a hook that calls LoadSceneNow has its request stored instead of starting
    // a switch inside this one.
    ScopedFlag switching(switching_);
    if (!HasScene(name)) {
        std::string list;
        for (auto& s : sceneList_) list += (list.empty() ? "" : ", ") + s;
        throw ContentError("scene '" + name + "' is not in the scene list of settings.json (" + list + ")");
    }
    const std::string rel = "Scenes/" + name + ".json";
    auto file = assets_->root() / "Scenes" / (name + ".json");
    Json doc;
    std::string err;
    // The scene list check, reading and building all come before the old scene is touched, so a
    // ContentError from them leaves the current scene as it was.
    if (!assets_->ReadJson(file, doc, &err)) throw ContentError(rel + ": " + err);
    std::vector<std::string> errors;
    std::vector<const Json*> descs;
    if (!ObjectBuilder::SceneObjects(doc, rel, descs, errors)) throw ContentError(Join(errors));
    auto roots = ObjectBuilder::Build(descs, rel, *assets_, errors);
    if (!errors.empty()) throw ContentError(Join(errors));

    // The old scene goes first (its destroy steps run), then the new one is created and woken.
    // Destroy steps may create objects in the old scene; they go in the next round.
    for (int round = 0; round < kMaxDestroyRounds && !current_->roots_.empty(); ++round) {
        // Handles are gathered first because DestroyNow edits roots_ and hooks may add to it.
        std::vector<Ref<GameObject>> old;
        for (auto& r : current_->roots_) old.emplace_back(r.get());
        for (auto& r : old)
            if (GameObject* g = r.Get()) DestroyNow(g);
        // Carries out the Destroy calls those hooks made, before the next round looks at what is
        // left.
        RunDestruction();
    }
    if (!current_->roots_.empty())
        Log::Warning("Scene '" + current_->name() + "': objects kept being created while it unloaded; " +
                     std::to_string(current_->roots_.size()) + " were dropped without their destroy steps");
    // Copied because replacing current_ frees the scene that holds the name.
    const std::string oldName = current_->name();
    for (size_t i = 0; i < sceneUnloadObservers_.size(); ++i) sceneUnloadObservers_[i](oldName);
    current_ = std::make_unique<Scene>(name);
    // Two passes: the roots are all in the scene before the first one wakes, so its hooks can
    // already look up the last. Inactive roots are placed but not woken.
    std::vector<Ref<GameObject>> fresh;
    for (auto& r : roots) {
        fresh.emplace_back(r.get());
        r->scene_ = current_.get();
        current_->roots_.push_back(std::move(r));
    }
    for (auto& r : fresh)
        if (GameObject* g = r.Get(); g && g->activeInHierarchy()) g->ChangeActivation(true);
    Log::Info("Scene loaded: " + name);
    for (size_t i = 0; i < sceneLoadObservers_.size(); ++i) sceneLoadObservers_[i](*current_);
}

void Engine::SwitchScene() {
    // Emptied before the switch, so a request made by one of its hooks survives for the next
    // frame, and a name that throws is not tried again.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    SwitchTo(name);
}

// ---------------------------------------------------------------- loop

void Engine::QueueStart(Component* c) {
    // Switching a component on repeatedly before its start leaves a single entry in the queue.
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.emplace_back(c);
}

void Engine::OnComponentAdded(Component* c) {
    // Updates follow the order in which components were added, not the hierarchy. Transforms are
    // left out and get no Update.
    if (!dynamic_cast<Transform*>(c)) updatables_.emplace_back(c);
}

void Engine::RunStarts() {
    // Starts that create objects queue more starts; they run in this same phase.
    for (int pass = 0; pass < 64 && !startQueue_.empty(); ++pass) {
        // Moved out because Start may queue more components while this loop runs. What remains
        // after 64 passes waits for the next frame.
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& r : queue) {
            Component* c = r.Get();
            if (!c) continue;
            // Cleared before the checks, so a component skipped for being disabled can be queued
            // again later.
            c->startQueued_ = false;
            if (c->started_ || c->destroyed_ || !c->enabled_ || !c->go_->activeInHierarchy()) continue;
            // Set before the call, so a QueueStart for this component from within its own Start
            // does nothing.
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::RunUpdates() {
    size_t n = updatables_.size();  // components added meanwhile start first
    for (size_t i = 0; i < n; ++i) {
        // Indexes stay valid because updatables_ shrinks only in RunDestruction, which does not
        // run during updates. The state is checked right before each call, so a component switched
        // off by an earlier Update is skipped this frame.
        Component* c = updatables_[i].Get();
        if (c && c->started_ && c->enabled_ && !c->destroyed_ && c->go_->activeInHierarchy()) c->Update();
    }
}

void Engine::RunDestroySteps(const std::vector<Ref<Component>>& comps) {
    // Every component is switched off before any destroy step runs, so a destroy step never meets
    // a sibling that is still enabled.
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c || c->destroyed_) continue;
        if (c->activeEnabled_) {
            c->activeEnabled_ = false;
            c->OnDisable();
        }
    }
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c || c->destroyed_) continue;
        // Set before the remaining hooks, so duplicate entries and later collection rounds pass
        // over this component.
        c->destroyed_ = true;
        if (c->activeEnabled_) {  // an OnDisable above switched it on again
            c->activeEnabled_ = false;
            c->OnDisable();
        }
        // OnDisable may have freed the component, so the handle is tested before c is read. One
        // that was never awoken gets no OnDestroy.
        if (r && c->awoken_) c->OnDestroy();
        if (!r) continue;
        // Moved out first, so code run by Dispose can touch owned_ without disturbing the loop.
        auto owned = std::move(c->owned_);
        c->owned_.clear();
        for (auto& d : owned)
            if (d) d->Dispose();
        c->StopAllRoutines();
    }
}

void Engine::DestroyNow(GameObject* go) {
    // Kept as a number because a hook may free the object, after which go can't be read; IsAlive
    // below tests the id.
    const int id = go->GetInstanceID();
    // Collect first: hooks may create or destroy anything. Objects created under the dying
    // subtree by its own destroy steps are collected by the next round and go with it.
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        std::vector<Ref<Component>> comps;
        std::function<void(GameObject*)> collect = [&](GameObject* g) {
            // Marks the whole subtree, so Destroy on any object in it returns at once.
            g->destroyPending_ = true;
            for (auto& c : g->components_)
                if (!c->destroyed_ && !dynamic_cast<Transform*>(c.get())) comps.emplace_back(c.get());
            for (size_t i = 0; i < g->children_.size(); ++i) collect(g->children_[i].get());
        };
        collect(go);
        // If an OnDestroy adds a child with one component, round one handles the originals, round
        // two the newcomer, and round three finds nothing and stops.
        if (comps.empty()) break;
        RunDestroySteps(comps);
        if (!Object::IsAlive(id)) return;
    }
    RemoveFromOwner(go);
}

void Engine::RemoveFromOwner(GameObject* go) {
    // Holds the object until its slot is erased, so its destructor runs against a list that no
    // longer contains it.
    std::unique_ptr<GameObject> owned;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == go) {
                owned = std::move(list[i]);
                list.erase(list.begin() + static_cast<long>(i));
                return true;
            }
        return false;
    };
    if (go->parent_)
        take(go->parent_->children_);
    else if (go->scene_)
        take(go->scene_->roots_);
    owned.reset();
}

void Engine::RunDestruction() {
    for (int round = 0;
         round < kMaxDestroyRounds && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
        // Both queues are moved out before hooks run. A Destroy call made by an OnDestroy lands in
        // the fresh queue and is handled in the next round, usually within the same frame.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        RunDestroySteps(comps);
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c || !c->destroyed_) continue;
            GameObject* g = c->go_;
            for (size_t i = 0; i < g->components_.size(); ++i)
                if (g->components_[i].get() == c) {
                    // RunDestroySteps runs the hooks but frees nothing; this erase frees the
                    // component.
                    g->components_.erase(g->components_.begin() + static_cast<long>(i));
                    break;
                }
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : objs)
            if (GameObject* g = r.Get()) DestroyNow(g);
    }
    std::erase_if(updatables_, [](const Ref<Component>& r) { return !r; });
}

void Engine::Frame() {
    if (inFrame_) throw std::logic_error("Engine::Frame: called from inside a frame");
    double step = config_.fixedStep > 0 ? config_.fixedStep : realDelta_;
    time_.frameCount += 1;
    time_.deltaTime = static_cast<float>(step);
    // A fixed step multiplies instead of adding up, so rounding errors don't pile up: at 1/60,
    // frame 120 is at 2 seconds. Real time has to accumulate.
    time_.time =
        config_.fixedStep > 0 ? static_cast<double>(time_.frameCount) * config_.fixedStep : time_.time + step;
    time_.realtimeSinceStartup =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    // The log and timers get the new time before any hook of this pass runs.
    Log::SetClock(time_.time, time_.frameCount);
    timers_.BeginFrame(time_.time);

    ScopedFlag inFrame(inFrame_);  // cleared however the pass ends (a content error goes on up)
    mainThread_.Drain();           // 1
    input_->Process();
    RunStarts();                                // 2
    RunUpdates();                               // 3
    timers_.Update(time_.time);                 // 4
    tweens_->Update(time_.deltaTime);           // 5
    render_->Render();                          // 6
    RunDestruction();                           // 7
    if (!pendingScene_.empty()) SwitchScene();  // 8
    // Runs after a switch, so observers see the new scene. The frame flag is still set, so
    // LoadSceneNow from here waits for the next frame.
    for (size_t i = 0; i < frameObservers_.size(); ++i) frameObservers_[i]();
}

void Engine::Advance(double seconds) {
    // The small slack absorbs rounding: 0.5 seconds at 1/60 is 30 frames, and a sum falling a hair
    // short must not cost a 31st. Zero or negative seconds run none.
    double end = time_.time + seconds - 1e-9;
    while (time_.time < end && !quitRequested_) Frame();
}

void Engine::NotifyPause(bool paused) {
    // Listed before any call because the hooks may create or destroy objects; components created
    // meanwhile miss this notice. Disabled components are told too, once awoken.
    std::vector<Ref<Component>> all;
    ForEachObject([&](GameObject* g) {
        for (auto& c : g->components_)
            if (c->awoken_ && !c->destroyed_ && !dynamic_cast<Transform*>(c.get())) all.emplace_back(c.get());
    });
    for (auto& r : all)
        if (Component* c = r.Get()) c->OnApplicationPause(paused);
}

void Engine::NotifyQuit() {
    // Gathered as in NotifyPause. This tells the components but leaves quitRequested_ alone.
    std::vector<Ref<Component>> all;
    ForEachObject([&](GameObject* g) {
        for (auto& c : g->components_)
            if (c->awoken_ && !c->destroyed_ && !dynamic_cast<Transform*>(c.get())) all.emplace_back(c.get());
    });
    for (auto& r : all)
        if (Component* c = r.Get()) c->OnApplicationQuit();
}

}  // namespace eng
