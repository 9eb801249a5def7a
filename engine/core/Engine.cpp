#include "engine/core/Engine.h"

#include <algorithm>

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

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += (s.empty() ? "" : "\n") + l;
    return s;
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    g_current = this;
    assets_ = std::make_unique<Assets>(config_.contentRoot);
    input_ = std::make_unique<Input>();
    render_ = std::make_unique<RenderSystem>();
    render_->SetScreenSize({static_cast<float>(config_.screenWidth), static_cast<float>(config_.screenHeight)});
    audio_ = std::make_unique<AudioSystem>();
    platform_ = std::make_unique<Platform>(config_.dataDir);
    platform_->SetSafeArea({0, 0, static_cast<float>(config_.screenWidth), static_cast<float>(config_.screenHeight)});
    tweens_ = std::make_unique<TweenManager>();
    current_ = std::make_unique<Scene>("");
    dontDestroy_ = std::make_unique<Scene>("DontDestroyOnLoad");
    Log::SetClock(0, 0);
}

Engine::~Engine() {
    // A relaunch or the end of the program: objects go without their destroy steps, as when a
    // process ends. Subsystems outlive the objects.
    g_current = this;
    current_.reset();
    dontDestroy_.reset();
    tweens_.reset();
    save_.reset();
    g_current = nullptr;
}

Engine& Engine::Get() { return *g_current; }
Engine* Engine::Current() { return g_current; }

SaveStore& Engine::save() {
    if (!save_) save_ = std::make_unique<SaveStore>(config_.dataDir / "save.db");
    return *save_;
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent, bool rect) {
    auto go = std::make_unique<GameObject>(name, rect);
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
    if (!errors.empty() || roots.empty()) throw ContentError(Join(errors));
    GameObject* raw = roots[0].get();
    if (!d->root.contains("name")) raw->SetName(d->name);
    AddRoot(std::move(roots[0]), parent);
    return raw;
}

void Engine::Destroy(GameObject* go) {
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
    componentDestroyQueue_.emplace_back(c);
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    go = go->root();
    if (go->scene_ == dontDestroy_.get()) return;
    Scene* from = go->scene_;
    if (!from) return;
    for (size_t i = 0; i < from->roots_.size(); ++i)
        if (from->roots_[i].get() == go) {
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
    for (size_t i = 0; i < g->children().size(); ++i) Walk(g->children()[i].get(), fn);
}
}  // namespace

void Engine::ForEachObject(const std::function<void(GameObject*)>& fn) const {
    for (Scene* s : {current_.get(), dontDestroy_.get()}) {
        if (!s) continue;
        for (size_t i = 0; i < s->roots_.size(); ++i) Walk(s->roots_[i].get(), fn);
    }
}

size_t Engine::ObjectCount() const {
    size_t n = 0;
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
    // 1. An exact path from a root.
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (Scene* s : {current_.get(), dontDestroy_.get()})
        for (auto& r : s->roots_)
            if (r->name() == first && !r->IsDestroyPending()) {
                if (slash == std::string::npos) return r.get();
                if (GameObject* g = r->Find(path.substr(slash + 1))) return g;
            }
    // 2. A unique object whose path ends with these names.
    std::string suffix = "/" + path;
    std::vector<GameObject*> matches;
    ForEachObject([&](GameObject* g) {
        if (g->IsDestroyPending()) return;
        std::string p = "/" + g->Path();
        if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
            matches.push_back(g);
    });
    if (matches.size() > 1 && ambiguous) *ambiguous = true;
    return matches.empty() ? nullptr : matches.front();
}

// ---------------------------------------------------------------- scenes

void Engine::LoadScene(const std::string& name) { pendingScene_ = name; }
void Engine::LoadSceneAsync(const std::string& name) { pendingScene_ = name; }

bool Engine::LoadSceneNow(const std::string& name) {
    auto file = assets_->root() / "Scenes" / (name + ".json");
    Json doc;
    std::string err;
    if (!assets_->ReadJson(file, doc, &err)) throw ContentError("scene '" + name + "': " + err);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw ContentError("Scenes/" + name + ".json: a scene file is {\"objects\": [ ... ]}");
    std::vector<const Json*> descs;
    for (auto& o : doc["objects"]) descs.push_back(&o);
    std::vector<std::string> errors;
    auto roots = ObjectBuilder::Build(descs, "Scenes/" + name + ".json", *assets_, errors);
    if (!errors.empty()) throw ContentError(Join(errors));

    // The old scene goes first (destroy steps run), then the new one is created and woken.
    std::vector<Ref<GameObject>> old;
    for (auto& r : current_->roots_) old.emplace_back(r.get());
    for (auto& r : old)
        if (GameObject* g = r.Get()) DestroyNow(g);
    RunDestruction();
    current_ = std::make_unique<Scene>(name);
    std::vector<GameObject*> raw;
    for (auto& r : roots) {
        raw.push_back(r.get());
        r->scene_ = current_.get();
        current_->roots_.push_back(std::move(r));
    }
    for (GameObject* g : raw)
        if (Object::IsAlive(g->GetInstanceID()) && g->activeInHierarchy()) g->ChangeActivation(true);
    Log::Info("Scene loaded: " + name);
    return true;
}

