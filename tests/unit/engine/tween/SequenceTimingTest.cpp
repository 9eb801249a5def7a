// When sequences start, pause, place their tweens and callbacks, and end, at the 1/60 s step.
#include <string>
#include <vector>

#include "TweenFixture.h"

namespace eng::tweentest {
namespace {

using SequenceTimingTest = TweenFixture;

TweenPtr Linear(TweenPtr t) {
    return WithEase(std::move(t), Ease::Linear);
}

TEST_F(SequenceTimingTest, EndsOnTheFrameItsTimeIsReached) {
    SpriteRenderer* sr = Sprite("s");
    auto seq = Sequence::Create();
    int doneAt = 0;
    seq->Append(Tweens::FadeSprite(sr, 0, 0.3f)).OnComplete([&] { doneAt = frame(); });
    EXPECT_EQ(FrameWhen([&] { return !seq->IsActive(); }), 18);
    EXPECT_EQ(doneAt, 18);
    EXPECT_EQ(sr->color.a, 0.0f);
}

TEST_F(SequenceTimingTest, PrependedPauseReplaysWithEveryRestartLoop) {
    Transform* tr = Object("o")->transform();
    auto seq = Sequence::Create();
    int doneAt = 0, completions = 0;
    seq->PrependInterval(0.2f)
        .Append(Linear(Tweens::MoveLocal(tr, {10, 0, 0}, 0.3f)))
        .SetLoops(2, LoopType::Restart)
        .OnComplete([&] {
            doneAt = frame();
            ++completions;
        });
    EXPECT_FLOAT_EQ(seq->Duration(), 0.5f);
    Frames(12);  // first pause
    EXPECT_NEAR(tr->localPosition().x, 0.0f, 1e-4f);
    Frames(18);  // first pass done at 0.5 s
    EXPECT_EQ(tr->localPosition().x, 10.0f);
    Frames(6);  // second pause: back at the start, waiting
    EXPECT_EQ(tr->localPosition().x, 0.0f);
    Frames(6);
    EXPECT_NEAR(tr->localPosition().x, 0.0f, 1e-4f);
    Frames(9);  // halfway through the second pass
    EXPECT_NEAR(tr->localPosition().x, 5.0f, 1e-3f);
    EXPECT_EQ(FrameWhen([&] { return completions > 0; }), 60);
    EXPECT_EQ(doneAt, 60);
    EXPECT_EQ(tr->localPosition().x, 10.0f);
    Frames(30);
    EXPECT_EQ(completions, 1);
}

// Two properties in two sequences, as a preset plays them: the shared completion runs once,
// when the longer one ends.
TEST_F(SequenceTimingTest, PairOfSequencesCompletesOnceWithTheLonger) {
    GameObject* go = Object("panel");
    SpriteRenderer* sr = go->AddComponent<SpriteRenderer>();
    bool moveDone = false, fadeDone = false;
    int actions = 0, actionAt = 0;
    auto check = [&] {
        if (!moveDone || !fadeDone) return;
        ++actions;
        actionAt = frame();
    };
    auto move = Sequence::Create();
    move->PrependInterval(0)
        .Append(Tweens::MoveWorld(go->transform(), {1, 2, 0}, 0.3f))
        .SetLink(go)
        .OnComplete([&] {
            moveDone = true;
            check();
        });
    auto fade = Sequence::Create();
    fade->PrependInterval(0).Append(Tweens::FadeSprite(sr, 0, 0.5f)).SetLink(go).OnComplete([&] {
        fadeDone = true;
        check();
    });
    Frames(60);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(actionAt, 30);
    EXPECT_EQ(go->transform()->position(), Vec3(1, 2, 0));
    EXPECT_EQ(sr->color.a, 0.0f);
}

TEST_F(SequenceTimingTest, StartActionRunsAtTheFirstUpdateBeforeThePause) {
    SpriteRenderer* sr = Sprite("s");
    std::vector<std::string> events;
    auto seq = Sequence::Create();
    seq->OnStart([&] {
           events.push_back("start@" + std::to_string(frame()));
           sr->color.a = 0.25f;  // the tween below reads this as its start
       })
        .PrependInterval(0.5f)
        .Append(Linear(Tweens::FadeSprite(sr, 1, 0.5f)));
    EXPECT_TRUE(events.empty());  // not at creation
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"start@1"});
    EXPECT_EQ(sr->color.a, 0.25f);
    Frames(44);  // 0.75 s: halfway through the fade, which started from 0.25
    EXPECT_NEAR(sr->color.a, 0.625f, 1e-3f);
    Frames(30);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(SequenceTimingTest, TweenReadsItsStartWhenFirstReached) {
    Transform* tr = Object("o")->transform();
    auto seq = Sequence::Create();
    seq->AppendInterval(0.5f).Append(Linear(Tweens::MoveLocal(tr, {10, 0, 0}, 0.5f)));
    Frames(10);
    tr->SetLocalPosition({6, 0, 0});  // moved by something else before the tween begins
    Frames(35);                       // 0.75 s
    EXPECT_NEAR(tr->localPosition().x, 8.0f, 1e-3f);
}

TEST_F(SequenceTimingTest, JoinRunsWithThePreviousAppendRunsAfter) {
    SpriteRenderer* a = Sprite("a");
    SpriteRenderer* b = Sprite("b");
    auto appended = Sequence::Create();
    appended->Append(Linear(Tweens::FadeSprite(a, 0, 0.5f))).Append(Linear(Tweens::FadeSprite(b, 0, 0.5f)));
    EXPECT_FLOAT_EQ(appended->Duration(), 1.0f);

    SpriteRenderer* c = Sprite("c");
    SpriteRenderer* d = Sprite("d");
    auto joined = Sequence::Create();
    joined->AppendInterval(0.25f)
        .Append(Linear(Tweens::FadeSprite(c, 0, 0.5f)))
        .Join(Linear(Tweens::FadeSprite(d, 0, 0.25f)))
        .AppendInterval(0.25f);
    EXPECT_FLOAT_EQ(joined->Duration(), 1.0f);

    Frames(30);  // 0.5 s
    EXPECT_EQ(a->color.a, 0.0f);
    EXPECT_NEAR(b->color.a, 1.0f, 1e-4f);
    EXPECT_NEAR(c->color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(d->color.a, 0.0f, 1e-3f);  // started with c, half as long
    Frames(15);
    EXPECT_NEAR(b->color.a, 0.5f, 1e-3f);
    EXPECT_EQ(FrameWhen([&] { return !appended->IsActive() && !joined->IsActive(); }), 60);
}

// Steps at 0, 1 s, a move, two callbacks at the same time, a pause, and a callback at the very
// end of each pass: the demonstration loop of the how-to screen, shortened.
TEST_F(SequenceTimingTest, CallbacksRunInOrderOncePerPass) {
    Transform* tr = Object("pointer")->transform();
    std::vector<std::string> log;
    auto at = [&](const char* what) {
        return [&log, this, what] { log.push_back(std::string(what) + "@" + std::to_string(frame())); };
    };
    auto seq = Sequence::Create();
    seq->AppendCallback(at("begin"))
        .AppendInterval(0.5f)
        .Append(Tweens::MoveLocal(tr, {14, 74, 0}, 0.5f))
        .AppendCallback(at("show"))
        .AppendCallback(at("hide"))
        .AppendInterval(0.5f)
        .AppendCallback(at("end"))
        .SetLoops(-1, LoopType::Restart);
    EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);
    Frames(180);
    const std::vector<std::string> expected{"begin@1",  "show@60",  "hide@60",  "end@90",
                                            "begin@91", "show@150", "hide@150", "end@180"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(seq->IsActive());  // endless
}

TEST_F(SequenceTimingTest, EndlessLoopsNeverComplete) {
    Transform* tr = Object("o")->transform();
    bool completed = false;
    auto seq = Sequence::Create();
    seq->Append(Tweens::MoveLocal(tr, {0, 5, 0}, 0.2f)).SetLoops(-3, LoopType::Yoyo).OnComplete([&] {
        completed = true;
    });
    EXPECT_EQ(seq->Loops(), -1);
    Frames(600);
    seq->Complete();  // an endless sequence has no end to jump to
    Frames(1);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(seq->IsActive());
}

TEST_F(SequenceTimingTest, EmptySequenceAndZeroLoopsCompleteAtFirstUpdate) {
    int completions = 0;
    auto empty = Sequence::Create();
    empty->SetLoops(0).OnComplete([&] { ++completions; });
    EXPECT_EQ(empty->Loops(), 1);
    EXPECT_EQ(FrameWhen([&] { return completions == 1; }), 1);
}

TEST_F(SequenceTimingTest, SequencesCreatedDuringTheUpdateStartAtTheNext) {
    int innerStartedAt = 0, innerDoneAt = 0;
    SequenceRef inner;
    auto outer = Sequence::Create();
    outer->AppendInterval(0.1f).OnComplete([&] {
        inner = Sequence::Create();
        inner->OnStart([&] { innerStartedAt = frame(); }).AppendInterval(0.1f).OnComplete([&] {
            innerDoneAt = frame();
        });
    });
    Frames(20);
    EXPECT_EQ(innerStartedAt, 7);  // outer ended at frame 6
    EXPECT_EQ(innerDoneAt, 12);
}

}  // namespace
}  // namespace eng::tweentest
