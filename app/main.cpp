// xmas-escape: parses the command line and runs the game (window, headless, script, checks).
#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Interrupt.h"
#include "engine/platform/Log.h"
#include "engine/platform/sdl/SdlBackends.h"

namespace {

// The content next to the executable (an installed or built game), else the source tree's.
std::filesystem::path DefaultContent(const char* argv0) {
    // The overloads taking ec report failure through it instead of throwing, so a lookup that
    // fails falls through to the next choice.
    std::error_code ec;
    // The link resolves to the running binary itself, so a start through a symlink or the PATH
    // still finds the content beside it. argv[0] is used only when the link cannot be read.
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    auto beside = exe.parent_path() / "content";
    if (std::filesystem::is_directory(beside, ec)) return beside;
#ifdef XE_SOURCE_CONTENT
    return XE_SOURCE_CONTENT;
#else
    return beside;
#endif
}

std::filesystem::path DefaultDataDir() {
    // SDL allocates the returned string, so it is copied into a path before SDL_free. A null
    // result leads to the folder under the current directory.
    if (char* p = SDL_GetPrefPath("", "xmas-escape")) {
        std::filesystem::path dir(p);
        SDL_free(p);
        return dir;
    }
    return std::filesystem::current_path() / "xmas-escape-data";
}

}  // namespace

int main(int argc, char** argv) {
    // Before SDL starts, which then leaves SIGINT and SIGTERM to the game's loops.
    eng::Interrupt::Install();
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = eng::CommandLine::Parse(args);
    if (parsed.help) {
        std::printf("%s", eng::CommandLine::Usage().c_str());
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "xmas-escape: %s\n%s", parsed.error.c_str(), eng::CommandLine::Usage().c_str());
        return 2;
    }
    eng::AppOptions opt = std::move(parsed.options);
    if (opt.contentRoot.empty()) opt.contentRoot = DefaultContent(argv[0]);
    if (!opt.checkContent) {
        if (opt.dataDir.empty()) opt.dataDir = DefaultDataDir();
        std::error_code ec;
        std::filesystem::create_directories(opt.dataDir, ec);
        if (ec) {
            std::fprintf(stderr, "xmas-escape: cannot create the data folder %s: %s\n",
                         opt.dataDir.string().c_str(), ec.message().c_str());
            return 2;
        }
        eng::Log::SetFile(opt.dataDir / "xmas-escape.log");
    }
    eng::InstallSdlBackends();
    eng::App app(opt);
    return app.Run();
}
