// The automation's command-line modes:
//   --monkey --seed S --game-minutes M   the random-input tester (Monkey) on the real game,
//                                        headless; exit 0 when every check held, 1 when one broke
//                                        (the seed, the reason and the last actions on standard
//                                        error; the whole run as a script in the data folder)
//   --record FILE                        writes the session's input as a driver script: the
//                                        monkey's actions, or any other session's pointer input
//                                        (FILE relative to the working folder; refused with exit
//                                        code 2 before the run when it cannot be a file there)
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/automation/InputRecorder.h"
#include "engine/automation/Monkey.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Interrupt.h"
#include "engine/platform/Log.h"
#include "engine/platform/OutputPath.h"
#include "engine/platform/ParseNumber.h"

namespace eng {

namespace {

bool ParseMinutes(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out) && out > 0 && out <= 100000;
    } catch (...) {
        return false;
    }
}

int RunMonkey(App& app) {
    MonkeyConfig cfg;
    const AppOptions& opt = app.options();
    if (auto s = opt.ExtraValue("--seed"); s && !eng::ParseWholeNumber(*s, cfg.seed)) {
        std::fprintf(stderr, "xmas-escape: --seed wants a whole number from 0 to 4294967295, got %s\n",
                     s->c_str());
        return 2;
    }
    if (auto m = opt.ExtraValue("--game-minutes"); m && !ParseMinutes(*m, cfg.gameMinutes)) {
        std::fprintf(stderr, "xmas-escape: --game-minutes wants a number of minutes above 0, got %s\n",
                     m->c_str());
        return 2;
    }
    if (!opt.script.empty()) {
        std::fprintf(stderr, "xmas-escape: --monkey plays on its own; replay its script without --monkey\n");
        return 2;
    }
    cfg.recordFile = opt.ExtraValue("--record").value_or("");
    // The log goes on into the data folder; standard error keeps the report readable.
    Log::SetEchoToStderr(false);
    Log::SetCaptureLimit(20000);
    Monkey monkey(app, cfg);
    MonkeyResult r = monkey.Run();
    const double minutes = static_cast<double>(r.frames) / 3600.0;
    if (r.interrupted) {
        std::fprintf(
            stderr,
            "monkey: seed %u interrupted by %s after %.2f game minutes, %llu frames: neither passed nor "
            "failed\n",
            cfg.seed, Interrupt::Name(r.interrupted).c_str(), minutes,
            static_cast<unsigned long long>(r.frames));
        return Interrupt::ExitCode(r.interrupted);
    }
    if (r.passed) {
        std::printf("monkey: seed %u passed: %.2f game minutes, %llu frames, %d launches, %zu actions\n",
                    cfg.seed, minutes, static_cast<unsigned long long>(r.frames), r.launches,
                    r.actions.size());
        return 0;
    }
    std::string file = cfg.recordFile;
    if (file.empty() && !opt.dataDir.empty()) {
        file = (opt.dataDir / ("monkey-seed-" + std::to_string(cfg.seed) + ".script")).string();
        if (std::FILE* f = std::fopen(file.c_str(), "w")) {
            for (auto& line : r.script) std::fprintf(f, "%s\n", line.c_str());
            std::fclose(f);
        } else {
            file.clear();
        }
    }
    std::fputs(Monkey::FailureReport(cfg, r, file).c_str(), stderr);
    return 1;
}

// Follows every launch of a session that is not the monkey's (that one writes its own actions).
void RecordSession(App& app) {
    static std::unique_ptr<InputRecorder> recorder;
    auto file = app.options().ExtraValue("--record");
    if (!file || app.options().HasExtra("--monkey")) return;
    if (!recorder || recorder->path() != *file) {
        recorder = std::make_unique<InputRecorder>(*file);
        if (!recorder->ok()) Log::Error("cannot write the input record " + *file);
    }
    recorder->Attach(app.engine());
}

const bool kRegistered = [] {
    CommandLine::AddOption(
        {"--monkey", "", "play the game headless with random input and check it (see README)"});
    CommandLine::AddOption(
        {"--seed", "N",
         "with --monkey, --save-loop, --save-kill: the seed of their random choices (default 1)"});
    CommandLine::AddOption({"--game-minutes", "M", "with --monkey: game minutes to play (default 3)"});
    CommandLine::AddOption(
        {"--record", "FILE", "write the session's input as a frame-stamped driver script"});
    App::AddMode("--monkey", &RunMonkey);
    // A record that could not be written would only show as a log line after the whole run.
    App::AddOptionCheck([](const AppOptions& opt) -> std::string {
        auto file = opt.ExtraValue("--record");
        std::string why;
        if (file && !OutputPath::Resolve(*file, {}, why)) return "--record: " + why;
        return "";
    });
    App::AddLaunchHook(&RecordSession);
    return true;
}();

}  // namespace

}  // namespace eng
