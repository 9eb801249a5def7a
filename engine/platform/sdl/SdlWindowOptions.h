#pragma once
// How the window opens, from content/settings.json ("window": {...}) and the command line:
//   width, height   the window size in screen points (default 540 x 960; --size WxH wins)
//   title           the window title (default "Xmas Escape")
//   renderer        "auto" (default: a GPU renderer when there is a real GPU, else the plain
//                   software renderer), "software", or "accelerated" (any GPU renderer SDL offers,
//                   including a GL emulated on the CPU)
//   vsync           wait for the display's refresh with a GPU renderer (default true)
//   maxFps          frame cap when not synced to the display (default 60)
//   icon            the window icon, an SVG or image file under the content root (default none)
// A value of the wrong type or out of range is logged (naming the setting) and the default used.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

struct AppOptions;

struct SdlWindowOptions {
    int width = 540;
    int height = 960;
    bool sizeFromCommandLine = false;
    std::string title = "Xmas Escape";
    std::string renderer = "auto";
    bool vsync = true;
    int maxFps = 60;
    std::filesystem::path icon;  // resolved against the content root; empty: no icon

    static SdlWindowOptions From(const nlohmann::ordered_json& settings, const AppOptions& app);
};

}  // namespace eng
