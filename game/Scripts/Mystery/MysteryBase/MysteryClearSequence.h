#pragma once
// The clear steps both puzzle kinds share: the clip sequence (ContinuousPlayback) and the clear
// action that ends it. Not a component; the puzzle bases call it with themselves as the owner.
//
// Clip k starts at the sum of the clearClipTime values before it, whatever the clips' real lengths,
// and the completion action runs at the sum of all of them. Every timer starts at the same moment
// and is tied to the owner: destroying the puzzle cancels those that have not fired, so a puzzle
// that goes mid-sequence never writes its clear state. A zero-second timer fires in the next
// frame's timer phase (the engine's rule), so the first clip sounds one frame after the call.
#include <functional>
#include <string>
#include <vector>

#include "Scripts/State/StateName.h"
#include "engine/content/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace Trevalo::Scripts::Mystery::MysteryBase {

class MysteryClearSequence {
public:
    // `settings`: records with `clearClip` and `clearClipTime`. A negative time is bad content: it
    // is logged (object and step named) and counts as 0.
    template <class Setting>
    static void Play(eng::Component& owner, const std::vector<Setting>& settings,
                     std::function<void()> onCompedAction) {
        double t = 0;
        for (size_t i = 0; i < settings.size(); ++i) {
            ScheduleClip(owner, t, settings[i].clearClip);
            t += CheckedTime(owner, i, settings[i].clearClipTime);
        }
        ScheduleEnd(owner, t, std::move(onCompedAction));
    }

    // The completion action of every clear: writes 1 to `misteryName` through the notifying
    // indexer, saves the table, releases IsAnimating and, when `moveRoom`, calls MoveRoom() of the
    // MoveHandler on the puzzle's own object (a missing handler is logged as a content error).
    static void FinishClear(eng::Component& puzzle, State::StateName misteryName, bool moveRoom);

    // Sets IsAnimating of the input manager (nothing when there is none; its lookup logs that).
    static void SetAnimating(bool value);
    static void SetCanMoveRoom(bool value);

private:
    static void ScheduleClip(eng::Component& owner, double at, const eng::AudioClipRef& clip);
    static void ScheduleEnd(eng::Component& owner, double at, std::function<void()> onCompedAction);
    static double CheckedTime(const eng::Component& owner, size_t index, float seconds);
};

}  // namespace Trevalo::Scripts::Mystery::MysteryBase
