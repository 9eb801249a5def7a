// The window runner in-process on SDL's dummy video and audio drivers (a window with the software
// renderer, drawn into memory): a script plays in the window across a relaunch, the music that
// started before the sound device opened sounds on it, the window reads back as drawn, and after
// a resize the frame is drawn at the new size.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/automation/Driver.h"
#include "engine/core/Engine.h"
#include "engine/platform/App.h"
#include "engine/platform/sdl/SdlBackends.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdl/SdlWindowRunner.h"
#include "engine/render/RenderSystem.h"
#include "unit/engine/TestEngine.h"
#include "unit/engine/render/sdl/RenderFixture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(SdlWindowRunnerTest, ScriptPlaysInTheWindowAcrossARelaunchWithSound) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    InstallSdlBackends();
    InstallSdlBackends();  // a second call changes nothing
    Driver::Register("expect-sounding", [](Driver& d, const Driver::Args& a) -> std::string {
        GameObject* go = d.engine().FindByPath(a.rest);
        auto* src = go ? go->GetComponent<AudioSource>() : nullptr;
        auto* mixer = dynamic_cast<SdlMixerBackend*>(d.engine().audio().backend());
        if (!src || !mixer) return "no source '" + a.rest + "' or no mixer";
        int ch = mixer->ChannelOf(*src);
        if (ch < 0 || !Mix_Playing(ch)) return "'" + a.rest + "' is not sounding";
        if (Mix_Volume(ch, -1) != MIX_MAX_VOLUME / 2) return "'" + a.rest + "' plays at the wrong volume";
        return "";
    });
    // As if the player dragged the window's corner.
    Driver::Register("resize", [](Driver& d, const Driver::Args& a) -> std::string {
        SdlWindow* w = SdlWindowRunner::Get().window();
        if (!w || a.words.size() != 2) return "no window, or not: resize W H";
        SDL_SetWindowSize(w->window(), std::stoi(a.words[0]), std::stoi(a.words[1]));
        return "";
    });
    test::TempDir dir;
    fs::path script = dir.path() / "run.script";
    std::ofstream(script) << "frames 2\n"
                             "expect-sounding Music\n"
                             "restart\n"
                             "frames 2\n"
                             "expect-sounding Music\n"
                             "tap Button\n"
                             "screenshot shots/dummy.png\n"
                             "resize 270 480\n"
                             "frames 2\n"
                             "screenshot shots/small.png\n"
                             "quit\n";
    AppOptions o;
    o.window = true;
    o.script = script.string();
    o.contentRoot = test::CopyRenderContent(dir.path());
    o.dataDir = dir.path() / "data";
    App app(o);
    ASSERT_EQ(app.Run(), 0);
    // The window's backends left with the window; the engine lives on without them.
    EXPECT_EQ(app.engine().render().backend(), nullptr);
    EXPECT_EQ(app.engine().audio().backend(), nullptr);
    test::ExpectRenderFixture(o.dataDir / "shots" / "dummy.png", 4);
    // After the resize the frame is laid out and drawn at the new size.
    SDL_Surface* small = IMG_Load((o.dataDir / "shots" / "small.png").string().c_str());
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->w, 270);
    EXPECT_EQ(small->h, 480);
    SDL_FreeSurface(small);
    test::ExpectRenderFixture(o.dataDir / "shots" / "small.png", 12);
}

}  // namespace
}  // namespace eng
