// The kill harness's command-line mode (SaveKill.h):
//   --save-kill N [--seed S] --data-dir DIR   N kills of the game's save loop on DIR/game, then a
//                                             check; exit 0 when every launch kept its saves, 1
//                                             when one did not (the reason on standard error)
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/automation/SaveKill.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Interrupt.h"
#include "engine/platform/ParseNumber.h"

namespace eng {

namespace {

int RunSaveKill(App& app) {
    const AppOptions& opt = app.options();
    SaveKillConfig cfg;
    if (auto n = opt.ExtraValue("--save-kill");
        !n || !eng::ParseWholeNumber(*n, cfg.kills) || cfg.kills < 0) {
        std::fprintf(stderr, "xmas-escape: --save-kill wants a whole number of kills, got %s\n",
                     n ? n->c_str() : "nothing");
        return 2;
    }
    if (auto s = opt.ExtraValue("--seed"); s && !eng::ParseWholeNumber(*s, cfg.seed)) {
        std::fprintf(stderr, "xmas-escape: --seed wants a whole number from 0 to 4294967295, got %s\n",
                     s->c_str());
        return 2;
    }
    std::error_code ec;
    cfg.exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) {
        std::fprintf(stderr, "xmas-escape: --save-kill cannot find its own executable: %s\n",
                     ec.message().c_str());
        return 2;
    }
    cfg.content = std::filesystem::absolute(opt.contentRoot, ec);
    cfg.folder = std::filesystem::absolute(opt.dataDir, ec);
    SaveKill harness(cfg);
    const SaveKillResult r = harness.Run();
    std::fputs(SaveKill::Summary(cfg, r).c_str(), r.passed ? stdout : stderr);
    if (r.interrupted) return Interrupt::ExitCode(r.interrupted);
    return r.passed ? 0 : 1;
}

const bool kRegistered = [] {
    CommandLine::AddOption(
        {"--save-kill", "N",
         "kill the game's save loop N times with SIGKILL on one data folder, checking its saves "
         "after each (see README)"});
    App::AddMode("--save-kill", &RunSaveKill);
    return true;
}();

}  // namespace

}  // namespace eng
