/*
 * Samples the title label's scale and rotation on every frame and checks the rhythm and size of
 * its pulse by counting peaks; a second test reads the greeting's text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Text.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::UI::Title {
namespace {

using gametest::GameHarness;

// Frames at which a sampled curve turns from rising to falling.
int Peaks(const std::vector<float>& v) {
    int n = 0;
    // The end samples lack a neighbour and are skipped. A flat top counts once: in 1, 2, 2, 1 only
    // the first 2 is above its predecessor.
    for (size_t i = 1; i + 1 < v.size(); ++i)
        if (v[i] > v[i - 1] && v[i] >= v[i + 1]) ++n;
    return n;
}

TEST(TapToStartTextTest, TheLabelPulsesTwiceForEachTurnForever) {
    GameHarness h("flow");
    h.engine().Frame();
    eng::Transform* t = h.Find("Title/TapText")->transform();
    std::vector<float> scale, turn;
    for (int i = 0; i < 60 * 48; ++i) {  // 48 s: 20 turns there and back
        h.engine().Frame();
        scale.push_back(t->localScale().x);
        turn.push_back(t->localEulerAngles().z);
    }
    EXPECT_EQ(20, Peaks(turn));
    EXPECT_EQ(40, Peaks(scale));
    float maxScale = 0, maxTurn = 0;
    // Forty pulses in 48 s take 72 frames each, and twenty turns 144, so windows of 120 and 150
    // frames each hold a full cycle.
    for (size_t i = scale.size() - 120; i < scale.size(); ++i) maxScale = std::max(maxScale, scale[i]);
    for (size_t i = turn.size() - 150; i < turn.size(); ++i) maxTurn = std::max(maxTurn, turn[i]);
    EXPECT_NEAR(1.08f, maxScale, 0.005f);
    EXPECT_NEAR(4.0f, maxTurn, 0.05f);
}

TEST(TextSetterTest, SetsItsTextWhenCreated) {
    GameHarness h("flow");
    EXPECT_EQ("Merry Christmas", h.Find("Title/Greeting")->GetComponent<eng::Text>()->text);
}

}  // namespace
}  // namespace Trevalo::Scripts::UI::Title
