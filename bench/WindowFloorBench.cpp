// The floor under the game's cold start: a bare SDL2 program that opens the same window (same
// size, hints and software renderer) and presents one black frame, linked against SDL alone.
//   WindowFloorBench          times ten cold starts of itself (needs X: DISPLAY, or Xvfb)
//   WindowFloorBench --once   opens, presents, says "first frame presented" and waits for quit
// ColdStartBench puts the game's figure next to this one.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchUtil.h"
#include "ColdStart.h"
#include "XvfbDisplay.h"

namespace {

int Once() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "WindowFloorBench: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* w = SDL_CreateWindow("Xmas Escape", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!r) {
        std::fprintf(stderr, "WindowFloorBench: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    std::fprintf(stderr, "first frame presented\n");
    SDL_Event e;
    while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--once") == 0) return Once();
    bench::XvfbDisplay x;
    if (x.display().empty()) {
        std::printf("WindowFloorBench: no X server (set DISPLAY or install xvfb)\n");
        return 0;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);  // a real window, whatever the benchmark run chose
    std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::vector<double> ms;
    double rss = 0;
    for (int i = 0; i < 10; ++i) {
        auto run = bench::TimeToMarker({self, "--once"}, "first frame presented");
        if (run.ms < 0) {
            std::fprintf(stderr, "WindowFloorBench: the window did not show\n");
            return 1;
        }
        ms.push_back(run.ms);
        rss = std::max(rss, run.peakRssMb);
    }
    bench::Report("bare SDL2 window: cold start to first frame", bench::Summarise(ms), "ms");
    std::printf("%-48s %10.1f MB\n", "bare SDL2 window: peak resident memory", rss);
    return 0;
}
