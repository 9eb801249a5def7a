// The floor under a frame's first showing: a bare SDL2 program that opens the game's window,
// rasterises the frame's pictures at the sizes the game drew them at, draws the frame, presents
// it and says "first frame presented" on standard error.
//   floor-once --size WxH [--warm OPS] [--hold] OPS...
// Several OPS files are shown in turn, each one's pictures released before the next (a visit of
// every view); --warm rasterises that frame's pictures first, untimed (what the game already
// holds before a move). For each OPS it prints "cpu_ms T" and "wall_ms T" on standard output: this
// thread's CPU and the wall time from rasterising to presented. --hold (a cold start) prints
// nothing there and waits for the quit event (SIGTERM) instead of exiting.
#include <cstring>
#include <string>
#include <vector>

#include "FloorFrame.h"

int main(int argc, char** argv) {
    using namespace floorbench;
    int w = 1080, h = 1920;
    bool hold = false;
    std::string warm;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (!ParseSize(argv[++i], w, h)) return 2;
        } else if (std::strcmp(argv[i], "--warm") == 0 && i + 1 < argc) {
            warm = argv[++i];
        } else if (std::strcmp(argv[i], "--hold") == 0) {
            hold = true;
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: floor-once --size WxH [--warm OPS] [--hold] OPS...\n");
        return 2;
    }
    std::vector<std::vector<Op>> frames(files.size());
    for (size_t i = 0; i < files.size(); ++i)
        if (!ReadOps(files[i], frames[i])) return 1;
    Window win;
    if (!win.Open(w, h)) return 1;
    Pictures pics(win.renderer);
    if (!warm.empty()) {
        std::vector<Op> ops;
        if (!ReadOps(warm, ops)) return 1;
        pics.Load(ops);
        DrawFrame(win.renderer, pics, ops);
        SDL_RenderPresent(win.renderer);
    }
    for (auto& ops : frames) {
        if (warm.empty()) pics.Clear();
        double c0 = ThreadCpuMs(), w0 = WallMs();
        pics.Load(ops);
        DrawFrame(win.renderer, pics, ops);
        SDL_RenderPresent(win.renderer);
        if (!hold) std::printf("cpu_ms %.3f\nwall_ms %.3f\n", ThreadCpuMs() - c0, WallMs() - w0);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
    std::fflush(stdout);
    std::fprintf(stderr, "first frame presented\n");
    SDL_Event e;
    while (hold && SDL_WaitEvent(&e) && e.type != SDL_QUIT) {
    }
    return 0;
}
