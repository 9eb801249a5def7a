#pragma once
// The kill harness: starts the game's save loop (`xmas-escape --save-loop`, a mode the game
// registers) on one data folder, kills it with SIGKILL at a random moment, starts it again on the
// same folder, and so on; after the last kill one more launch only loads and checks. Each launch
// must:
//  - find in the store what SaveLedger says it may (the last committed value of every key, or
//    the value of the write in flight when the process died; never an older one, never a mix);
//  - log no damage: no SaveStore warning or error, no sanitizer report, no line holding a text
//    the game names with AddDamageText (its rebuilds of damaged data);
//  - leave no "*.damaged-*" file beside the database;
//  - run until it is killed (the last launch: exit 0).
// POSIX only (fork/exec, pipes, signals).
//
// One seed gives the seeds of the launches and the kill moments; the moments are wall-clock
// delays, so a rerun of a seed kills at nearly, not exactly, the same writes. Of the kills, a
// share lands while the launch is still starting (opening the store, rolling back the previous
// kill's journal, loading the main game: before its first write), the rest within `loopWindowMs`
// of its first write.
//
// Folder layout: <folder>/game is the game's data folder (made fresh: a folder left by an earlier
// harness run is removed, anything else there is refused); <folder>/launch.err is the standard
// error of the latest launch; <folder>/before/ the database files as they were before it.
// On a failure all of these stay for a look.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/automation/SaveLedger.h"

namespace eng {

struct SaveKillConfig {
    uint32_t seed = 1;
    int kills = 50;
    std::filesystem::path folder;
    std::filesystem::path exe;      // the game's executable
    std::filesystem::path content;  // its content root
    int loopWindowMs = 200;
    double startupShare = 0.2;
    int launchTimeoutSeconds = 120;  // a launch that reports nothing for this long has hung
};

struct SaveKillResult {
    bool passed = true;
    std::string failure;  // what broke, with the kill and launch it happened in
    int kills = 0;
    int launches = 0;
    int startupKills = 0;  // kills before the launch's first write
    SaveLedger::Stats ledger;
    double seconds = 0;
    // The signal that stopped the harness (SIGINT, SIGTERM: Interrupt.h), else 0. The launch
    // running then is killed and not checked; the run neither passed nor failed.
    int interrupted = 0;
};

class SaveKill {
public:
    explicit SaveKill(SaveKillConfig config) : config_(std::move(config)) {}
    SaveKillResult Run();
    static std::string Summary(const SaveKillConfig& config, const SaveKillResult& result);

    // Whether a line of a launch's standard error reports damage (the rules listed above).
    static bool IsDamageLine(const std::string& line);
    // A text whose appearance in a launch's log means the launch found damaged data (the game
    // adds the lines it logs when it rebuilds a record; from static initialisers).
    static void AddDamageText(std::string text);

private:
    SaveKillConfig config_;
};

}  // namespace eng
