#pragma once
// The random-input tester: plays a launched game headless from its first scene with random taps,
// presses, releases and holds (at random screen points and on random tappable objects), random
// waits, application pause/resume and now and then a relaunch on the same data folder, and checks
// after every frame that nothing broke. Every random choice comes from one std::mt19937 seeded
// with the seed, so a seed replays the same run on the same content and the same starting saves.
//
// What it does is written as a driver script (docs/automation.md) as it goes: `frames N` for the
// frames between actions, `tap-at X Y` for a tap that landed, `press-at X Y` / `release-at X Y`
// for raw finger events (and for a tap the input lock swallowed), `pause`, `resume`, `restart`.
// Played with --script on the same content and starting saves, the script makes the same frames.
//
// Checks, each after every frame:
//  - no exception escapes a frame (the run stops with its message);
//  - input is never stuck: within kInputFreeWithin seconds of game time after the last input
//    that reached the game (or after the lock closed, when later) the pointer dispatcher is active
//    again, unless a lock excuse of the game is active and still within its own length;
//  - every invariant added with AddInvariant ("" holds, else the reason).
// The game adds its invariants and excuses for every monkey through AddGameHook.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace eng {

class App;
class Driver;
class Engine;
class GameObject;

struct MonkeyConfig {
    uint32_t seed = 1;
    double gameMinutes = 3;   // game time played, over every launch of the run
    std::string recordFile;   // "": no file; else the script, written line by line as it runs
    size_t tailActions = 50;  // actions shown when a check fails
};

struct MonkeyResult {
    bool passed = true;
    std::string failure;  // the first check that failed, with where it happened
    uint64_t frames = 0;  // frames played over every launch
    int launches = 0;
    std::vector<std::string> script;   // every line written (the header comments included)
    std::vector<std::string> actions;  // the lines of the script, one action each (no comments)
    // The signal that stopped the run early (SIGINT, SIGTERM: Interrupt.h), after the quit
    // notice; 0 when it ran to its end or failed.
    int interrupted = 0;

    // The last `n` actions, as script text.
    std::string Tail(size_t n) const;
};

class Monkey {
public:
    using Invariant = std::function<std::string(Engine&)>;
    // A reason the game may keep input closed for a while: a scripted sequence under way, with the
    // length it may last.
    struct LockExcuse {
        std::string what;
        double maxSeconds = 0;
    };
    using LockExcuses = std::function<std::vector<LockExcuse>(Engine&)>;

    static constexpr double kInputFreeWithin = 15.0;

    // The app must not be launched yet: Run launches it, as a script run starts.
    Monkey(App& app, MonkeyConfig config);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    void AddInvariant(std::string name, Invariant check);
    void AddLockExcuses(LockExcuses excuses);

    // Plays config.gameMinutes of game time, or until the first check fails or a stop signal
    // comes.
    MonkeyResult Run();

    // Hooks run on every new monkey (the game's invariants; registered from static initialisers).
    static void AddGameHook(std::function<void(Monkey&)> hook);

    // The report of a failed run: seed, reason, the last actions as a script, and how to replay.
    static std::string FailureReport(const MonkeyConfig& config, const MonkeyResult& result,
                                     const std::string& fullScriptFile);

    // Screen pixels to the driver's reference pixels (1080x1920), and the script's spelling.
    static Vec2 ToReference(Engine& engine, Vec2 screen);
    static std::string PointText(Vec2 reference);

private:
    struct Named {
        std::string name;
        Invariant check;
    };

    // One engine per launch: the per-frame checks are installed on each.
    void Attach(Engine& engine);
    void AfterFrame(Engine& engine);
    void Fail(const std::string& reason);
    bool failed() const { return !result_.passed; }
    // Runs one action; exceptions go up to Run.
    void Step();
    void Write(const std::string& line, bool action);
    void Frames(uint64_t n);
    void Execute(const std::string& line);
    // Runs a press-at / release-at line; the frame's input report.
    Input::Report Raw(const std::string& line);
    bool Finger(bool press, Vec2 reference);
    void Tap(Vec2 reference);
    void Hold(Vec2 reference);
    void Relaunch();
    // Tap points of the objects a finger could aim at now, in reference pixels.
    std::vector<Vec2> TapTargets();
    Vec2 RandomPoint();
    Vec2 RandomTarget();
    uint32_t Below(uint32_t n);
    bool Chance(double p);
    void CheckInput(Engine& engine);

    App& app_;
    MonkeyConfig config_;
    std::mt19937 rng_;
    std::unique_ptr<Driver> driver_;
    std::vector<Named> invariants_;
    std::vector<LockExcuses> excuses_;
    MonkeyResult result_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> record_{nullptr, &std::fclose};
    uint64_t targetFrames_ = 0;
    uint64_t attachedGeneration_ = 0;
    bool fingerDown_ = false;
    // Input-stuck watch, in the current launch's game time.
    double lastInput_ = 0;
    double closedSince_ = -1;
    std::map<std::string, double> excuseSince_;
    // The action under way, as tolerant lines (shown if the process dies in it).
    std::string inFlight_;

    static Monkey* running_;
    friend struct MonkeyDeathReport;
};

}  // namespace eng
