/*
 * Brings up SDL audio and then the mixer in steps, and undoes them in reverse in the destructor,
 * with a flag for each mixer step that was reached.
 */
#include "engine/audio/sdl/SdlAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/platform/Log.h"

namespace eng {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio driver: ") + SDL_GetError();
        return nullptr;
    }
    // Created only once the subsystem is up, since the destructor shuts that down unconditionally;
    // from here an early return cleans up by dropping d.
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    // OGG support is optional: WAV plays without it.
    int want = MIX_INIT_OGG;
    int got = Mix_Init(want);
    d->mixInit_ = true;
    if ((got & want) != want)
        Log::Warning(std::string("Audio: no OGG decoder (") + Mix_GetError() + "); OGG clips stay silent");
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("cannot open the sound device: ") + Mix_GetError();
        return nullptr;  // the destructor undoes the rest
    }
    d->opened_ = true;
    Mix_AllocateChannels(kChannels);
    const char* name = SDL_GetCurrentAudioDriver();
    // SDL gives null when no driver is current, and a std::string cannot be built from null.
    d->driver_ = name ? name : "";
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (opened_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    if (mixInit_) Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace eng
