// The command-line mode of the save loop (SaveLoop.h), which the kill harness starts:
//   --save-loop [--seed S] [--saves N]   plays save-heavy steps headless and reports every write
//                                        on standard output; without --saves, until killed
#include <charconv>
#include <cstdio>
#include <string>

#include "Scripts/State/SaveLoop.h"
#include "engine/automation/SaveKill.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/ParseNumber.h"

namespace Trevalo::Scripts::State {

namespace {

int RunSaveLoop(eng::App& app) {
    SaveLoopConfig cfg;
    const eng::AppOptions& opt = app.options();
    if (auto s = opt.ExtraValue("--seed"); s && !eng::ParseWholeNumber(*s, cfg.seed)) {
        std::fprintf(stderr, "xmas-escape: --seed wants a whole number from 0 to 4294967295, got %s\n",
                     s->c_str());
        return 2;
    }
    if (auto n = opt.ExtraValue("--saves")) {
        uint64_t saves = 0;
        if (!eng::ParseWholeNumber(*n, saves)) {
            std::fprintf(stderr, "xmas-escape: --saves wants a whole number of writes, got %s\n", n->c_str());
            return 2;
        }
        cfg.maxWrites = saves;
    }
    if (!opt.script.empty()) {
        std::fprintf(stderr, "xmas-escape: --save-loop plays on its own; drop --script\n");
        return 2;
    }
    SaveLoop loop(app, cfg, stdout);
    return loop.Run();
}

const bool kRegistered = [] {
    eng::CommandLine::AddOption(
        {"--save-loop", "", "play save-heavy steps headless, reporting every write (what --save-kill runs)"});
    eng::CommandLine::AddOption(
        {"--saves", "N", "with --save-loop: stop after N writes (default: until killed)"});
    eng::App::AddMode("--save-loop", &RunSaveLoop);
    // What the state and hint managers log when they rebuild a damaged record.
    eng::SaveKill::AddDamageText("データの破損を確認しました。再作成します。");
    eng::SaveKill::AddDamageText("アイテム初取得ステートデータの破損を確認しました。再作成します。");
    return true;
}();

}  // namespace

}  // namespace Trevalo::Scripts::State
