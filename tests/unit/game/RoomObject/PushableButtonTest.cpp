// The doorbell of tests/fixtures/scripted (scene "Door"): its pressed picture shows exactly while
// the finger is down, with a sound on each press, and it takes no lock and writes no state.
#include "unit/game/RoomObject/ScriptedFixture.h"

namespace Trevalo::Scripts::RoomObject {
namespace {

using PushableButtonTest = gametest::ScriptedFixture;

TEST_F(PushableButtonTest, ShowsThePressedPictureWhileTheFingerIsDown) {
    Open("Door");
    auto* picture = Renderer("Door_Open/Doorbell");
    EXPECT_FALSE(picture->enabled());
    eng::Vec2 bell = h.Point("Door_Open/Doorbell");
    for (int press = 1; press <= 2; ++press) {
        ASSERT_TRUE(h.driver().PointerDown(bell));
        EXPECT_TRUE(picture->enabled());
        EXPECT_EQ(static_cast<size_t>(press), gametest::PlayTimes("Audio/SE/se_bell").size());
        h.driver().Wait(0.5);
        EXPECT_TRUE(picture->enabled());
        EXPECT_TRUE(gametest::Input().CanInput());
        // Lifted away from the bell: the release still reaches it.
        ASSERT_TRUE(h.driver().PointerUp(press == 1 ? bell : eng::Vec2{10, 10}));
        EXPECT_FALSE(picture->enabled());
    }
}

}  // namespace
}  // namespace Trevalo::Scripts::RoomObject
