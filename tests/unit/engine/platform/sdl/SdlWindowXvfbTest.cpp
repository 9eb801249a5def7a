// The game in a real X window (a private Xvfb): a script plays in the window, the screenshot is
// read back from the window's renderer and shows the fixture as the headless drawing does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "unit/engine/TestEngine.h"
#include "unit/engine/platform/Subprocess.h"
#include "unit/engine/platform/sdl/XServer.h"
#include "unit/engine/render/sdl/RenderFixture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

fs::path GameExecutable() {
    return fs::path(XE_BUILD_CONTENT).parent_path() / "xmas-escape";
}

std::string ReadAll(const fs::path& f) {
    std::ifstream in(f);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class SdlWindowXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(GameExecutable())) << GameExecutable() << " is not built";
        if (!fs::exists("/usr/bin/Xvfb"))
            GTEST_SKIP() << "no Xvfb installed: the real-window test needs an X server";
        x = std::make_unique<test::XServer>();
        if (x->display().empty()) GTEST_SKIP() << "Xvfb could not start an X server here";
        content = test::CopyRenderContent(dir.path());
        script = dir.path() / "window.script";
        std::ofstream(script) << "expect-scene Render\n"
                                 "frames 3\n"
                                 "tap Button\n"
                                 "screenshot shots/window.png\n"
                                 "quit\n";
        // Under the leak checker: what the desktop bus library keeps after SDL has closed its
        // connection is not the game's.
        std::ofstream(dir.path() / "lsan.supp") << "leak:libdbus-1.so\n";
    }

    // Plays the script in a window with the audio driver given; returns the exit code.
    int Play(const fs::path& data, const std::string& audioDriver) {
        const char* lsan = std::getenv("LSAN_OPTIONS");
        std::string lsanOptions = std::string(lsan && *lsan ? std::string(lsan) + ":" : "") +
                                  "suppressions=" + (dir.path() / "lsan.supp").string();
        test::Subprocess game({GameExecutable().string(), "--window", "--script", script.string(),
                               "--content", content.string(), "--data-dir", data.string()},
                              {"SDL_VIDEODRIVER=x11", "DISPLAY=" + x->display(),
                               "SDL_AUDIODRIVER=" + audioDriver, "LSAN_OPTIONS=" + lsanOptions});
        return game.started() ? game.Wait(60) : -2;
    }

    test::TempDir dir;
    std::unique_ptr<test::XServer> x;
    fs::path content, script;
};

TEST_F(SdlWindowXvfbTest, ScriptInARealWindowDrawsTheFixture) {
    fs::path data = dir.path() / "data";
    ASSERT_EQ(Play(data, "dummy"), 0) << ReadAll(data / "xmas-escape.log");
    std::string log = ReadAll(data / "xmas-escape.log");
    EXPECT_NE(log.find("Window: software"), std::string::npos)
        << "without a GPU the plain software renderer draws:\n"
        << log;
    EXPECT_NE(log.find("540x960 pixels"), std::string::npos) << log;
    EXPECT_NE(log.find("Window: first frame presented"), std::string::npos) << log;
    EXPECT_NE(log.find("Audio: playing through the dummy driver"), std::string::npos) << log;
    test::ExpectRenderFixture(data / "shots" / "window.png", 4);
}

TEST_F(SdlWindowXvfbTest, WithoutASoundDeviceTheGameRunsSilent) {
    fs::path data = dir.path() / "data";
    ASSERT_EQ(Play(data, "no-such-driver"), 0) << ReadAll(data / "xmas-escape.log");
    std::string log = ReadAll(data / "xmas-escape.log");
    size_t at = log.find("the game runs silent");
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find("the game runs silent", at + 1), std::string::npos) << "said once:\n" << log;
    EXPECT_TRUE(fs::exists(data / "shots" / "window.png"));
}

}  // namespace
}  // namespace eng
