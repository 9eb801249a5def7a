#pragma once
// The game's checks for the random-input tester (eng::Monkey), installed on every monkey:
//  - "state table": every live StateManager holds one entry per StateName (96);
//  - "hint records": every live HintReleaseManager holds one hint and one answer record per
//    HintName (41 each);
//  - "object leak": after each room move settles (the input manager's room flags clear again),
//    the engine's object count may exceed the first count seen for the same view in the run by
//    at most kLeakBound;
//  - lock excuses for the input-stuck check: isAnimating (a scripted or puzzle-clear sequence)
//    may hold input for up to 30 s, isLoadingScene for up to 10 s.
// The checks look objects up without the singletons' lookup (which logs and caches), so a
// monkey run and the replay of its script play the same frames.
#include <cstddef>

namespace eng {
class Monkey;
}

namespace Trevalo::Scripts::State {

class MonkeyInvariants {
public:
    static constexpr size_t kLeakBound = 50;
    static constexpr double kAnimatingSeconds = 30;
    static constexpr double kLoadingSceneSeconds = 10;

    static void Install(eng::Monkey& monkey);
};

}  // namespace Trevalo::Scripts::State
