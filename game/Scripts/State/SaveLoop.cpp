/*
 * Drives the game with random actions that change its saved data, while a report object attached
 * to the save store counts the writes. Run first claims the data folder, then launches the app and
 * goes straight to the main game scene. From there it alternates one random action, one engine
 * frame and a wait until the main game is usable again. That wait matters because the actions take
 * the state and hint managers through Instance(). The loop ends at the configured number of writes
 * or on an interrupt.
 */
#include "Scripts/State/SaveLoop.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Scripts/Hint/HintReleaseManager.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/Mystery/MysteryBase/MysteryClearSequence.h"
#include "Scripts/UI/MainGame/Menu/ResetButton.h"
#include "engine/automation/SaveReport.h"
#include "engine/content/Enum.h"
#include "engine/core/Engine.h"
#include "engine/platform/App.h"
#include "engine/platform/Interrupt.h"
#include "engine/platform/Log.h"
#include "engine/save/SaveStore.h"

namespace Trevalo::Scripts::State {

namespace {

namespace fs = std::filesystem;
using Hint::HintName;
using Hint::HintReleaseManager;
using Managers::StateManager;

constexpr const char* kMainGameScene = "MainGame";
// A reaction that switched away from the main game gets this many frames to finish first.
constexpr int kFramesBeforeReload = 600;

// The launch hook captures nothing and is registered once per process, so it finds the current
// loop through this pointer. Null means that no loop is active.
SaveLoop* running = nullptr;

// The puzzles' clear states: the members named IsClear... (every puzzle's misteryName is one).
std::vector<StateName> ClearStates() {
    std::vector<StateName> out;
    // rfind with position 0 can match only at the start of the name, so this is a prefix test:
    // IsClearRaindeerSettingMystery is kept, IsSetCoinOnGacha is not.
    for (StateName m : StateNamesAscending())
        if (eng::EnumName(m).rfind("IsClear", 0) == 0) out.push_back(m);
    return out;
}

}  // namespace

SaveLoop::SaveLoop(eng::App& app, SaveLoopConfig config, std::FILE* out)
    : app_(app), config_(config), rng_(config.seed), report_(std::make_unique<eng::SaveReport>(out)) {}

// The pointer is cleared only if it still names this loop, so a later one keeps its claim. The
// save store is reached through the engine, hence the check that the app has launched.
SaveLoop::~SaveLoop() {
    if (running == this) running = nullptr;
    if (app_.launched()) eng::SaveReport::Detach(app_.engine().save());
}

// A folder that already holds the marker is accepted whatever else is in it. Otherwise the first
// entry whose name does not begin with the log's name refuses the folder, so existing saves are
// not overwritten.
bool SaveLoop::ClaimDataFolder() {
    const fs::path dir = app_.options().dataDir;
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "xmas-escape: --save-loop needs a data folder (--data-dir)\n");
        return false;
    }
    if (fs::exists(dir / kMarkerFile, ec)) return true;
    // Only the log the launch has just opened may be there already.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().filename().string().rfind("xmas-escape.log", 0) == 0) continue;
        std::fprintf(
            stderr,
            "xmas-escape: --save-loop overwrites the saves of its data folder; %s holds %s and was not "
            "made by it: use an empty folder\n",
            dir.string().c_str(), entry.path().filename().string().c_str());
        return false;
    }
    std::ofstream marker(dir / kMarkerFile);
    marker << "a folder of xmas-escape --save-loop; its saves are test data\n";
    if (!marker) {
        std::fprintf(stderr, "xmas-escape: cannot write %s\n", (dir / kMarkerFile).string().c_str());
        return false;
    }
    return true;
}

// Returns 2 if the data folder is refused, 0 once the write limit is reached, and a code derived
// from the signal after an interrupt.
int SaveLoop::Run() {
    if (!ClaimDataFolder()) return 2;
    // Must be set before LaunchStarted, because the launch hook compares it with the app being
    // launched before it attaches the report.
    running = this;
    static const bool hooked = [] {
        eng::App::AddLaunchHook([](eng::App& app) {
            if (running && &running->app_ == &app) running->report_->Attach(app.engine().save());
        });
        return true;
    }();
    (void)hooked;
    app_.LaunchStarted();
    // Straight on from the title, as the start button does, without its transition.
    app_.engine().LoadSceneNow(kMainGameScene);
    EnsureMainGame();
    while (!Done() && !eng::Interrupt::Pending()) {
        Step();
        app_.engine().Frame();
        EnsureMainGame();
    }
    if (int signal = eng::Interrupt::Pending()) {
        // As when the player quits (its writes are reported like any other), then a code that no
        // caller takes for a finished loop.
        app_.engine().NotifyQuit();
        std::fprintf(stderr, "xmas-escape: --save-loop interrupted by %s after %llu writes\n",
                     eng::Interrupt::Name(signal).c_str(),
                     static_cast<unsigned long long>(report_->writes()));
        return eng::Interrupt::ExitCode(signal);
    }
    return 0;
}

