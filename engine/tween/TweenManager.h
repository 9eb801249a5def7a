#pragma once
// The tween facility's per-frame driver: the Engine owns one and calls Update(deltaTime) in the
// frame's tween phase (game time, so the headless fixed step drives it deterministically).
//
// Sequences wait from their creation until the next Update, which starts them; sequences created
// during an Update (by a start, callback or completion action) start at the following one. Start,
// callback and completion actions run inside Update and may create, complete or kill sequences
// and destroy objects: Update walks its list by index over the sequences it had when it began,
// new sequences go to a separate waiting list, and ended ones are only marked and swept out after
// the walk, so the list never changes shape under the walk.
//
// Sequences are also kept per linked object id, so that everything linked to an object can be
// killed at once. A sequence whose linked object has been destroyed is killed by the next Update
// (and reports itself inactive at once).
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/tween/Sequence.h"

namespace eng {

class TweenManager {
public:
    // Resets the global default ease to OutQuad.
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float dt);
    // Kills every sequence (none completes).
    void Clear();
    // Kills every sequence linked to the object; returns how many were running.
    size_t KillLinked(int objectId);
    size_t LinkedCount(int objectId) const;
    // Sequences not yet ended (waiting or playing).
    size_t ActiveCount() const;

    // Reads "defaultEase" (an ease name) from the engine settings; a missing key keeps the current
    // default, a bad one is logged and keeps it. Done once with the engine's settings, by the first
    // Update (or an earlier Complete(), the only other place where tweens first play).
    void ApplySettings(const nlohmann::ordered_json& settings);
    void ReadSettingsOnce();

    // True while Update is running a start or completion action (Complete() then skips the
    // completion action of the sequence it completes).
    bool InAction() const { return actionDepth_ > 0; }
    bool IsUpdating() const { return updating_; }

    // For Sequence: registration, links, and running its actions.
    void Add(const SequenceRef& seq);
    void Relink(Sequence* seq, int oldId, int newId);
    // Runs a start or completion action, counted as one while Update runs.
    void RunAction(const std::function<void()>& fn);

private:
    void Sweep();
    void Unlink(Sequence* seq, int id);

    std::vector<SequenceRef> playing_;
    std::vector<SequenceRef> waiting_;
    std::unordered_map<int, std::vector<Sequence*>> linked_;
    bool updating_ = false;
    bool settingsRead_ = false;
    int actionDepth_ = 0;
};

}  // namespace eng
