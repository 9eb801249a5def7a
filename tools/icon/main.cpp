// xe-icon: draws an SVG picture as a square PNG of the given size (the web page's home-screen
// icons, which browsers want as pixels). SDL_image rasterises the SVG as the game does.
//   xe-icon <icon.svg> <icon.png> <pixels>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: xe-icon <icon.svg> <icon.png> <pixels>\n");
        return 2;
    }
    char* end = nullptr;
    long size = std::strtol(argv[3], &end, 10);
    if (!end || *end || size < 16 || size > 4096) {
        std::fprintf(stderr, "xe-icon: the size must be a whole number of pixels from 16 to 4096, got '%s'\n",
                     argv[3]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* icon =
        in ? IMG_LoadSizedSVG_RW(in, static_cast<int>(size), static_cast<int>(size)) : nullptr;
    if (in) SDL_RWclose(in);
    if (!icon) {
        std::fprintf(stderr, "xe-icon: %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    if (IMG_SavePNG(icon, argv[2]) != 0) {
        std::fprintf(stderr, "xe-icon: %s: %s\n", argv[2], SDL_GetError());
        SDL_FreeSurface(icon);
        return 1;
    }
    SDL_FreeSurface(icon);
    return 0;
}
