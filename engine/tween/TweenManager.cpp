/*
 * Advances the sequences once per frame and keeps an index of them by linked object id. A sequence
 * enters through Add, moves from waiting_ to playing_ when an Update begins, is stepped there and
 * leaves in Sweep once it has ended. linked_ holds only raw pointers, so a sequence has to be
 * unlinked before its entry in playing_ is dropped.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace eng {

TweenManager::TweenManager() {
    SetDefaultEase(Ease::OutQuad);
}

TweenManager::~TweenManager() {
    for (auto& s : playing_) s->Detach();
    for (auto& s : waiting_) s->Detach();
}

void TweenManager::Add(const SequenceRef& seq) {
    waiting_.push_back(seq);
}

void TweenManager::Update(float dt) {
    // An action that called Update again would step sequences twice in a frame, and the inner
    // Sweep would shrink playing_ under the outer walk.
    if (updating_) {
        Log::Error("TweenManager::Update: called from inside its own update; ignored");
        return;
    }
    // Comes before the walk, so that tweens first played by this update already get the configured
    // default ease.
    ReadSettingsOnce();
    // Clears updating_ on every way out, an exception from an action included; left set, it would
    // make each later Update return early.
    struct Flag {
        bool& on;
        ~Flag() { on = false; }
    } flag{updating_};
    updating_ = true;

    // Everything created before this update starts now; whatever the actions create meanwhile
    // lands in waiting_ and starts at the next update.
    if (!waiting_.empty()) {
        if (playing_.empty()) {
            playing_.swap(waiting_);
        } else {
            for (auto& s : waiting_) playing_.push_back(std::move(s));
            waiting_.clear();
        }
    }
    // A NaN, infinite or negative dt counts as 0, but the walk and the sweep still run.
    const double step = std::isfinite(dt) && dt > 0 ? dt : 0.0;
    // By index over the sequences present now: actions never add to, remove from or reorder
    // playing_ (kills only mark), so the walk and the references stay valid.
    const size_t n = playing_.size();
    for (size_t i = 0; i < n; ++i) playing_[i]->Step(step);
    Sweep();
}

void TweenManager::ReadSettingsOnce() {
    if (settingsRead_) return;
    settingsRead_ = true;
    if (Engine* e = Engine::Current()) ApplySettings(e->settings());
}

// Closes the gaps in place and keeps the order. With A, ended B and C, A stays, C moves to slot 1
// and keep ends at 2, so the resize drops the rest.
void TweenManager::Sweep() {
    size_t keep = 0;
    for (size_t i = 0; i < playing_.size(); ++i) {
        Sequence* s = playing_[i].get();
        if (!s->Ended()) {
            if (keep != i) playing_[keep] = std::move(playing_[i]);
            ++keep;
            continue;
        }
        if (s->LinkId() != 0) Unlink(s, s->LinkId());
        s->Release();
    }
    playing_.resize(keep);
}

void TweenManager::Clear() {
    for (auto& s : playing_) s->Kill();
    for (auto& s : waiting_) s->Kill();
    if (updating_) return;  // swept when the running update ends
    // Moving the killed waiting sequences over lets one Sweep unlink and release both lists.
    for (auto& s : waiting_) playing_.push_back(std::move(s));
    waiting_.clear();
    Sweep();
}

size_t TweenManager::KillLinked(int objectId) {
    auto it = linked_.find(objectId);
    if (it == linked_.end()) return 0;
    size_t killed = 0;
    for (Sequence* s : it->second) {  // Kill only marks: the list is not changed meanwhile
        // Ended sequences stay listed until the next Sweep; skipping them keeps the count right.
        // With three linked and one already ended, the result is 2.
        if (s->Ended()) continue;
        s->Kill();
        ++killed;
    }
    return killed;
}

size_t TweenManager::LinkedCount(int objectId) const {
    auto it = linked_.find(objectId);
    if (it == linked_.end()) return 0;
    return static_cast<size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](Sequence* s) { return s->IsActive(); }));
}

size_t TweenManager::ActiveCount() const {
    auto active = [](const SequenceRef& s) { return s->IsActive(); };
    return static_cast<size_t>(std::count_if(playing_.begin(), playing_.end(), active) +
                               std::count_if(waiting_.begin(), waiting_.end(), active));
}

void TweenManager::Relink(Sequence* seq, int oldId, int newId) {
    if (oldId == newId) return;
    if (oldId != 0) Unlink(seq, oldId);
    if (newId != 0) linked_[newId].push_back(seq);
}

void TweenManager::Unlink(Sequence* seq, int id) {
    auto it = linked_.find(id);
    if (it == linked_.end()) return;
    auto& list = it->second;
    auto pos = std::find(list.begin(), list.end(), seq);
    // Overwriting the entry with the last one avoids shifting the list, so the order of linked
    // sequences is not kept.
    if (pos != list.end()) {
        *pos = list.back();
        list.pop_back();
    }
    if (list.empty()) linked_.erase(it);
}

void TweenManager::RunAction(const std::function<void()>& fn) {
    if (!fn) return;
    if (!updating_) {
        fn();
        return;
    }
    // A counter, not a flag, because actions nest: one that completes another sequence can take
    // the depth from 1 to 2, and InAction must stay true when it drops back to 1.
    struct Depth {
        int& d;
        ~Depth() { --d; }
    } depth{actionDepth_};
    ++actionDepth_;
    fn();
}

void TweenManager::ApplySettings(const nlohmann::ordered_json& settings) {
    if (!settings.is_object() || !settings.contains("defaultEase")) return;
    const auto& value = settings["defaultEase"];
    std::optional<Ease> ease;
    if (value.is_string()) ease = EnumFromName<Ease>(value.get<std::string>());
    // A value that is not a string leaves ease empty and is reported here too, as is the name of
    // Unset, which is no curve.
    if (!ease || *ease == Ease::Unset) {
        Log::Error("settings.json: \"defaultEase\" " + value.dump() +
                   " is not the name of an ease curve (such as \"OutQuad\"); keeping " +
                   EnumName(DefaultEase()));
        return;
    }
    SetDefaultEase(*ease);
}

}  // namespace eng
