#pragma once
// A save-heavy loop through the real game classes, headless: the process the kill harness
// (eng::SaveKill) starts, kills with SIGKILL at random moments and starts again on the same data
// folder. It launches the game, loads the main game scene (whose StateManager and
// HintReleaseManager restore their tables from the store as at any launch), then plays steps, one
// frame after each, every step ending in one or more saves:
//  - a state change through the notifying indexer, then the save point (room objects and the item
//    panel react, and the item panel saves its first-acquisition records on its own);
//  - a puzzle clear (the completion action every puzzle ends with) of a clear state that is 0;
//  - a hint or answer unlock as the hint menu does it, or the set rebuilt locked once all are open;
//  - a first acquisition of an item, or the records rebuilt once all are set;
//  - a game-wide flag flipped (doWatchHowto, IsUnlockedOmake);
//  - an application pause and resume (the managers' pause saves);
//  - now and then the game reset of the menu, which reloads the main game scene.
// Every choice comes from one std::mt19937 seeded with the seed. Every write to the store is
// reported on the output stream as SaveReport lines (engine/automation/SaveReport.h); those are
// what the harness checks the next launch against.
//
// Refuses (exit 2) a data folder holding a save that it did not make, so that a player's progress
// is never overwritten by mistake: it marks the folders it plays in with a file "save-loop-folder".
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>

namespace eng {
class App;
class SaveReport;
}  // namespace eng

namespace Trevalo::Scripts::State {

struct SaveLoopConfig {
    uint32_t seed = 1;
    // Stop (exit 0) once this many writes were reported, counting the launch's own; none: play
    // until killed. 0 loads the main game and stops: a check of what the store holds.
    std::optional<uint64_t> maxWrites;
};

class SaveLoop {
public:
    // The app must not be launched yet: Run launches it.
    SaveLoop(eng::App& app, SaveLoopConfig config, std::FILE* out);
    ~SaveLoop();
    SaveLoop(const SaveLoop&) = delete;
    SaveLoop& operator=(const SaveLoop&) = delete;

    // Exit code: 0 done, 2 the data folder is not one to play in; a stop signal (Interrupt.h)
    // ends it with the quit notice, "interrupted" on standard error and Interrupt::ExitCode.
    int Run();

    static constexpr const char* kMarkerFile = "save-loop-folder";

private:
    bool ClaimDataFolder();
    // Runs frames until the main game's managers are there (loading the scene when no load is
    // under way).
    void EnsureMainGame();
    bool Done() const;
    void Step();
    void ChangeState();
    bool ClearPuzzle();
    void UnlockRecord();
    void FirstGetItem();
    void FlipFlag();
    void PauseAndResume();
    uint32_t Below(uint32_t n);

    eng::App& app_;
    SaveLoopConfig config_;
    std::mt19937 rng_;
    std::unique_ptr<eng::SaveReport> report_;
};

}  // namespace Trevalo::Scripts::State
