// xmas-escape: parses the command line and runs the game (window, headless, script, checks).
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/platform/App.h"
#include "engine/platform/Log.h"

namespace {

const char* kHelp =
    "usage: xmas-escape [options]\n"
    "  (no options)        play the game in a window\n"
    "  --headless          run without a window or audio device, fixed step of 1/60 s\n"
    "  --script FILE       run an automation script headless (FILE '-' reads standard input);\n"
    "                      exit 0 when it passes, non-zero with \"line N: reason\" when it fails\n"
    "  --window            with --script: play the script in the real window\n"
    "  --check-content     load every scene and template, report every error\n"
    "  --data-dir DIR      where saves, the log and screenshots go (default: the user's data folder)\n"
    "  --content DIR       the content root (default: the content next to the executable)\n"
    "  --size WxH          window size in pixels\n"
    "  --dev-tools         add the developer tools to every scene\n"
    "  --help              this text\n";

std::filesystem::path DefaultContent(const char* argv0) {
    std::error_code ec;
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
    if (char* p = SDL_GetPrefPath("", "xmas-escape")) {
        std::filesystem::path dir(p);
        SDL_free(p);
        return dir;
    }
    return std::filesystem::current_path() / "xmas-escape-data";
}

}  // namespace

int main(int argc, char** argv) {
    eng::AppOptions opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* flag) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "xmas-escape: %s needs a value\n%s", flag, kHelp);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::printf("%s", kHelp);
            return 0;
        } else if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--window") {
            opt.window = true;
        } else if (a == "--script") {
            opt.script = value("--script");
        } else if (a == "--check-content") {
            opt.checkContent = true;
        } else if (a == "--data-dir") {
            opt.dataDir = value("--data-dir");
        } else if (a == "--content") {
            opt.contentRoot = value("--content");
        } else if (a == "--dev-tools") {
            opt.devTools = true;
        } else if (a == "--size") {
            std::string s = value("--size");
            if (std::sscanf(s.c_str(), "%dx%d", &opt.width, &opt.height) != 2 || opt.width <= 0 || opt.height <= 0) {
                std::fprintf(stderr, "xmas-escape: --size wants WxH, got %s\n", s.c_str());
                return 2;
            }
        } else {
            opt.extra.push_back(a);
        }
    }
    if (opt.contentRoot.empty()) opt.contentRoot = DefaultContent(argv[0]);
    if (opt.dataDir.empty()) opt.dataDir = DefaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(opt.dataDir, ec);
    if (!opt.checkContent) eng::Log::SetFile(opt.dataDir / "xmas-escape.log");
    eng::App app(opt);
    return app.Run();
}
