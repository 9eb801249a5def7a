// Cold start of the game to its first presented frame of the drawing fixture (tests/fixtures/
// render with the build's fonts) in a real window, next to the floor: a bare SDL2 program
// opening the same window (WindowFloorBench --once). Ten runs each, interleaved; the game's peak
// resident memory over the run. Needs X (DISPLAY, or Xvfb, started here when DISPLAY is unset).
// Usage: ColdStartBench [folder]   (temporary files; default: the system temp folder)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchUtil.h"
#include "ColdStart.h"
#include "XvfbDisplay.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    constexpr int runs = 10;
    fs::path benchDir = fs::canonical("/proc/self/exe").parent_path();
    fs::path game = benchDir.parent_path() / "xmas-escape";
    fs::path floor = benchDir / "WindowFloorBench";
    fs::path fonts = benchDir.parent_path() / "content" / "Fonts";
    for (const fs::path& p : {game, floor, fonts})
        if (!fs::exists(p)) {
            std::fprintf(stderr, "ColdStartBench: %s is missing (build everything first)\n",
                         p.string().c_str());
            return 1;
        }
    bench::XvfbDisplay x;
    if (x.display().empty()) {
        std::printf("ColdStartBench: no X server (set DISPLAY or install xvfb)\n");
        return 0;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    fs::path base = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
    fs::path tmp = base / ("xe-coldstart-bench-" + std::to_string(getpid()));
    fs::path content = tmp / "content";
    std::error_code ec;
    fs::create_directories(tmp, ec);
    if (!ec) fs::copy(fs::path(XE_FIXTURES_DIR) / "render", content, fs::copy_options::recursive, ec);
    if (!ec) fs::copy(fonts, content / "Fonts", fs::copy_options::recursive, ec);
    if (ec) {
        std::fprintf(stderr, "ColdStartBench: cannot assemble the fixture under %s: %s\n",
                     tmp.string().c_str(), ec.message().c_str());
        return 1;
    }

    std::vector<double> gameMs, floorMs;
    double gameRss = 0, floorRss = 0;
    for (int i = 0; i < runs; ++i) {
        fs::path data = tmp / ("data" + std::to_string(i));
        auto g =
            bench::TimeToMarker({game.string(), "--content", content.string(), "--data-dir", data.string()},
                                "Window: first frame presented");
        auto f = bench::TimeToMarker({floor.string(), "--once"}, "first frame presented");
        if (g.ms < 0 || f.ms < 0) {
            std::fprintf(stderr, "ColdStartBench: a window did not show (game %s, floor %s)\n",
                         g.ms < 0 ? "no" : "yes", f.ms < 0 ? "no" : "yes");
            return 1;
        }
        gameMs.push_back(g.ms);
        floorMs.push_back(f.ms);
        gameRss = std::max(gameRss, g.peakRssMb);
        floorRss = std::max(floorRss, f.peakRssMb);
    }
    std::printf("ColdStartBench: %d runs each on display %s\n", runs, x.display().c_str());
    bench::Report("game: cold start to first presented frame", bench::Summarise(gameMs), "ms");
    bench::Report("bare SDL2 window: cold start to first frame", bench::Summarise(floorMs), "ms");
    std::printf("%-48s %10.1f MB\n", "game: peak resident memory", gameRss);
    std::printf("%-48s %10.1f MB\n", "bare SDL2 window: peak resident memory", floorRss);
    fs::remove_all(tmp, ec);
    return 0;
}
