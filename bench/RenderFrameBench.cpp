// CPU time per frame of a busy view drawn by the SDL software renderer at 1080x1920: 60 SVG
// sprites and 10 UI texts, still, and with ten of the sprites turning every frame (the rotated
// path). Measured off screen (drawing only) and, when an X server is at hand or Xvfb can start,
// in a real window (drawing plus presenting). Also the first frame (every picture rasterised,
// every text laid out) and the peak resident memory.
// Usage: RenderFrameBench [folder]   (temporary files; default: the system temp folder)
#include <SDL2/SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BenchUtil.h"
#include "XvfbDisplay.h"
#include "engine/content/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Log.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/sdl/SdlRenderBackend.h"

namespace fs = std::filesystem;

namespace {

// Counts the CPU time of all threads in the process and none of the time spent waiting, unlike the
// wall clock below.
double CpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// The steady clock has no meaningful zero, so only differences between two readings are of use.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A picture with a few shapes, as room art has: a gradient body, outlines, some detail.
void WriteSvg(const fs::path& file, int i, int w, int h) {
    // The step of 37 shares no factor with 360, so the 60 pictures all get different hues; picture
    // 10 gets 370 % 360 = 10.
    int hue = (i * 37) % 360;
    std::ofstream o(file);
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
      << "\" viewBox=\"0 0 " << w << " " << h << "\">\n"
      << "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
         "stop-color=\"hsl("
      << hue << ",70%,60%)\"/><stop offset=\"1\" stop-color=\"hsl(" << hue
      << ",70%,30%)\"/></linearGradient></defs>\n"
      << "<rect x=\"4\" y=\"4\" width=\"" << w - 8 << "\" height=\"" << h - 8
      << "\" rx=\"12\" fill=\"url(#g)\" stroke=\"#222\" stroke-width=\"4\"/>\n"
      << "<circle cx=\"" << w / 2 << "\" cy=\"" << h / 2 << "\" r=\"" << std::min(w, h) / 4
      << "\" fill=\"#fff\" fill-opacity=\"0.6\"/>\n"
      << "<path d=\"M 10 " << h - 10 << " Q " << w / 2 << " " << h / 3 << " " << w - 10 << " " << h - 10
      << "\" fill=\"none\" stroke=\"#ffd700\" stroke-width=\"6\"/>\n"
      << "</svg>\n";
}

// Sizes follow from the index, so every run draws the same pictures: number 5 is 100 + 265 % 220 =
// 145 wide and 100 + 355 % 180 = 275 high. The count of 60 and the names have to match what
// BuildView loads.
fs::path MakeContent(const fs::path& root, const fs::path& fonts) {
    fs::create_directories(root / "Sprites");
    for (int i = 0; i < 60; ++i)
        WriteSvg(root / "Sprites" / ("b" + std::to_string(i) + ".svg"), i, 100 + (i * 53) % 220,
                 100 + (i * 71) % 180);
    fs::copy(fonts, root / "Fonts", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return root;
}

// The transforms Measure rotates. They belong to the engine's objects, so a View must not be used
// after its engine is gone.
struct View {
    std::vector<eng::Transform*> turning;
};

View BuildView(eng::Engine& e) {
    View v;
    auto* camObj = e.CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<eng::Camera>();
    // 960 is half of the 1920 pixel height, so with this size as the half height one world unit
    // covers one pixel.
    cam->orthographicSize = 960;
    cam->backgroundColor = {0.12f, 0.16f, 0.29f, 1};
    camObj->transform()->SetPosition({0, 0, -10});
    for (int i = 0; i < 60; ++i) {
        auto* g = e.CreateObject("Sprite" + std::to_string(i));
        auto* sr = g->AddComponent<eng::SpriteRenderer>();
        // The sprite is named relative to the content root and without its extension.
        sr->sprite = e.assets().LoadSprite("Sprites/b" + std::to_string(i));
        sr->sortingOrder = i % 5;
        // Six columns and ten rows: sprite 13 is in column 1 and row 2, at x = -270 and y = -480.
        // Many pictures are larger than the 180 by 185 step, so neighbours overlap and the five
        // sorting orders matter.
        g->transform()->SetPosition({-450.0f + 180.0f * (i % 6), -850.0f + 185.0f * (i / 6), 0});
        // The first column turns, which makes ten sprites: 0, 6, 12 and so on to 54.
        if (i % 6 == 0) v.turning.push_back(g->transform());
    }
    auto* canvasObj = e.CreateObject("Canvas", nullptr, true);
    canvasObj->AddComponent<eng::Canvas>();
    canvasObj->AddComponent<eng::CanvasScaler>();
    const char* lines[] = {"Merry Christmas!",
                           "Find the key hidden in the room",
                           "The drawer is locked. Maybe the code is somewhere on the tree?",
                           "Tap to continue",
                           "Hint",
                           "You got: a small silver bell",
                           "The clock stopped at a quarter past seven. Why that time?",
                           "Settings",
                           "Sound: on",
                           "Escape!"};
    for (int i = 0; i < 10; ++i) {
        auto* g = e.CreateObject("Text" + std::to_string(i), canvasObj, true);
        // The cast is not checked, so the object's transform must really be a RectTransform.
        auto* rt = static_cast<eng::RectTransform*>(g->transform());
        rt->anchoredPosition = {0, 800.0f - 170.0f * i};
        rt->sizeDelta = {900, 150};
        auto* t = g->AddComponent<eng::Text>();
        t->text = lines[i];
        // Sizes run through 36, 44, 52 and 60, every third text is bold, and the alignments take
        // the values 0 to 8 before the tenth text starts again. This makes the text layout work
        // varied.
        t->fontSize = 36 + (i % 4) * 8;
        t->bold = i % 3 == 0;
        t->color = {1, 1, 1, 0.9f};
        t->alignment = static_cast<eng::TextAlign>(i % 9);
    }
    return v;
}

struct Sample {
    std::vector<double> cpu, wall;
};

// Runs `frames` frames; `present` (may be empty) shows each one.
Sample Measure(eng::Engine& e, View& v, int frames, bool turn, const std::function<void()>& present,
               double& firstCpu) {
    Sample s;
    // Frame -1 gives only the first-frame figure, frames 0 to 59 warm up, and samples are kept
    // from 60 on. The caller therefore passes 60 more than it wants measured: 660 gives 600
    // samples.
    for (int i = -1; i < frames; ++i) {
        for (size_t k = 0; turn && k < v.turning.size(); ++k)
            v.turning[k]->SetLocalEulerAngles({0, 0, static_cast<float>((i + 1) * (k + 1) % 360)});
        double c0 = CpuSeconds(), w0 = WallSeconds();
        e.Frame();
        // Presenting happens between the two clock readings, so the window figures include it.
        if (present) present();
        double c1 = CpuSeconds(), w1 = WallSeconds();
        if (i < 0) {
            firstCpu = (c1 - c0) * 1e3;
        } else if (i >= 60) {
            s.cpu.push_back((c1 - c0) * 1e3);
            s.wall.push_back((w1 - w0) * 1e3);
        }
    }
    return s;
}

// `firstCpu` < 0: the caches were already warm, no first-frame figure.
void Report(const char* what, const Sample& s, double firstCpu) {
    std::string cpu = std::string(what) + ": CPU per frame";
    std::string wall = std::string(what) + ": wall time per frame";
    bench::Report(cpu.c_str(), bench::Summarise(s.cpu), "ms");
    bench::Report(wall.c_str(), bench::Summarise(s.wall), "ms");
    if (firstCpu >= 0)
        std::printf("%-48s %10.2f ms\n", (std::string(what) + ": first frame CPU (cold caches)").c_str(),
                    firstCpu);
}

}  // namespace

int main(int argc, char** argv) {
    // Measure is given this count plus the warm-up.
    constexpr int frames = 600;  // measured, after 60 frames of warm-up
    fs::path exeDir = fs::canonical("/proc/self/exe").parent_path();
    fs::path fonts = exeDir.parent_path() / "content" / "Fonts";
    if (!fs::exists(fonts / "DejaVuSans.ttf")) {
        std::fprintf(stderr, "RenderFrameBench: no fonts at %s (build the content target)\n",
                     fonts.string().c_str());
        return 1;
    }
    fs::path base = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
    fs::path tmp = base / ("xe-render-bench-" + std::to_string(getpid()));
    fs::path content = MakeContent(tmp / "content", fonts);
    // Keeps the engine's log lines from mixing with the results on a terminal.
    eng::Log::SetEchoToStderr(false);
    std::printf("RenderFrameBench: 60 SVG sprites (10 turning) + 10 texts, 1080x1920, %d frames\n", frames);

    // Each pass builds a new engine, so both begin with cold caches and both have a valid
    // first-frame figure.
    for (bool turn : {false, true}) {
        eng::EngineConfig cfg;
        cfg.contentRoot = content;
        cfg.dataDir = tmp / "data";
        eng::Engine e(cfg);
        View v = BuildView(e);
        e.render().SetBackend(eng::SdlRenderBackend::CreateOffscreen());
        double first = 0;
        Sample s = Measure(e, v, frames + 60, turn, {}, first);
        Report(turn ? "off screen, 10 sprites turning" : "off screen, still", s, first);
    }

    bench::XvfbDisplay x("1200x2000x24");
    if (!x.display().empty()) {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        eng::SdlWindowOptions o;
        o.width = 1080;
        o.height = 1920;
        o.sizeFromCommandLine = true;
        // The software renderer is requested so that the window figures can be set beside the
        // off-screen ones.
        o.renderer = "software";
        std::string error;
        auto window = eng::SdlWindow::Open(o, error);
        if (!window) {
            std::printf("window: not measured (%s)\n", error.c_str());
        } else {
            std::printf("window: %s\n", window->description().c_str());
            eng::EngineConfig cfg;
            cfg.contentRoot = content;
            cfg.dataDir = tmp / "data";
            auto e = std::make_unique<eng::Engine>(cfg);
            // The engine is given the window's actual size in pixels before the view is built and
            // drawn.
            e->render().SetScreenSize(window->pixelSize());
            View v = BuildView(*e);
            e->render().SetBackend(std::make_unique<eng::SdlRenderBackend>(window->renderer()));
            SDL_Event ev;
            // Both passes use the same engine and view. The second finds the pictures already
            // rasterised, so -1 is passed to Report and its first-frame line is left out.
            for (bool turn : {false, true}) {
                double first = 0;
                Sample s = Measure(
                    *e, v, frames + 60, turn,
                    [&] {
                        window->Present();
                        // Emptying the event queue keeps it from filling over hundreds of frames.
                        // It is part of the measured time.
                        while (SDL_PollEvent(&ev)) {
                        }
                    },
                    first);
                Report(turn ? "X11 window, 10 sprites turning" : "X11 window, still", s, turn ? -1 : first);
            }
            // The backend draws through the window's renderer, so it is dropped first, then the
            // engine, and the window last.
            e->render().SetBackend(nullptr);
            e.reset();
            window.reset();
        }
    } else {
        std::printf("window: not measured (no X server)\n");
    }

    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    // Linux gives ru_maxrss in kibibytes, hence the division. The peak covers the whole process,
    // with the off-screen passes and the window together.
    std::printf("%-48s %10.1f MB\n", "peak resident memory", ru.ru_maxrss / 1024.0);
    std::error_code ec;
    // Errors go to ec and are ignored: the figures are already printed, and a leftover folder
    // should not fail the run.
    fs::remove_all(tmp, ec);
    return 0;
}
