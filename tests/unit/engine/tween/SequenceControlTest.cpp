// Completing, killing and linking sequences, and what actions may do during the update.
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/platform/Log.h"

namespace eng::tweentest {
namespace {

using SequenceControlTest = TweenFixture;

// Ten frames are 1/6 s into a one-second fade, so both the appended callback and the end still lie
// ahead when Complete() is called.
TEST_F(SequenceControlTest, CompleteDuringPlayJumpsToTheEndAndRunsTheCompletionAtOnce) {
    SpriteRenderer* sr = Sprite("s");
    std::vector<std::string> log;
    auto seq = Sequence::Create();
    seq->Append(Tweens::FadeSprite(sr, 0, 1))
        .AppendCallback([&] { log.push_back("callback"); })
        .OnComplete([&] { log.push_back("complete"); });
    Frames(10);
    seq->Complete();
    EXPECT_EQ(log, std::vector<std::string>{"complete"});  // callbacks ahead are skipped
    EXPECT_EQ(sr->color.a, 0.0f);
    EXPECT_FALSE(seq->IsActive());
    seq->Complete();  // only once
    // Runs well past the natural end at frame 60, to show that the update does not run the
    // completion a second time.
    Frames(60);
    EXPECT_EQ(log.size(), 1u);
}

// The second play of a closing dialog in the same frame: the first was never updated.
TEST_F(SequenceControlTest, CompleteBeforeTheFirstUpdateRunsStartThenCompletion) {
    // No frame runs in this test, so Complete() itself has to run the start action. It must do so
    // before applying the end values, or the start action's scale of 2 would overwrite the final
    // 0.
    Transform* tr = Object("o")->transform();
    std::vector<std::string> log;
    auto seq = Sequence::Create();
    seq->OnStart([&] {
           log.push_back("start");
           tr->SetLocalScale({2, 2, 2});
       })
        .PrependInterval(0.3f)
        .Append(Tweens::ScaleLocal(tr, {0, 0, 0}, 0.3f))
        .OnComplete([&] { log.push_back("complete"); });
    seq->Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(tr->localScale(), Vec3(0, 0, 0));
}

// Complete() called from inside actions run by the update. From a start or completion action,
// the completed sequence ends at its end values without its completion; from an appended
// callback, or from outside the update, the completion runs at once.
TEST_F(SequenceControlTest, CompleteFromActionsDuringTheUpdate) {
    enum class From { CompletionAction, StartAction, Callback, OutsideUpdate };
    struct Case {
        From from;
        bool innerCompletionRuns;
    };
    const Case cases[] = {{From::CompletionAction, false},
                          {From::StartAction, false},
                          {From::Callback, true},
                          {From::OutsideUpdate, true}};
    // Each pass builds a fresh inner and outer sequence; the only difference is where
    // inner->Complete() is called from.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        SpriteRenderer* sr = Sprite("shown");
        int innerCompletions = 0;
        auto inner = Sequence::Create();
        // Two seconds are 120 frames, so the inner sequence is still fading whenever one of the
        // cases completes it.
        inner->Append(Tweens::FadeSprite(sr, 0, 2)).OnComplete([&] { ++innerCompletions; });
        // Captures inner by reference, which is fine because inner lives until the end of this
        // pass of the loop.
        auto completeInner = [&] { inner->Complete(); };
        auto outer = Sequence::Create();
        switch (c.from) {
            case From::CompletionAction:
                outer->AppendInterval(0.5f).OnComplete(completeInner);
                break;
            case From::StartAction:
                outer->OnStart(completeInner).AppendInterval(0.5f);
                break;
            case From::Callback:
                outer->AppendInterval(0.5f).AppendCallback(completeInner);
                break;
            case From::OutsideUpdate:
                outer->AppendInterval(0.5f);
                break;
        }
        // The outer sequence lasts 0.5 s and ends at frame 30 of this pass, so 40 frames cover its
        // start action, callback and completion.
        Frames(40);
        if (c.from == From::OutsideUpdate) inner->Complete();
        EXPECT_FALSE(inner->IsActive());
        EXPECT_EQ(sr->color.a, 0.0f);
        EXPECT_EQ(innerCompletions, c.innerCompletionRuns ? 1 : 0);
        // Passes the frame at which the inner sequence would have ended by itself, to catch a
        // completion that was merely delayed or that runs twice.
        Frames(120);
        EXPECT_EQ(innerCompletions, c.innerCompletionRuns ? 1 : 0);
    }
}

TEST_F(SequenceControlTest, KillStopsWhereItIsWithoutCompleting) {
    Transform* tr = Object("o")->transform();
    bool completed = false;
    auto seq = Sequence::Create();
    seq->Append(WithEase(Tweens::MoveLocal(tr, {10, 0, 0}, 1), Ease::Linear)).OnComplete([&] {
        completed = true;
    });
    // Half of a one-second linear move from 0 to 10, so x is about 5.
    Frames(30);
    seq->Kill();
    const float x = tr->localPosition().x;
    EXPECT_NEAR(x, 5.0f, 1e-3f);
    Frames(60);
    EXPECT_FALSE(completed);
    // Compared exactly with the value read right after Kill(): no later frame may write to the
    // target.
    EXPECT_EQ(tr->localPosition().x, x);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

// The two sequences would end at frames 30 and 6. The object is destroyed after frame 3, so both
// are still running when their link dies.
TEST_F(SequenceControlTest, LinkedObjectDestroyedKillsWithoutCompleting) {
    GameObject* go = Object("dialog");
    SpriteRenderer* sr = go->AddComponent<SpriteRenderer>();
    int completions = 0;
    auto a = Sequence::Create();
    a->Append(Tweens::FadeSprite(sr, 0, 0.5f)).SetLink(go).OnComplete([&] { ++completions; });
    auto b = Sequence::Create();
    b->AppendInterval(0.1f).SetLink(go).OnComplete([&] { ++completions; });
    // Links count as soon as SetLink() is called, before the first update.
    EXPECT_EQ(tweens().LinkedCount(go->GetInstanceID()), 2u);
    Frames(3);
    engine().Destroy(go);
    Frames(1);  // gone at the end of this frame
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(b->IsActive());
    // Without this rule, a caller that still holds a handle could run a completion action written
    // for an object that no longer exists.
    a->Complete();  // a dead link never completes
    // Long enough for both sequences to have reached their natural ends.
    Frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(SequenceControlTest, KillLinkedKillsOnlyThatObjectsSequences) {
    GameObject* one = Object("one");
    GameObject* two = Object("two");
    auto a = Sequence::Create();
    a->AppendInterval(1).SetLink(one);
    auto b = Sequence::Create();
    // A sequence has one link at a time: the second SetLink() replaces the first, so killing by
    // the first object must leave b running.
    b->AppendInterval(1).SetLink(one).SetLink(two);  // relinked
    EXPECT_EQ(tweens().KillLinked(one->GetInstanceID()), 1u);
    EXPECT_FALSE(a->IsActive());
    EXPECT_TRUE(b->IsActive());
    // The counts are read after a frame, so the test does not demand that they drop within
    // KillLinked() itself.
    Frames(1);
    EXPECT_EQ(tweens().LinkedCount(one->GetInstanceID()), 0u);
    EXPECT_EQ(tweens().LinkedCount(two->GetInstanceID()), 1u);
}

// The sequence has no link, so losing its object does not kill it. The fade and the joined punch
// still take their 0.5 s and the move with a null target another 0.5 s, so the completion comes at
// 1 s, frame 60.
TEST_F(SequenceControlTest, DeadTargetsMakeTweensNoOpsButKeepTheTiming) {
    GameObject* go = Object("o");
    SpriteRenderer* sr = go->AddComponent<SpriteRenderer>();
    Transform* tr = go->transform();
    int doneAt = 0;
    auto seq = Sequence::Create();
    seq->Append(Tweens::FadeSprite(sr, 0, 0.5f))
        .Join(Tweens::PunchScale(tr, {1, 1, 0}, 0.5f, 5, 1))
        .Append(Tweens::MoveWorld(nullptr, {1, 1, 1}, 0.5f))
        .OnComplete([&] { doneAt = frame(); });
    Frames(5);
    engine().Destroy(go);
    Frames(100);
    EXPECT_EQ(doneAt, 60);
}

// A completion action that destroys objects, kills a sequence that has not been updated yet in
// this pass, completes another, and starts a new one.
TEST_F(SequenceControlTest, CompletionActionsMayChangeEverything) {
    GameObject* victim = Object("victim");
    SpriteRenderer* vs = victim->AddComponent<SpriteRenderer>();
    std::vector<std::string> log;
    // Declared before the action below, which captures them by reference; they are filled in
    // before the first frame runs it.
    SequenceRef later, other, fresh;
    auto first = Sequence::Create();
    // 0.1 s is six frames, so this action runs at frame 6.
    first->AppendInterval(0.1f).OnComplete([&] {
        log.push_back("first");
        engine().Destroy(victim);
        later->Kill();
        other->Complete();  // inside a completion action: no completion
        fresh = Sequence::Create();
        // Being created during the update of frame 6, this empty sequence gets its first update,
        // and with it its start action, at frame 7.
        fresh->OnStart([&] { log.push_back("fresh@" + std::to_string(frame())); });
        // The action being run belongs to this sequence, so the update must keep the sequence
        // alive until the action returns.
        first.reset();  // dropping the last handle of the running sequence
    });
    // Created after first, so it still waits for its turn in the pass when first kills it. It is
    // also linked to the destroyed object, so two reasons to end it meet in one frame.
    later = Sequence::Create();
    later->Append(Tweens::FadeSprite(vs, 0, 1)).SetLink(victim).OnComplete([&] { log.push_back("later"); });
    other = Sequence::Create();
    other->AppendInterval(1).OnComplete([&] { log.push_back("other"); });
    Frames(120);
    // Neither "later" nor "other" may appear: one was killed, the other completed from within a
    // completion action.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "fresh@7"}));
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(SequenceControlTest, BuildingMistakesThrow) {
    SpriteRenderer* sr = Sprite("s");
    auto seq = Sequence::Create();
    EXPECT_THROW(seq->Append(nullptr), std::invalid_argument);
    auto tween = Tweens::FadeSprite(sr, 0, 1);
    seq->Append(tween);
    EXPECT_THROW(seq->Join(tween), std::invalid_argument);  // one place only
    auto badEase = Tweens::FadeSprite(sr, 0, 1);
    // SetEase() accepts the bad value; the check comes when the tween is added to a sequence.
    badEase->SetEase(static_cast<Ease>(77));
    EXPECT_THROW(seq->Append(badEase), std::out_of_range);
    EXPECT_THROW(seq->SetLoops(2, static_cast<LoopType>(9)), std::out_of_range);
    // The first update freezes the structure: from here on adding steps or changing the loops
    // throws logic_error, whatever the arguments.
    Frames(1);
    EXPECT_THROW(seq->AppendInterval(1), std::logic_error);
    EXPECT_THROW(seq->SetLoops(2), std::logic_error);
    seq->OnComplete([] {});  // still allowed while it runs
}

TEST_F(SequenceControlTest, BadDurationsCountAsZeroAndAreLogged) {
    SpriteRenderer* sr = Sprite("s");
    // Clears lines logged earlier, so the count at the end covers just this sequence.
    Log::ClearCapture();
    int doneAt = 0;
    auto seq = Sequence::Create();
    seq->PrependInterval(-1)
        .AppendInterval(std::numeric_limits<float>::quiet_NaN())
        .Append(Tweens::FadeSprite(sr, 0, -2))
        .OnComplete([&] { doneAt = frame(); });
    EXPECT_EQ(seq->Duration(), 0.0f);
    // With a total length of 0 the sequence ends at its first update, and the fade still applies
    // its end value. The second frame would show a completion that ran again, as doneAt would then
    // be 2.
    Frames(2);
    EXPECT_EQ(doneAt, 1);
    EXPECT_EQ(sr->color.a, 0.0f);
    size_t warnings = 0;
    for (const auto& e : Log::Captured())
        if (e.level == LogLevel::Warning && e.text.find("not a length of time") != std::string::npos)
            ++warnings;
    // One warning for each bad duration: -1, NaN and -2.
    EXPECT_EQ(warnings, 3u);
}

TEST_F(SequenceControlTest, HandlesOutliveTheEngine) {
    auto seq = Sequence::Create();
    bool completed = false;
    seq->AppendInterval(1).OnComplete([&] { completed = true; });
    Frames(2);
    // Destroys the engine while the sequence is running and its handle is still held. The handle
    // stays usable, but its calls do nothing.
    TearDown();
    EXPECT_FALSE(seq->IsActive());
    seq->Complete();
    seq->Kill();
    EXPECT_FALSE(completed);
    // A new sequence needs a running engine to drive it.
    EXPECT_THROW(Sequence::Create(), std::logic_error);
    // The fixture's own TearDown() still follows the test body, so it gets a new engine and folder
    // to take down.
    SetUp();
}

}  // namespace
}  // namespace eng::tweentest
