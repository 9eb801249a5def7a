// The floor under a still view's frames: a bare SDL2 program that opens the game's window,
// rasterises the frame's pictures once, then draws and presents the frame again and again.
//   floor-frames --size WxH --frames N OPS
// Prints "frame_cpu_ms MEDIAN P99": this thread's CPU per frame (drawing and presenting) over N
// frames after 60 of warm-up.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "FloorFrame.h"

int main(int argc, char** argv) {
    using namespace floorbench;
    int w = 1080, h = 1920, frames = 600;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (!ParseSize(argv[++i], w, h)) return 2;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else {
            file = argv[i];
        }
    }
    if (file.empty()) {
        std::fprintf(stderr, "usage: floor-frames --size WxH --frames N OPS\n");
        return 2;
    }
    std::vector<Op> ops;
    if (!ReadOps(file, ops)) return 1;
    Window win;
    if (!win.Open(w, h)) return 1;
    Pictures pics(win.renderer);
    pics.Load(ops);
    std::vector<double> ms;
    for (int i = -60; i < frames; ++i) {
        double c0 = ThreadCpuMs();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        DrawFrame(win.renderer, pics, ops);
        SDL_RenderPresent(win.renderer);
        if (i >= 0) ms.push_back(ThreadCpuMs() - c0);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("frame_cpu_ms %.4f %.4f\n", ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]);
    return 0;
}