void Engine::SwitchScene() {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneNow(name);
}

// ---------------------------------------------------------------- loop

void Engine::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.emplace_back(c);
}

void Engine::OnComponentAdded(Component* c) {
    if (!dynamic_cast<Transform*>(c)) updatables_.emplace_back(c);
}

void Engine::RunStarts() {
    // Starts that create objects queue more starts; they run in this same phase.
    for (int pass = 0; pass < 64 && !startQueue_.empty(); ++pass) {
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& r : queue) {
            Component* c = r.Get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || c->destroyed_ || !c->enabled_ || !c->go_->activeInHierarchy()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::RunUpdates() {
    size_t n = updatables_.size();  // components added meanwhile start first
    for (size_t i = 0; i < n; ++i) {
        Component* c = updatables_[i].Get();
        if (c && c->started_ && c->enabled_ && !c->destroyed_ && c->go_->activeInHierarchy()) c->Update();
    }
}

void Engine::DestroyNow(GameObject* go) {
    // Collect first: hooks may create or destroy anything.
    std::vector<Ref<Component>> comps;
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
        g->destroyPending_ = true;
        for (auto& c : g->components_)
            if (!dynamic_cast<Transform*>(c.get())) comps.emplace_back(c.get());
        for (auto& ch : g->children_) collect(ch.get());
    };
    collect(go);
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c || c->destroyed_) continue;
        c->destroyed_ = true;
        if (c->activeEnabled_) {
            c->activeEnabled_ = false;
            c->OnDisable();
        }
        if (r && c->awoken_) c->OnDestroy();
        if (r) {
            auto owned = std::move(c->owned_);
            c->owned_.clear();
            for (auto& d : owned)
                if (d) d->Dispose();
        }
    }
    if (Object::IsAlive(go->GetInstanceID())) RemoveFromOwner(go);
}

void Engine::RemoveFromOwner(GameObject* go) {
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
    for (int pass = 0; pass < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++pass) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c || c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->activeEnabled_) {
                c->activeEnabled_ = false;
                c->OnDisable();
            }
            if (r && c->awoken_) c->OnDestroy();
            if (!r) continue;
            auto owned = std::move(c->owned_);
            for (auto& d : owned)
                if (d) d->Dispose();
            GameObject* g = c->go_;
            for (size_t i = 0; i < g->components_.size(); ++i)
                if (g->components_[i].get() == c) {
                    g->components_.erase(g->components_.begin() + static_cast<long>(i));
                    break;
                }
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : objs)
            if (GameObject* g = r.Get()) DestroyNow(g);
    }
    updatables_.erase(std::remove_if(updatables_.begin(), updatables_.end(), [](const Ref<Component>& r) { return !r; }),
                      updatables_.end());
}

void Engine::Frame() {
    double step = config_.fixedStep > 0 ? config_.fixedStep : realDelta_;
    time_.frameCount += 1;
    time_.deltaTime = static_cast<float>(step);
    time_.time = config_.fixedStep > 0 ? static_cast<double>(time_.frameCount) * config_.fixedStep : time_.time + step;
    Log::SetClock(time_.time, time_.frameCount);
    timers_.SetNow(time_.time);

    mainThread_.Drain();  // 1
    input_->Process();
    RunStarts();           // 2
    RunUpdates();          // 3
    timers_.Update(time_.time);  // 4
    tweens_->Update(time_.deltaTime);  // 5
    render_->Render();     // 6
    RunDestruction();      // 7
    if (!pendingScene_.empty()) SwitchScene();  // 8
    for (size_t i = 0; i < frameObservers_.size(); ++i) frameObservers_[i]();
}

void Engine::Advance(double seconds) {
    double end = time_.time + seconds - 1e-9;
    while (time_.time < end && !quitRequested_) Frame();
}

void Engine::NotifyPause(bool paused) {
    std::vector<Ref<Component>> all;
    ForEachObject([&](GameObject* g) {
        for (auto& c : g->components_)
            if (c->awoken_ && !c->destroyed_ && !dynamic_cast<Transform*>(c.get())) all.emplace_back(c.get());
    });
    for (auto& r : all)
        if (Component* c = r.Get()) c->OnApplicationPause(paused);
}

void Engine::NotifyQuit() {
    std::vector<Ref<Component>> all;
    ForEachObject([&](GameObject* g) {
        for (auto& c : g->components_)
            if (c->awoken_ && !c->destroyed_ && !dynamic_cast<Transform*>(c.get())) all.emplace_back(c.get());
    });
    for (auto& r : all)
        if (Component* c = r.Get()) c->OnApplicationQuit();
}

}  // namespace eng
