#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenManager.h"

namespace eng {
namespace {

// Time within a pass is kept in double; a point counts as reached within this margin, so that a
// length that is a whole number of frame steps ends on its frame despite float steps.
constexpr double kEps = 1e-6;
// A bound on the passes one update may play (tiny lengths against a long frame).
constexpr int kMaxPassesPerUpdate = 1000;

double SafeSeconds(const char* what, float seconds) {
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    Log::Warning(std::string("Sequence::") + what + ": " + std::to_string(seconds) +
                 " seconds is not a length of time; using 0");
    return 0;
}

}  // namespace

struct Sequence::Impl {
    struct Item {
        double start = 0;
        double length = 0;
        TweenPtr tween;  // null: a callback
        std::function<void()> callback;
        Ease ease = Ease::Linear;  // resolved when first reached
        bool captured = false;
    };
    enum class Phase { Waiting, Playing, Ended };

    TweenManager* manager = nullptr;
    // In placement order, which is also order of start time.
    std::vector<Item> items;
    double duration = 0;
    double lastPlaced = 0;
    bool placedAny = false;
    std::function<void()> onStart, onComplete;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    int linkId = 0;

    Phase phase = Phase::Waiting;
    int pass = 0;            // index of the current (or just finished) pass; parity when endless
    double pos = 0;          // seconds played of the current pass
    bool passFresh = true;   // nothing of the current pass has played yet
    bool passEnded = false;  // the current pass is over, the next not yet begun

    bool Endless() const { return loops < 0; }
    bool Backward(int p) const { return loopType == LoopType::Yoyo && p % 2 == 1; }
    bool LinkDead() const { return linkId != 0 && !Object::IsAlive(linkId); }
    bool Playing() const { return phase == Phase::Playing; }

    void Run(const std::function<void()>& fn) {
        if (!fn) return;
        if (manager)
            manager->RunAction(fn);
        else
            fn();
    }
    static void Reach(Item& it) {
        if (it.captured) return;
        it.captured = true;
        it.ease = it.tween->ease == Ease::Unset ? DefaultEase() : it.tween->ease;
        it.tween->Capture();
    }
    static void Set(Item& it, float progress) {
        Reach(it);
        it.tween->Apply(it.tween->Eased(it.ease, progress));
    }
    static float Progress(const Item& it, double at) {
        if (it.length <= 0) return at + kEps >= it.start ? 1.0f : 0.0f;
        return static_cast<float>(std::clamp((at - it.start) / it.length, 0.0, 1.0));
    }

    // Plays the current pass from `a` to `b` seconds into it. Returns false when an action ended
    // the sequence meanwhile.
    bool Play(double a, double b, bool fresh) {
        if (!Backward(pass)) {
            // Callbacks fire once for (a, b], widened by the margin; a fresh pass includes its start.
            for (size_t i = 0; i < items.size(); ++i) {
                Item& it = items[i];
                if (it.start > b + kEps) break;
                if (it.tween) {
                    if (it.start + it.length + kEps >= a) Set(it, Progress(it, b));
                } else if (fresh || it.start > a + kEps) {
                    if (it.callback) it.callback();
                    if (!Playing()) return false;
                }
            }
            return true;
        }
        // Backward: timeline time runs from duration - a down to duration - b.
        const double hi = duration - a, lo = duration - b;
        for (size_t i = items.size(); i-- > 0;) {
            Item& it = items[i];
            if (it.tween) {
                if (it.start <= hi + kEps && it.start + it.length + kEps >= lo) Set(it, Progress(it, lo));
            } else if (it.start + kEps >= lo && (fresh || it.start + kEps < hi)) {
                if (it.callback) it.callback();
                if (!Playing()) return false;
            }
        }
        return true;
    }

    void BeginNextPass() {
        pass = Endless() ? (pass + 1) % 2 : pass + 1;  // endless: only the direction counts
        pos = 0;
        passFresh = true;
        passEnded = false;
        if (loopType == LoopType::Yoyo) return;  // turns round where it stands
        if (loopType == LoopType::Incremental)
            for (auto& it : items)
                if (it.tween && it.captured) it.tween->Increment();
        // Back to the start values; the earliest tween of a property has the last word.
        for (size_t i = items.size(); i-- > 0;)
            if (items[i].tween && items[i].captured) Set(items[i], 0);
    }

