// The property tweens: what they drive, from where, and how they end.
#include <algorithm>

#include "TweenFixture.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/tween/PunchTween.h"

namespace eng::tweentest {
namespace {

using TweensTest = TweenFixture;

TEST_F(TweensTest, MovesInWorldLocalAndAnchoredSpace) {
    GameObject* parent = Object("parent");
    parent->transform()->SetLocalPosition({100, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    Transform* world = Object("world", parent)->transform();
    Transform* local = Object("local", parent)->transform();
    GameObject* canvas = Object("canvas", nullptr, true);
    // The cast is unchecked; it holds because Object() was asked for a rect, which gives the
    // object a RectTransform.
    auto* rect = static_cast<RectTransform*>(Object("ui", canvas, true)->transform());
    rect->anchoredPosition = {5, 5};

    auto seq = Sequence::Create();
    // The first two moves use the default ease and are checked at the end only. The third is
    // linear, so that its halfway point is easy to work out.
    seq->Append(Tweens::MoveWorld(world, {120, 40, 0}, 1))
        .Join(Tweens::MoveLocal(local, {3, 4, 0}, 1))
        .Join(WithEase(Tweens::AnchorPos(rect, {25, -15}, 1), Ease::Linear));
    Frames(30);
    // Halfway from 5 to 25 is 15, and from 5 to -15 is -5.
    EXPECT_NEAR(rect->anchoredPosition.x, 15, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition.y, -5, 1e-3f);
    Frames(30);
    EXPECT_EQ(world->position(), Vec3(120, 40, 0));
    // The world target seen from the parent: (120 - 100) / 2 = 10 and 40 / 2 = 20.
    EXPECT_EQ(world->localPosition(), Vec3(10, 20, 0));
    EXPECT_EQ(local->localPosition(), Vec3(3, 4, 0));
    EXPECT_EQ(rect->anchoredPosition, Vec2(25, -15));
}

TEST_F(TweensTest, RotationsTakeTheShortWayPerAxis) {
    struct Case {
        Vec3 from, to, halfway;
    };
    // The halfway angles are not wrapped into 0 to 360, so they show the direction of travel. In
    // the last case y needs 190 degrees, which becomes -170 the short way, so halfway is -85.
    const Case cases[] = {
        {{0, 0, 350}, {0, 0, 10}, {0, 0, 360}},     // across 0: +20, not -340
        {{0, 0, 0}, {0, 0, 270}, {0, 0, -45}},      // -90, not +270
        {{0, 0, 0}, {0, 0, 720}, {0, 0, 0}},        // no extra turns
        {{10, 0, 0}, {-20, 190, 0}, {-5, -85, 0}},  // each axis on its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to.ToString());
        Transform* tr = Object("r")->transform();
        tr->SetLocalEulerAngles(c.from);
        auto seq = Sequence::Create();
        seq->Append(WithEase(Tweens::RotateLocal(tr, c.to, 1), Ease::Linear));
        Frames(30);
        EXPECT_NEAR(tr->localEulerAngles().x, c.halfway.x, 1e-2f);
        EXPECT_NEAR(tr->localEulerAngles().y, c.halfway.y, 1e-2f);
        EXPECT_NEAR(tr->localEulerAngles().z, c.halfway.z, 1e-2f);
        Frames(30);
        // The end is the target as it was written, not the angle that was travelled to: going from
        // 0 to 270 moves towards -90 but finishes with 270 stored.
        EXPECT_EQ(tr->localEulerAngles(), c.to);
    }
}

TEST_F(TweensTest, WorldRotationUnderARotatedParent) {
    GameObject* parent = Object("parent");
    parent->transform()->SetLocalEulerAngles({0, 0, 30});
    Transform* child = Object("child", parent)->transform();
    auto seq = Sequence::Create();
    seq->Append(Tweens::RotateWorld(child, {0, 0, 90}, 1));
    Frames(60);
    EXPECT_FLOAT_EQ(child->eulerAngles().z, 90);
    // The parent already contributes 30 degrees, so a world angle of 90 leaves 60 for the child.
    EXPECT_FLOAT_EQ(child->localEulerAngles().z, 60);
}

TEST_F(TweensTest, ScaleAndFadesKeepColourChannels) {
    GameObject* go = Object("o");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->color = {0.2f, 0.4f, 0.6f, 1};
    GameObject* ui = Object("ui", nullptr, true);
    auto* image = ui->AddComponent<Image>();
    image->color = {0.1f, 0.2f, 0.3f, 0};
    auto* group = ui->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    auto seq = Sequence::Create();
    seq->Append(Tweens::ScaleLocal(go->transform(), {0, 3, 1}, 0.5f))
        .Join(Tweens::FadeSprite(sr, 0, 0.5f))
        .Join(Tweens::FadeGraphic(image, 1, 0.5f))
        .Join(WithEase(Tweens::FadeGroup(group, 1, 0.5f), Ease::OutBack));  // overshoots past 1
    // Checks frame by frame because the overshoot happens on the way and the final value would
    // hide it. At half time OutBack gives about 1.088, so an unclamped alpha would be 0.5 + 0.5 *
    // 1.088 = 1.044.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ASSERT_LE(group->alpha, 1.0f) << "frame " << frame();
    }
    EXPECT_EQ(go->transform()->localScale(), Vec3(0, 3, 1));
    // A fade may write alpha only; red, green and blue must come through unchanged.
    EXPECT_EQ(sr->color, (Color{0.2f, 0.4f, 0.6f, 0}));
    EXPECT_EQ(image->color, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(TweensTest, PunchSwingsAroundRestAndReturnsToIt) {
    GameObject* button = Object("button", nullptr, true);
    Transform* tr = button->transform();
    tr->SetLocalScale({1, 1, 1});
    bool done = false;
    auto seq = Sequence::Create();
    seq->Append(Tweens::PunchScale(tr, {-0.1f, 0.2f, 0}, 0.3f, 12, 1)).SetLink(button).OnComplete([&] {
        done = true;
    });
    // Both start at the rest scale of 1, so they record how far y swings to either side of it.
    float minY = 1, maxY = 1;
    while (!done) {
        Frames(1);
        minY = std::min(minY, tr->localScale().y);
        maxY = std::max(maxY, tr->localScale().y);
        // Ends the loop if the completion never comes.
        ASSERT_LT(frame(), 100);
    }
    // 0.3 s at 60 frames per second.
    EXPECT_EQ(frame(), 18);
    EXPECT_EQ(tr->localScale(), Vec3(1, 1, 1));
    // Frames can fall beside the true peak of 1 + 0.2 = 1.2, so the test asks for at least half
    // the punch here and sets the full punch as the upper limit below.
    EXPECT_GT(maxY, 1.1f);
    EXPECT_LE(maxY, 1.2f + 1e-6f);
    EXPECT_LT(minY, 0.95f);  // elasticity 1 swings past rest
}

// Uses no engine and a null target: Swing() depends only on the progress and the shape given to
// the constructor.
TEST(PunchShapeTest, FirstSwingIsTheFullPunchAndElasticityLimitsTheBackSwing) {
    for (float elasticity : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(elasticity);
        PunchTween punch(nullptr, {1, 1, 1}, 1, 10, elasticity);
        float lo = 0, hi = 0;
        // Samples finely enough for the highest and lowest samples to stand for the real peaks
        // within the tolerances below.
        for (int i = 0; i <= 10000; ++i) {
            float s = punch.Swing(static_cast<float>(i) / 10000);
            lo = std::min(lo, s);
            hi = std::max(hi, s);
        }
        EXPECT_NEAR(hi, 1.0f, 1e-4f);
        // With 10 swings the first back swing has lost a tenth of its strength, so elasticity 0.5
        // gives -0.45 and 1 gives -0.9. At 0 the value does not go below rest.
        EXPECT_NEAR(lo, -elasticity * 0.9f, 1e-3f);  // the first back swing, one step decayed
        // Exactly 0 at both ends, so a punch starts without a jump and leaves nothing behind on
        // its target.
        EXPECT_EQ(punch.Swing(0), 0.0f);
        EXPECT_EQ(punch.Swing(1), 0.0f);
    }
}

}  // namespace
}  // namespace eng::tweentest
