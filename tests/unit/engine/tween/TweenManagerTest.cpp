// The driver: the default ease from the engine settings.
#include "TweenFixture.h"
#include "engine/platform/Log.h"

namespace eng::tweentest {
namespace {

using TweenManagerTest = TweenFixture;

// The settings are given after the engine is built but before its first frame. The move has no
// ease of its own, so its halfway point tells which default was used: 5 for Linear, 7.5 for
// OutQuad.
TEST_F(TweenManagerTest, DefaultEaseComesFromSettingsAtTheFirstUpdate) {
    engine().SetSettings({{"defaultEase", "Linear"}});
    Transform* tr = Object("o")->transform();
    auto seq = Sequence::Create();
    seq->Append(Tweens::MoveLocal(tr, {10, 0, 0}, 1));  // no ease chosen
    Frames(30);
    EXPECT_EQ(DefaultEase(), Ease::Linear);
    EXPECT_NEAR(tr->localPosition().x, 5, 1e-3f);
}

// The test above leaves Linear as the default and does not restore it; the new engine built for
// each test starts again from OutQuad.
TEST_F(TweenManagerTest, WithoutSettingsTheDefaultIsOutQuad) {
    Transform* tr = Object("o")->transform();
    auto seq = Sequence::Create();
    seq->Append(Tweens::MoveLocal(tr, {10, 0, 0}, 1));
    Frames(30);
    EXPECT_EQ(DefaultEase(), Ease::OutQuad);
    EXPECT_NEAR(tr->localPosition().x, 7.5f, 1e-3f);
}

TEST_F(TweenManagerTest, BadDefaultEaseIsLoggedAndIgnored) {
    // An unknown name, a name that exists but is no curve, and a value that is not a string. The
    // inner quotes are part of the JSON text.
    for (const char* bad : {"\"Wobbly\"", "\"Unset\"", "3"}) {
        SCOPED_TRACE(bad);
        Log::ClearCapture();
        tweens().ApplySettings(nlohmann::ordered_json::parse(std::string("{\"defaultEase\": ") + bad + "}"));
        EXPECT_EQ(DefaultEase(), Ease::OutQuad);
        const auto lines = Log::Captured();
        // Stops here on a wrong count, because the next lines index the first entry.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        EXPECT_NE(lines[0].text.find("settings.json: \"defaultEase\""), std::string::npos);
    }
}

}  // namespace
}  // namespace eng::tweentest
