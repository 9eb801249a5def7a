#pragma once
// The game's window and its renderer: portrait, resizable, drawn at the real pixel size on
// high-DPI screens, F11 full screen. The renderer is chosen per the "renderer" setting (see
// SdlWindowOptions): without a real GPU the plain software renderer is used, writing straight to
// the window's pixels, since a GL emulated on the CPU costs several times more per frame.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/sdl/SdlWindowOptions.h"

namespace eng {

class SdlWindow {
public:
    // nullptr with `error` set when no window can be opened (no display, no renderer).
    static std::unique_ptr<SdlWindow> Open(const SdlWindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The drawable size in pixels, and the window size in the points mouse events use.
    Vec2 pixelSize() const;
    Vec2 pointSize() const;
    void ToggleFullscreen();
    void Present();
    // Whether presenting is meant to wait for the display (a GPU renderer with vsync).
    bool synced() const { return synced_; }
    bool software() const { return software_; }
    // "software (...)" / "opengl (...)": what draws and why, for the log.
    const std::string& description() const { return description_; }

private:
    SdlWindow() = default;
    bool CreateWindow(const SdlWindowOptions& o, int w, int h, std::string& error);
    bool CreateSoftwareRenderer();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoInit_ = false;
    bool synced_ = false;
    bool software_ = false;
    std::string description_;
    SDL_Surface* icon_ = nullptr;  // kept for a window made afresh (see Open)
    bool iconTried_ = false;
};

}  // namespace eng