// Without maxWrites this stays false and only an interrupt ends the loop. The count is compared
// between steps, so a step that writes more than once can carry the total past the limit.
bool SaveLoop::Done() const {
    return config_.maxWrites && report_->writes() >= *config_.maxWrites;
}

// Runs frames until both managers exist and no scene switch is pending. After kFramesBeforeReload
// frames it loads the main game itself, but not while a switch is still pending. An interrupt also
// ends the wait, possibly without the managers, so the caller has to test for it before the next
// step.
void SaveLoop::EnsureMainGame() {
    eng::Engine& engine = app_.engine();
    for (int frames = 0; !eng::Interrupt::Pending(); ++frames) {
        if (StateManager::ExistingInstance() && HintReleaseManager::ExistingInstance() &&
            !engine.IsSceneSwitchPending())
            return;
        if (frames >= kFramesBeforeReload && !engine.IsSceneSwitchPending()) {
            engine.LoadSceneNow(kMainGameScene);
            frames = 0;
        }
        engine.Frame();
    }
}

// Uniform in 0 to n - 1, both included. n must not be 0, since n - 1 would wrap to the largest
// uint32_t; callers with a list check that it is not empty first.
uint32_t SaveLoop::Below(uint32_t n) {
    return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng_);
}

// The bounds are cumulative, so each weight is the difference from the bound before: 35% state
// change, 12% puzzle clear, 20% hint or answer record, 10% item, 10% flag, 8% pause, 5% reset. A
// roll of 46 clears a puzzle, 47 unlocks a record.
void SaveLoop::Step() {
    const uint32_t roll = Below(100);
    if (roll < 35) {
        ChangeState();
    } else if (roll < 47) {
        if (!ClearPuzzle()) ChangeState();
    } else if (roll < 67) {
        UnlockRecord();
    } else if (roll < 77) {
        FirstGetItem();
    } else if (roll < 87) {
        FlipFlag();
    } else if (roll < 95) {
        PauseAndResume();
    } else {
        UI::MainGame::Menu::ResetButton::ResetAndReload();
    }
}

void SaveLoop::ChangeState() {
    StateManager* states = StateManager::Instance();
    const auto& members = StateNamesAscending();
    const StateName m = members[Below(static_cast<uint32_t>(members.size()))];
    states->allStates[m] = states->allStates.Get(m) == 0 ? 1 : 0;
    states->SaveStates();
}

// Returns false without touching anything when no clear state is 0; Step then changes a random
// state instead, so the roll is not wasted.
bool SaveLoop::ClearPuzzle() {
    StateManager* states = StateManager::Instance();
    std::vector<StateName> open;
    for (StateName m : ClearStates())
        if (states->allStates.Get(m) == 0) open.push_back(m);
    if (open.empty()) return false;
    Mystery::MysteryBase::MysteryClearSequence::FinishClear(*states,
                                                            open[Below(static_cast<uint32_t>(open.size()))],
                                                            /*moveRoom=*/false);
    return true;
}

void SaveLoop::UnlockRecord() {
    HintReleaseManager* records = HintReleaseManager::Instance();
    const bool answers = Below(2) == 1;
    HintReleaseManager::ReleaseTable& table =
        answers ? records->answerReleaseStates : records->hintReleaseStates;
    std::vector<HintName> locked;
    for (HintName m : Hint::HintNamesAscending())
        if (table.Get(m) == 0) locked.push_back(m);
    // With nothing left to unlock, the chosen table is created anew instead of being saved
    // unchanged.
    if (locked.empty()) {
        answers ? records->CreateNewAnswerStateData() : records->CreateNewHintStateData();
        return;
    }
    table[locked[Below(static_cast<uint32_t>(locked.size()))]] = 1;
    answers ? records->SaveAnswerReleaseStates() : records->SaveHintReleaseStates();
}

void SaveLoop::FirstGetItem() {
    StateManager* states = StateManager::Instance();
    std::vector<Item::ItemName> missing;
    // Find gives a pointer, so an item without an entry is skipped rather than counted as not yet
    // obtained.
    for (Item::ItemName m : Item::ItemNamesAscending())
        if (const bool* got = states->itemFirstGetStates.Find(m); got && !*got) missing.push_back(m);
    if (missing.empty()) {
        states->CreateNewItemFirstGetData();
        return;
    }
    states->itemFirstGetStates.Set(missing[Below(static_cast<uint32_t>(missing.size()))], true);
    states->SaveItemFirstGetStates();
}

void SaveLoop::FlipFlag() {
    const GameStateName flag = Below(2) == 0 ? GameStateName::doWatchHowto : GameStateName::IsUnlockedOmake;
    StateManager::SaveGameState(flag, !StateManager::LoadGameState(flag));
}

// Pause and resume follow each other with no frame between them, so the game does not stay paused
// for the next step.
void SaveLoop::PauseAndResume() {
    app_.engine().NotifyPause(true);
    app_.engine().NotifyPause(false);
}

}  // namespace Trevalo::Scripts::State