    // Final values of the last pass (finite loops only).
    void JumpToEnd() {
        const int last = loops - 1;
        for (auto& it : items)
            if (it.tween) Reach(it);
        if (loopType == LoopType::Incremental)
            for (int k = pass; k < last; ++k)
                for (auto& it : items)
                    if (it.tween) it.tween->Increment();
        if (Backward(last)) {
            for (size_t i = items.size(); i-- > 0;)
                if (items[i].tween) Set(items[i], 0);
        } else {
            for (auto& it : items)
                if (it.tween) Set(it, 1);
        }
        pass = last;
        pos = duration;
        passEnded = true;
    }

    void Finish() {
        phase = Phase::Ended;
        auto fn = std::move(onComplete);
        onComplete = nullptr;
        Run(fn);
    }
};

Sequence::Sequence() : impl(std::make_unique<Impl>()) {}
Sequence::~Sequence() = default;

SequenceRef Sequence::Create() {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("Sequence::Create: no engine is running");
    auto seq = std::make_shared<Sequence>();
    seq->impl->manager = &engine->tweens();
    engine->tweens().Add(seq);
    return seq;
}

// ---------------------------------------------------------------- building

void Sequence::RequireBuilding(const char* what) const {
    if (impl->phase != Impl::Phase::Waiting)
        throw std::logic_error(std::string("Sequence::") + what +
                               ": the sequence is no longer being built (it has begun to play or has ended)");
}

Sequence& Sequence::OnStart(std::function<void()> fn) {
    RequireBuilding("OnStart");
    impl->onStart = std::move(fn);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    RequireBuilding("PrependInterval");
    const double d = SafeSeconds("PrependInterval", seconds);
    for (auto& it : impl->items) it.start += d;
    if (impl->placedAny) impl->lastPlaced += d;
    impl->duration += d;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    RequireBuilding("AppendInterval");
    const double d = SafeSeconds("AppendInterval", seconds);
    impl->lastPlaced = impl->duration;
    impl->placedAny = true;
    impl->duration += d;
    return *this;
}

Sequence& Sequence::Place(TweenPtr tween, bool join, const char* what) {
    RequireBuilding(what);
    if (!tween) throw std::invalid_argument(std::string("Sequence::") + what + ": tween is null");
    if (tween->placed_)
        throw std::invalid_argument(std::string("Sequence::") + what +
                                    ": tween is already placed in a sequence");
    if (!IsEase(tween->ease))
        throw std::out_of_range(std::string("Sequence::") + what + ": the tween's ease " +
                                std::to_string(static_cast<int>(tween->ease)) + " is not an ease curve");
    Impl::Item it;
    it.start = join ? impl->lastPlaced : impl->duration;
    it.length = SafeSeconds(what, tween->duration);
    it.tween = std::move(tween);
    it.tween->placed_ = true;
    impl->lastPlaced = it.start;
    impl->placedAny = true;
    impl->duration = std::max(impl->duration, it.start + it.length);
    impl->items.push_back(std::move(it));
    return *this;
}

Sequence& Sequence::Append(TweenPtr tween) {
    return Place(std::move(tween), false, "Append");
}
Sequence& Sequence::Join(TweenPtr tween) {
    return Place(std::move(tween), true, "Join");
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    RequireBuilding("AppendCallback");
    Impl::Item it;
    it.start = impl->duration;
    it.callback = std::move(fn);
    impl->lastPlaced = it.start;
    impl->placedAny = true;
    impl->items.push_back(std::move(it));
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
    RequireBuilding("SetLoops");
    if (type != LoopType::Restart && type != LoopType::Yoyo && type != LoopType::Incremental)
        throw std::out_of_range("Sequence::SetLoops: type " + std::to_string(static_cast<int>(type)) +
                                " is not a loop type");
    impl->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    impl->loopType = type;
    return *this;
}

Sequence& Sequence::SetLink(GameObject* go) {
    if (impl->phase == Impl::Phase::Ended) return *this;
    const int id = go ? go->GetInstanceID() : 0;
    if (impl->manager) impl->manager->Relink(this, impl->linkId, id);
    impl->linkId = id;
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
    if (impl->phase != Impl::Phase::Ended) impl->onComplete = std::move(fn);
    return *this;
}

// ---------------------------------------------------------------- state

bool Sequence::IsActive() const {
    return impl->phase != Impl::Phase::Ended && !impl->LinkDead();
}
bool Sequence::IsPlaying() const {
    return impl->phase == Impl::Phase::Playing && !impl->LinkDead();
}
float Sequence::Duration() const {
    return static_cast<float>(impl->duration);
}
int Sequence::Loops() const {
    return impl->loops;
}
LoopType Sequence::loopType() const {
    return impl->loopType;
}
int Sequence::LinkId() const {
    return impl->linkId;
}
bool Sequence::Ended() const {
    return impl->phase == Impl::Phase::Ended;
}

void Sequence::Kill() {
    impl->phase = Impl::Phase::Ended;
}

void Sequence::Complete() {
    auto self = weak_from_this().lock();  // an action may drop the caller's last handle
    Impl& s = *impl;
    if (s.phase == Impl::Phase::Ended) return;
    if (s.LinkDead()) {
        Kill();
        return;
    }
    if (s.Endless()) return;
    if (s.manager) s.manager->ReadSettingsOnce();
    // Decided before the start action runs: it is the caller's situation that counts.
    const bool withCompletion = !(s.manager && s.manager->InAction());
    if (s.phase == Impl::Phase::Waiting) {
        s.phase = Impl::Phase::Playing;
        auto fn = std::move(s.onStart);
        s.onStart = nullptr;
        s.Run(fn);
        if (!s.Playing()) return;
    }
    s.JumpToEnd();
    if (withCompletion) {
        s.Finish();
    } else {
        s.phase = Impl::Phase::Ended;
    }
}

// ---------------------------------------------------------------- playing

void Sequence::Step(double dt) {
    Impl& s = *impl;
    if (s.phase == Impl::Phase::Ended) return;
    if (s.LinkDead()) {
        Kill();
        return;
    }
    if (!(dt > 0)) dt = 0;
    if (s.phase == Impl::Phase::Waiting) {
        s.phase = Impl::Phase::Playing;
        auto fn = std::move(s.onStart);
        s.onStart = nullptr;
        s.Run(fn);
        if (!s.Playing()) return;
    }
    double remaining = dt;
    for (int passes = 0; passes < kMaxPassesPerUpdate; ++passes) {
        if (s.passEnded) {
            // The next pass begins once time runs on (or at once when a pass takes no time).
            if (remaining <= 0 && s.duration > kEps) return;
            s.BeginNextPass();
        }
        const double from = s.pos;
        double to = from + remaining;
        const bool ends = to + kEps >= s.duration;
        if (ends) {
            remaining = to - s.duration;
            if (remaining < kEps) remaining = 0;
            to = s.duration;
        } else {
            remaining = 0;
        }
        const bool fresh = s.passFresh;
        s.passFresh = false;
        s.pos = to;
        if (!s.Play(from, to, fresh)) return;
        if (!ends) return;
        s.passEnded = true;
        if (!s.Endless() && s.pass + 1 >= s.loops) {
            s.Finish();  // time left over is dropped
            return;
        }
        if (s.Endless() && s.duration <= kEps) return;  // an endless empty pass: once per update
    }
}

void Sequence::Detach() {
    impl->phase = Impl::Phase::Ended;
    impl->manager = nullptr;
    Release();
}

void Sequence::Release() {
    impl->manager = nullptr;
    impl->items.clear();
    impl->items.shrink_to_fit();
    impl->onStart = nullptr;
    impl->onComplete = nullptr;
}

}  // namespace eng
