// Where each loop type leaves the tweened values.
#include "TweenFixture.h"

namespace eng::tweentest {
namespace {

using SequenceLoopTest = TweenFixture;

struct LoopCase {
    int loops;
    LoopType type;
    float endX;
};

TEST_F(SequenceLoopTest, EndValueByLoopTypeAndCount) {
    const LoopCase cases[] = {
        {1, LoopType::Restart, 10}, {3, LoopType::Restart, 10},     {2, LoopType::Yoyo, 0},
        {3, LoopType::Yoyo, 10},    {3, LoopType::Incremental, 30}, {0, LoopType::Incremental, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + " loops of type " + EnumName(c.type));
        for (bool jump : {false, true}) {
            SCOPED_TRACE(jump ? "completed early" : "played out");
            Transform* tr = Object("o")->transform();
            auto seq = Sequence::Create();
            seq->Append(Tweens::MoveLocal(tr, {10, 0, 0}, 0.25f)).SetLoops(c.loops, c.type);
            Frames(jump ? 20 : 200);  // jump from within the second pass when there is one
            if (jump) seq->Complete();
            EXPECT_FALSE(seq->IsActive());
            EXPECT_FLOAT_EQ(tr->localPosition().x, c.endX);
        }
    }
}

TEST_F(SequenceLoopTest, YoyoPlaysTheBackwardPassInReverse) {
    Transform* tr = Object("o")->transform();
    auto seq = Sequence::Create();
    seq->Append(WithEase(Tweens::MoveLocal(tr, {10, 0, 0}, 0.5f), Ease::InQuad)).SetLoops(2, LoopType::Yoyo);
    Frames(15);
    const float forwardAtQuarter = tr->localPosition().x;  // 0.25 s into the forward pass
    EXPECT_NEAR(forwardAtQuarter, 2.5f, 1e-3f);
    Frames(30);  // 0.25 s into the backward pass: the mirror point
    EXPECT_NEAR(tr->localPosition().x, forwardAtQuarter, 1e-3f);
    Frames(15);
    EXPECT_EQ(tr->localPosition().x, 0.0f);
}

TEST_F(SequenceLoopTest, IncrementalContinuesByTheSameChange) {
    Transform* tr = Object("o")->transform();
    tr->SetLocalEulerAngles({0, 0, 30});
    auto seq = Sequence::Create();
    seq->Append(WithEase(Tweens::RotateLocal(tr, {0, 0, 120}, 0.5f), Ease::Linear))
        .SetLoops(-1, LoopType::Incremental);
    Frames(30);
    EXPECT_FLOAT_EQ(tr->localEulerAngles().z, 120);
    Frames(15);
    EXPECT_NEAR(tr->localEulerAngles().z, 165, 1e-3f);
    Frames(15);
    EXPECT_NEAR(tr->localEulerAngles().z, 210, 1e-3f);
}

TEST_F(SequenceLoopTest, RestartPutsEveryTweenBackAtItsStart) {
    // Two moves of one pointer: a restart goes back to where the first move started.
    Transform* tr = Object("pointer")->transform();
    tr->SetLocalPosition({1, 1, 0});
    auto seq = Sequence::Create();
    seq->Append(Tweens::MoveLocal(tr, {14, 74, 0}, 0.25f))
        .Append(Tweens::MoveLocal(tr, {14, 290, 0}, 0.25f))
        .AppendInterval(0.5f)
        .SetLoops(2, LoopType::Restart);
    Frames(60);
    EXPECT_EQ(tr->localPosition(), Vec3(14, 290, 0));
    Frames(1);
    EXPECT_LT(tr->localPosition().y, 20.0f);  // just after the start of the first move
    EXPECT_LT(tr->localPosition().x, 14.0f);
    Frames(59);
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(tr->localPosition(), Vec3(14, 290, 0));
}

}  // namespace
}  // namespace eng::tweentest
