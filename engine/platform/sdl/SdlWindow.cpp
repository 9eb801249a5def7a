#include "engine/platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cctype>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/Log.h"

namespace eng {

namespace {

int DriverIndex(const char* name) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == name) return i;
    }
    return -1;
}

// The GL implementation's own name when the renderer is GL running on the CPU (llvmpipe and
// friends), else "".
std::string EmulatedGpu(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0) return "";
    if (info.flags & SDL_RENDERER_SOFTWARE) return info.name;
    if (std::string(info.name).rfind("opengl", 0) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return "";
    const unsigned char* s = getString(0x1F01);  // GL_RENDERER
    if (!s) return "";
    std::string name(reinterpret_cast<const char*>(s));
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const char* cpu : {"llvmpipe", "softpipe", "software", "swrast", "swr"})
        if (lower.find(cpu) != std::string::npos) return name;
    return "";
}

// Whether the machine has a graphics device a GPU driver could use. Without one every GL is the
// CPU's, and probing it (a throwaway GL context) only costs start-up time.
bool HasGpuDevice() {
#ifdef __linux__
    std::error_code ec;
    for (const char* dev : {"/dev/dri", "/dev/nvidia0"})
        if (std::filesystem::exists(dev, ec)) return true;
    return false;
#else
    return true;
#endif
}

// The window icon, drawn from its SVG at a size window managers show crisply. A missing or
// unreadable file is logged once and the window opens without an icon.
SDL_Surface* LoadIcon(const std::filesystem::path& file) {
    constexpr int kIconPixels = 128;
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SDL_Surface* icon = nullptr;
    if (!in.is_open() || data.empty()) {
        SDL_SetError("cannot read the file");
    } else if (file.extension() == ".svg") {
        if (data.find("</svg>") == std::string::npos) {
            // SDL_image leaks what it parsed from a file without a whole <svg> element.
            SDL_SetError("no complete <svg> element");
        } else if (SDL_RWops* mem = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()))) {
            icon = IMG_LoadSizedSVG_RW(mem, kIconPixels, kIconPixels);
            SDL_RWclose(mem);
        }
    } else if (SDL_RWops* mem = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()))) {
        icon = IMG_Load_RW(mem, 1);
    }
    if (!icon) Log::Warning("Window: no icon from " + file.string() + ": " + SDL_GetError());
    return icon;
}

}  // namespace

bool SdlWindow::CreateWindow(const SdlWindowOptions& o, int w, int h, std::string& error) {
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    if (!iconTried_) {
        iconTried_ = true;
        icon_ = LoadIcon(o.icon);
    }
    // The window keeps its own copy of the pixels.
    if (icon_) SDL_SetWindowIcon(window_, icon_);
    return true;
}

bool SdlWindow::CreateSoftwareRenderer() {
    int index = DriverIndex("software");
    renderer_ = SDL_CreateRenderer(window_, index, SDL_RENDERER_SOFTWARE);
    software_ = renderer_ != nullptr;
    return software_;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowOptions& o, std::string& error) {
    // One touch is one pointer: no mouse events made from touches, no touches made from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The software renderer writes to the window's own pixels rather than through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    std::unique_ptr<SdlWindow> win(new SdlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video driver: ") + SDL_GetError();
        return nullptr;
    }
    win->videoInit_ = true;

    int w = o.width, h = o.height;
    SDL_Rect usable;
    if (!o.sizeFromCommandLine && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
        usable.h > 0 && (w > usable.w || h > usable.h)) {
        // The setting is a wish: a smaller screen gets the same shape, smaller.
        float s = std::min(usable.w * 0.95f / w, usable.h * 0.95f / h);
        w = std::max(64, static_cast<int>(w * s));
        h = std::max(64, static_cast<int>(h * s));
    }
    if (!win->CreateWindow(o, w, h, error)) return nullptr;

    Uint32 sync = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    std::string why;
    if (forced && *forced) {
        win->renderer_ = SDL_CreateRenderer(win->window_, -1, sync);
        why = std::string("as SDL_RENDER_DRIVER asks");
    } else if (o.renderer == "software") {
        win->CreateSoftwareRenderer();
        why = "as the settings ask";
    } else if (o.renderer == "auto" && !HasGpuDevice()) {
        win->CreateSoftwareRenderer();
        why = "no GPU device";
    } else {
        win->renderer_ = SDL_CreateRenderer(win->window_, -1, SDL_RENDERER_ACCELERATED | sync);
        std::string cpu = win->renderer_ && o.renderer == "auto" ? EmulatedGpu(win->renderer_) : "";
        if (!cpu.empty()) {
            // A GL context has been made on this window; the plain one starts afresh.
            SDL_DestroyRenderer(win->renderer_);
            SDL_DestroyWindow(win->window_);
            win->renderer_ = nullptr;
            win->window_ = nullptr;
            if (!win->CreateWindow(o, w, h, error)) return nullptr;
            win->CreateSoftwareRenderer();
            why = "no GPU: the GL renderer is " + cpu;
        } else if (!win->renderer_) {
            why = std::string("no GPU renderer: ") + SDL_GetError();
            win->CreateSoftwareRenderer();
        }
    }
    if (!win->renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(win->renderer_, &info);
    win->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The software renderer reports vsync without ever waiting for the display.
    win->synced_ = !win->software_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Vec2 px = win->pixelSize();
    win->description_ = std::string(info.name) + (why.empty() ? "" : " (" + why + ")") + ", " +
                        std::to_string(w) + "x" + std::to_string(h) + " points, " +
                        std::to_string(static_cast<int>(px.x)) + "x" +
                        std::to_string(static_cast<int>(px.y)) + " pixels";
    return win;
}

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (icon_) SDL_FreeSurface(icon_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 SdlWindow::pixelSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::pointSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(std::string("Window: cannot switch full screen: ") + SDL_GetError());
}

void SdlWindow::Present() {
    SDL_RenderPresent(renderer_);
}

}  // namespace eng
