// Driver commands on what the menu changes outside the game's objects:
//   expect-mute on|off   the audio manager's music and effect sources are both muted (on) or
//                        both unmuted (off)
//   expect-url URL|none  the address handed last to the platform's opener; none: none yet
#include <string>

#include "Scripts/Audio/AudioManager.h"
#include "engine/automation/Driver.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

namespace {

const char* Word(bool muted) {
    return muted ? "muted" : "not muted";
}

const bool kRegistered = [] {
    eng::Driver::Register("expect-mute", [](eng::Driver&, const eng::Driver::Args& a) -> std::string {
        if (a.words.size() != 1 || (a.words[0] != "on" && a.words[0] != "off"))
            return "usage: expect-mute on|off";
        auto* audio = Audio::AudioManager::ExistingInstance();
        if (!audio) return "no AudioManager in the loaded scenes";
        eng::AudioSource* music = audio->BGMSource.Get();
        eng::AudioSource* effects = audio->SESource.Get();
        if (!music || !effects) return "the AudioManager's sources are not set";
        const bool want = a.words[0] == "on";
        if (music->mute == want && effects->mute == want) return "";
        return std::string("the music is ") + Word(music->mute) + " and the effects are " +
               Word(effects->mute) + ", expected both " + Word(want);
    });
    eng::Driver::Register("expect-url", [](eng::Driver& d, const eng::Driver::Args& a) -> std::string {
        if (a.rest.empty()) return "usage: expect-url URL|none";
        const auto& opened = d.engine().platform().openedUrls();
        std::string last = opened.empty() ? "none" : opened.back();
        if (last == a.rest) return "";
        return "the address opened last is " + last + ", expected " + a.rest;
    });
    return true;
}();

}  // namespace

}  // namespace Trevalo::Scripts::UI::MainGame::Menu
