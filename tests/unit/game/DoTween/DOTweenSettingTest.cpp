/*
 * Plays the showing and hiding tweens of DOTweenSetting in a running game and checks the values
 * they set, the frame on which they end and how they hold the input lock. A test writes a preset
 * as JSON text, Sprite or Panel wraps it in an object description, and Spawn brings that into the
 * engine through the content loader. StartShowingTweens or StartHidingTweens then begins a play,
 * and time passes only while the test runs frames, 60 to the second. The fixture holds one game at
 * a time, so pointers taken from it are stale after Relaunch, and table tests that relaunch must
 * spawn again for each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/DoTween/DOTweenSetting.h"
#include "Scripts/Managers/InputManager.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::DoTween {

// The configuration is private; content sets it by field name, tests through this.
struct DOTweenSettingTestAccess {
    // Returns a reference so that the last test can store a value outside the enum, which content
    // could not name.
    static TranType& tranType(DOTweenSetting& s) { return s._useTranType; }
    using V = eng::Vec3 DOTweenSetting::*;
    using F = float DOTweenSetting::*;
    // These are pointers to members, not values: a table can pair each capture operation with the
    // field it must fill, then loop over the other fields to see that they stayed as they were.
    static constexpr V showingMoveFrom = &DOTweenSetting::_showingMoveFromVector3;
    static constexpr V showingMoveTo = &DOTweenSetting::_showingMoveToVector3;
    static constexpr V showingRotateFrom = &DOTweenSetting::_showingRotateFromVector3;
    static constexpr V showingRotateTo = &DOTweenSetting::_showingRotateToVector3;
    static constexpr V showingScaleFrom = &DOTweenSetting::_showingScaleFromVector3;
    static constexpr V showingScaleTo = &DOTweenSetting::_showingScaleToVector3;
    // The fade fields are plain floats, so they need their own pointer type and, further down,
    // their own table.
    static constexpr F showingFadeFrom = &DOTweenSetting::_showingFadeFromAlphaValue;
    static constexpr F showingFadeTo = &DOTweenSetting::_showingFadeToAlphaValue;
    static constexpr V hidingMoveFrom = &DOTweenSetting::_hidingMoveFromVector3;
    static constexpr V hidingMoveTo = &DOTweenSetting::_hidingMoveToVector3;
    static constexpr V hidingRotateFrom = &DOTweenSetting::_hidingRotateFromVector3;
    static constexpr V hidingRotateTo = &DOTweenSetting::_hidingRotateToVector3;
    static constexpr V hidingScaleFrom = &DOTweenSetting::_hidingScaleFromVector3;
    static constexpr V hidingScaleTo = &DOTweenSetting::_hidingScaleToVector3;
    static constexpr F hidingFadeFrom = &DOTweenSetting::_hidingFadeFromAlphaValue;
    static constexpr F hidingFadeTo = &DOTweenSetting::_hidingFadeToAlphaValue;
};

namespace {

using Access = DOTweenSettingTestAccess;
using Managers::InputManager;

// Absolute tolerance for tweened values: 29.9995 passes for 30, 29.99 does not.
constexpr float kEps = 1e-3f;

// A macro rather than a function, so that a failure reports the line of the test and the text of
// the expression. The argument is evaluated once, into v_. The underscore matters: callers pass
// expressions that use their own variable v, and a local of that name here would shadow it and be
// read while initialising itself.
#define EXPECT_VEC3_NEAR(actual, ex, ey, ez)      \
    do {                                          \
        const eng::Vec3 v_ = (actual);            \
        EXPECT_NEAR(v_.x, (ex), kEps) << #actual; \
        EXPECT_NEAR(v_.y, (ey), kEps) << #actual; \
        EXPECT_NEAR(v_.z, (ez), kEps) << #actual; \
    } while (0)

// A sprite object (plain transform, a tinted sprite renderer) carrying a preset.
eng::Json Sprite(const char* setting, const char* extra = "") {
    // The setting is a bare run of "key": value pairs without braces. It must not be empty,
    // because a comma stands before it. The extra text goes in front of the renderer in the
    // component list, so when given it has to end with a comma.
    std::string text = std::string(R"({"name": "Sprite", "transform": {}, "components": [)") + extra +
                       R"({"type": "SpriteRenderer", "color": [0.1, 0.2, 0.3, 1]},
                           {"type": "Trevalo.Scripts.DoTween.DOTweenSetting", )" +
                       setting + "}]}";
    return eng::Json::parse(text);
}

// A UI panel under a canvas: an image and a canvas group, and the preset.
eng::Json Panel(const char* setting) {
    // The preset sits on the first child here, not on the root, which is the second place where
    // Spawn looks. The setting follows the same rule as in Sprite: pairs without braces, and at
    // least one.
    std::string text =
        std::string(R"({"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
            {"name": "Panel", "rect": {"size": [200, 100]}, "components": [
                {"type": "Image", "color": [0.2, 0.4, 0.6, 1]},
                {"type": "CanvasGroup"},
                {"type": "Trevalo.Scripts.DoTween.DOTweenSetting", "_useTranType": "RECT_TRAN", )") +
        setting + "}]}]}";
    return eng::Json::parse(text);
}

class DOTweenSettingTest : public ::testing::Test {
protected:
    // An assertion that fails inside Relaunch during SetUp makes gtest skip the test body.
    void SetUp() override { Relaunch(); }
    // A fresh game on the fixture (table tests start each case with one): the input manager and
    // its event system, nothing else.
    void Relaunch() {
        // The old game must be gone before the new one starts. Assignment alone would build the
        // second harness first and destroy the first one afterwards, so its teardown would run in
        // the middle of the new game's life.
        h_.reset();
        h_ = std::make_unique<gametest::GameHarness>("dotween");
        // Fetched again on each launch, because the manager of the previous game went away with
        // its harness.
        input_ = InputManager::Instance();
        ASSERT_NE(input_, nullptr);
        eventSystem_ = h_->Find("Managers/EventSystem");
        ASSERT_NE(eventSystem_, nullptr);
        // Comes last, so that Logged searches only what was written after the launch. Tests that
        // expect a line to be absent depend on this.
        eng::Log::ClearCapture();
    }
    eng::Engine& engine() { return h_->engine(); }

    // Builds the description through the content loader and wakes it; returns the preset (on the
    // root or its first child).
    DOTweenSetting* Spawn(const eng::Json& desc) {
        std::vector<std::string> errors;
        auto roots = eng::ObjectBuilder::Build({&desc}, "test.json", engine().assets(), errors);
        // Loader errors are reported without stopping, since gtest's fatal assertions cannot be
        // used in a function that returns a value. The caller's null check ends the test when
        // nothing could be built.
        for (auto& e : errors) ADD_FAILURE() << e;
        if (roots.empty()) return nullptr;
        // The raw pointer is taken before the next line moves ownership to the engine; after that
        // roots[0] no longer holds the object.
        eng::GameObject* root = roots[0].get();
        engine().AddRoot(std::move(roots[0]));
        if (auto* s = root->GetComponent<DOTweenSetting>()) return s;
        // Reached when the root has no preset of its own, as with the canvas from Panel. The root
        // must then have at least one child.
        return root->GetChild(0)->GetComponent<DOTweenSetting>();
    }

    bool Locked(const eng::GameObject* go) const {
        // The manager keeps instance IDs rather than pointers, so the object is looked up by its
        // ID.
        for (int id : input_->lockObjectIDs)
            if (id == go->GetInstanceID()) return true;
        return false;
    }
    // The lock of `go` is held and the gate is closed, or neither.
    void ExpectLock(const eng::GameObject* go, bool held) {
        // The three checks can be tied together because the fixture spawns a single preset per
        // game: with no other holder, input is open exactly when this object holds no lock. It
        // needs a living object, so the destruction test checks the parts by hand.
        EXPECT_EQ(Locked(go), held);
        EXPECT_EQ(input_->CanInput(), !held);
        EXPECT_EQ(eventSystem_->activeSelf(), !held);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().Frame();
    }
    // Frames run until `done` holds (checked after each frame); max + 1 when it never does.
    int FramesUntil(const std::function<bool()>& done, int max = 240) {
        // At least one frame is run even if the condition already holds, so a result of 1 means
        // "on the next frame". The limit of 240 frames is 4 seconds; a play that never ends gives
        // 241 and fails the comparison instead of hanging the test.
        for (int i = 1; i <= max; ++i) {
            engine().Frame();
            if (done()) return i;
        }
        return max + 1;
    }

    bool Logged(eng::LogLevel level, const std::string& part) const {
        // Matches a part of the text at exactly the given level. Two calls in a row may be
        // satisfied by two different lines.
        for (auto& e : eng::Log::Captured())
            if (e.level == level && e.text.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<gametest::GameHarness> h_;
    InputManager* input_ = nullptr;
    eng::GameObject* eventSystem_ = nullptr;
};

// ---------------------------------------------------------------- completion and timing

TEST_F(DOTweenSettingTest, CompletesOnceWhenTheLongestPropertyEndsAfterReleasingTheLock) {
    // The move lasts 18 frames and the fade 30. A completion that followed the shorter property
    // would therefore show up as 18 in the frame count below.
    DOTweenSetting* tw = Spawn(Sprite(R"("_useShowingTweenType": "MOVE|FADE",
        "_showingDurationForMove": 0.3, "_showingMoveFromVector3": [0, 0, 0], "_showingMoveToVector3": [30, 60, 0],
        "_showingDurationForFade": 0.5, "_showingFadeFromAlphaValue": 0, "_showingFadeToAlphaValue": 1)"));
    ASSERT_NE(tw, nullptr);
    eng::GameObject* go = tw->gameObject();
    auto* sr = go->GetComponent<eng::SpriteRenderer>();
    EXPECT_FLOAT_EQ(sr->color.a, 0.0f);  // placed at the showing start when created
    ExpectLock(go, false);

    int runs = 0;
    // Starts as true, so the check below also fails if the action never sets it.
    bool lockedDuringAction = true;
    tw->StartShowingTweens([&] {
        ++runs;
        // Recorded inside the action, because the rule is about order: the lock is already
        // released when the action runs, so the action may itself use input or start another play.
        lockedDuringAction = Locked(go) || !input_->CanInput();
    });
    EXPECT_EQ(runs, 0);  // never inside the call that supplied it
    ExpectLock(go, true);

    EXPECT_EQ(FramesUntil([&] { return runs > 0; }), 30);  // 0.5 s at 1/60 s
    EXPECT_FALSE(lockedDuringAction);
    ExpectLock(go, false);
    EXPECT_VEC3_NEAR(go->transform()->position(), 30, 60, 0);
    EXPECT_NEAR(sr->color.a, 1.0f, kEps);
    EXPECT_FLOAT_EQ(sr->color.r, 0.1f);  // fades change alpha only
    EXPECT_FLOAT_EQ(sr->color.b, 0.3f);
    // One more second of frames would reveal a second run, such as one completion for each
    // property.
    Frames(60);
    EXPECT_EQ(runs, 1);
}

TEST_F(DOTweenSettingTest, DelayAndLoopsShapeTheLengthOfAPlay) {
    // Frames are counted from the start call. The middle check reads the position while the play
    // still runs, and endX tells the loop types apart by where the object comes to rest.
    struct Case {
        const char* name;
        float delay, duration;
        int loops;
        const char* loopType;
        int endFrame;
        float endX;
        int midFrame;  // 0: no check
        float midX;
    };
    // Traced in frames, a loop with its pause takes 0.2 + 0.3 = 0.5 s, or 30 frames. Two of them
    // give 60, and zero loops still give 30. Frame 36 is 0.1 s into the second pause. Without a
    // pause a loop of 0.25 s is 15 frames: the yoyo is at 10 after the first loop and back at 0
    // after the second, while the incremental move goes from 0 to 10 and then on to 20.
    const Case cases[] = {
        // The pause belongs to the loop: 0.2 + 0.3, twice = 1.0 s; during the second pause the
        // restarted move stands at its start.
        {"delay repeats per restart loop", 0.2f, 0.3f, 2, "Restart", 60, 10, 36, 0},
        {"zero loops count as one", 0.2f, 0.3f, 0, "Restart", 30, 10, 0, 0},
        {"an even yoyo comes back", 0, 0.25f, 2, "Yoyo", 30, 0, 15, 10},
        {"incremental goes on by the same change", 0, 0.25f, 2, "Incremental", 30, 20, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        std::string setting = R"("_useShowingTweenType": "MOVE", "_showingEaseTypeForMove": "Linear",
            "_showingMoveFromVector3": [0, 0, 0], "_showingMoveToVector3": [10, 0, 0], "_showingStartDelayForMove": )" +
                              std::to_string(c.delay) + R"(, "_showingDurationForMove": )" +
                              std::to_string(c.duration) + R"(, "_showingLoopsForMove": )" +
                              std::to_string(c.loops) + R"(, "_showingLoopTypeForMove": ")" + c.loopType +
                              "\"";
        DOTweenSetting* tw = Spawn(Sprite(setting.c_str()));
        ASSERT_NE(tw, nullptr);
        int runs = 0;
        tw->StartShowingTweens([&] { ++runs; });
        if (c.midFrame > 0) {
            Frames(c.midFrame);
            EXPECT_NEAR(tw->transform()->position().x, c.midX, kEps);
        }
        // The frames already run for the middle check are added back. In the first case 36 have
        // passed and 24 remain, which makes 60.
        EXPECT_EQ(c.midFrame + FramesUntil([&] { return runs > 0; }), c.endFrame);
        EXPECT_NEAR(tw->transform()->position().x, c.endX, kEps);
        ExpectLock(tw->gameObject(), false);
    }
}

// ---------------------------------------------------------------- overlapping plays

TEST_F(DOTweenSettingTest, HidingDuringShowingFinishesTheShowingInsideTheCall) {
    // The hiding fade starts at 0.8 and not at 1, so the end of the showing (alpha 1) and the
    // start of the hiding can be told apart.
    DOTweenSetting* tw = Spawn(Sprite(R"("_useShowingTweenType": "MOVE|FADE",
        "_showingDurationForMove": 1.0, "_showingMoveFromVector3": [0, 0, 0], "_showingMoveToVector3": [10, 0, 0],
        "_showingDurationForFade": 1.0, "_showingFadeFromAlphaValue": 0, "_showingFadeToAlphaValue": 1,
        "_useHidingTweenType": "SCALE|FADE",
        "_hidingDurationForScale": 0.5, "_hidingScaleFromVector3": [1, 1, 1], "_hidingScaleToVector3": [0, 0, 1],
        "_hidingDurationForFade": 0.5, "_hidingFadeFromAlphaValue": 0.8, "_hidingFadeToAlphaValue": 0)"));
    ASSERT_NE(tw, nullptr);
    eng::GameObject* go = tw->gameObject();
    auto* sr = go->GetComponent<eng::SpriteRenderer>();

    int showRuns = 0, hideRuns = 0;
    // These are filled inside the showing action, since they can't be read afterwards: by the time
    // StartHidingTweens returns, the hiding start values have already replaced the alpha of 1. The
    // initial -1 and true would fail the checks if the action did not run.
    eng::Vec3 posAtShowEnd;
    float alphaAtShowEnd = -1;
    bool lockedAtShowEnd = true;
    tw->StartShowingTweens([&] {
        ++showRuns;
        posAtShowEnd = go->transform()->position();
        alphaAtShowEnd = sr->color.a;
        lockedAtShowEnd = Locked(go);
    });
    // Only 10 of the showing's 60 frames pass, so both of its properties are far from their ends
    // when the hiding begins.
    Frames(10);
    tw->StartHidingTweens([&] { ++hideRuns; });

    EXPECT_EQ(showRuns, 1);  // inside the call, every showing property at its end
    EXPECT_VEC3_NEAR(posAtShowEnd, 10, 0, 0);
    EXPECT_NEAR(alphaAtShowEnd, 1.0f, kEps);
    EXPECT_FALSE(lockedAtShowEnd);
    EXPECT_EQ(hideRuns, 0);
    ExpectLock(go, true);                  // held again by the hiding play
    EXPECT_NEAR(sr->color.a, 0.8f, kEps);  // at the hiding start values
    EXPECT_VEC3_NEAR(go->transform()->localScale(), 1, 1, 1);
    EXPECT_VEC3_NEAR(go->transform()->position(), 10, 0, 0);  // hiding does not move it

    // The hiding gets its full 0.5 s, counted from the call that started it.
    EXPECT_EQ(FramesUntil([&] { return hideRuns > 0; }), 30);
    ExpectLock(go, false);
    EXPECT_NEAR(sr->color.a, 0.0f, kEps);
    EXPECT_VEC3_NEAR(go->transform()->localScale(), 0, 0, 1);
    EXPECT_TRUE(go->activeSelf());  // hiding leaves the object in place
    // This brings the total to 10 + 30 + 30 = 70 frames, past frame 60, where the showing would
    // have ended had it not been cut short. A leftover completion would be counted here.
    Frames(30);
    EXPECT_EQ(showRuns, 1);
    EXPECT_EQ(hideRuns, 1);
}

TEST_F(DOTweenSettingTest, HidingTwiceRunsTheFirstHidingActionThenPlaysTheSecond) {
    DOTweenSetting* tw = Spawn(Sprite(R"("_useHidingTweenType": "FADE", "_hidingDurationForFade": 0.5,
        "_hidingFadeFromAlphaValue": 1, "_hidingFadeToAlphaValue": 0)"));
    ASSERT_NE(tw, nullptr);
    int first = 0, second = 0;
    tw->StartHidingTweens([&] { ++first; });
    Frames(5);
    EXPECT_EQ(first, 0);
    // The second call completes the play that is under way before it begins its own, so the first
    // action runs inside this call.
    tw->StartHidingTweens([&] { ++second; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    ExpectLock(tw->gameObject(), true);
    // A full 30 frames, not the 25 the first play had left: the second play starts over with its
    // own duration.
    EXPECT_EQ(FramesUntil([&] { return second > 0; }), 30);
    EXPECT_EQ(first, 1);
    ExpectLock(tw->gameObject(), false);
}

TEST_F(DOTweenSettingTest, ShowingWhileHidingKeepsBothAndCompletesOnceAtTheLaterEnd) {
    // The opposite order does not behave like hiding during showing. A showing that begins during
    // a hiding leaves the hiding sequence running, and the single completion waits for both.
    DOTweenSetting* tw = Spawn(Sprite(R"(
        "_useShowingTweenType": "FADE", "_showingDurationForFade": 0.5,
        "_showingFadeFromAlphaValue": 0, "_showingFadeToAlphaValue": 1,
        "_useHidingTweenType": "FADE", "_hidingDurationForFade": 0.5,
        "_hidingFadeFromAlphaValue": 1, "_hidingFadeToAlphaValue": 0)"));
    ASSERT_NE(tw, nullptr);
    int hideRuns = 0, showRuns = 0;
    tw->StartHidingTweens([&] { ++hideRuns; });
    Frames(12);
    // Kept in a reference of its own, because the showing play puts its new sequence into
    // sequenceForFade and the old one could no longer be reached through the preset.
    eng::SequenceRef hiding = tw->sequenceForFade;
    tw->StartShowingTweens([&] { ++showRuns; });
    EXPECT_TRUE(hiding->IsActive());  // not stopped by the new play
    EXPECT_NE(tw->sequenceForFade, hiding);

    Frames(18);  // the hiding fade ends at 0.5 s; the showing one still runs
    EXPECT_FALSE(hiding->IsActive());
    EXPECT_EQ(showRuns, 0);
    ExpectLock(tw->gameObject(), true);
    // The showing began at frame 12 and lasts 30 frames, so it ends at frame 42. Of these 12 + 18
    // = 30 have passed and 12 remain.
    EXPECT_EQ(FramesUntil([&] { return showRuns > 0; }), 12);  // 0.2 s + 0.5 s
    ExpectLock(tw->gameObject(), false);
    Frames(30);
    EXPECT_EQ(showRuns, 1);
    EXPECT_EQ(hideRuns, 0);  // replaced by the showing play's action
}

TEST_F(DOTweenSettingTest, AutoStartReplacesTheCallersActionUnlessTurnedOffFirst) {
    // callerRuns is how often the action passed to StartShowingTweens must run. It is 0 when the
    // automatic start comes after the caller's start and stores its own action in place of the
    // caller's.
    struct Case {
        const char* name;
        bool autoStart;
        bool turnOff;
        int callerRuns;
    };
    const Case cases[] = {
        {"auto start replaces the caller's action", true, false, 0},
        {"turned off before the start step", true, true, 1},
        {"no auto start", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        std::string setting = std::string(R"("_doAutoStartShowing": )") + (c.autoStart ? "true" : "false") +
                              R"(, "_useShowingTweenType": "SCALE", "_showingDurationForScale": 0.3,
                                 "_showingScaleFromVector3": [0, 0, 1], "_showingScaleToVector3": [1, 1, 1])";
        DOTweenSetting* tw = Spawn(Sprite(setting.c_str()));
        ASSERT_NE(tw, nullptr);
        // Has to happen before any frame is run, because the automatic start takes place in the
        // first one.
        if (c.turnOff) tw->ChangeToNotAutoStart();
        int runs = 0;
        tw->StartShowingTweens([&] { ++runs; });
        // A second is ample for the 0.3 s scale, even if the automatic start begins it anew in the
        // first frame.
        Frames(60);
        EXPECT_EQ(runs, c.callerRuns);
        ExpectLock(tw->gameObject(), false);
        EXPECT_VEC3_NEAR(tw->transform()->localScale(), 1, 1, 1);
    }
}

TEST_F(DOTweenSettingTest, AutoStartPlaysTheShowingByItselfWithTheLockHeld) {
    DOTweenSetting* tw = Spawn(Sprite(R"("_doAutoStartShowing": true, "_useShowingTweenType": "FADE",
        "_showingDurationForFade": 0.5, "_showingFadeFromAlphaValue": 0, "_showingFadeToAlphaValue": 1)"));
    ASSERT_NE(tw, nullptr);
    eng::GameObject* go = tw->gameObject();
    // The play starts by itself within this frame, and the frame already counts towards its 0.5 s:
    // 1 + 29 = 30 frames until the lock is released.
    Frames(1);
    ExpectLock(go, true);
    EXPECT_EQ(FramesUntil([&] { return !Locked(go); }), 29);
    EXPECT_NEAR(go->GetComponent<eng::SpriteRenderer>()->color.a, 1.0f, kEps);
}

TEST_F(DOTweenSettingTest, DestroyingTheObjectMidPlayReleasesTheLockAndNeverCompletes) {
    DOTweenSetting* tw = Spawn(Sprite(R"("_useShowingTweenType": "MOVE|FADE", "_showingDurationForMove": 0.5,
        "_showingMoveToVector3": [5, 5, 0], "_showingDurationForFade": 0.5)"));
    ASSERT_NE(tw, nullptr);
    // A tracking reference rather than a raw pointer, so that the test can ask after the
    // destruction whether the object is gone.
    eng::Ref<eng::GameObject> go(tw->gameObject());
    int runs = 0;
    tw->StartShowingTweens([&] { ++runs; });
    Frames(10);
    ExpectLock(go.Get(), true);
    // Read while the object still exists; later it only labels a failure message.
    const int id = go->GetInstanceID();
    eng::Destroy(go.Get());
    Frames(1);
    EXPECT_FALSE(go);
    // With the object gone there is no ID left to look up, so the whole lock list must be empty. A
    // lock that stayed behind would keep input closed for the rest of the game.
    EXPECT_TRUE(input_->lockObjectIDs.empty()) << id;
    EXPECT_TRUE(input_->CanInput());
    EXPECT_TRUE(eventSystem_->activeSelf());
    // The play would have ended at frame 30, so these frames run well past the point where a late
    // completion could still arrive.
    Frames(60);
    EXPECT_EQ(runs, 0);
}

TEST_F(DOTweenSettingTest, HidingFromInsideTheTweenUpdateSkipsTheCutShortCompletion) {
    // Another sequence's completion action closes the dialog while its showing still runs.
    DOTweenSetting* tw = Spawn(Sprite(R"("_useShowingTweenType": "MOVE|FADE",
        "_showingDurationForMove": 1.0, "_showingMoveFromVector3": [0, 0, 0], "_showingMoveToVector3": [10, 0, 0],
        "_showingDurationForFade": 1.0, "_showingFadeFromAlphaValue": 0, "_showingFadeToAlphaValue": 1,
        "_useHidingTweenType": "FADE", "_hidingDurationForFade": 0.3,
        "_hidingFadeFromAlphaValue": 1, "_hidingFadeToAlphaValue": 0)"));
    ASSERT_NE(tw, nullptr);
    eng::GameObject* go = tw->gameObject();
    int showRuns = 0, hideRuns = 0;
    tw->StartShowingTweens([&] { ++showRuns; });
    // A timer without any property. Its action runs at frame 12, from within the engine's tween
    // update, when the showing still has 48 of its 60 frames to go.
    eng::SequenceRef trigger = eng::Sequence::Create();
    trigger->AppendInterval(0.2f).OnComplete([&] { tw->StartHidingTweens([&] { ++hideRuns; }); });

    Frames(12);
    ASSERT_FALSE(trigger->IsActive());
    // This is the difference from a hiding that is started between frames: there the cut-short
    // showing runs its action inside the call, here the action is dropped although the tweens
    // still jump to their ends.
    EXPECT_EQ(showRuns, 0);
    EXPECT_FALSE(tw->sequenceForMove->IsActive());  // jumped to its end all the same
    EXPECT_VEC3_NEAR(go->transform()->position(), 10, 0, 0);
    ExpectLock(go, true);
    // The move, which the hiding preset does not select, must not hold the hiding play up.
    EXPECT_EQ(FramesUntil([&] { return hideRuns > 0; }), 18);
    ExpectLock(go, false);
    // Together with the 12 and 18 frames before, this makes 90, past the showing's natural end at
    // frame 60.
    Frames(60);
    EXPECT_EQ(showRuns, 0);
    EXPECT_EQ(hideRuns, 1);
}

TEST_F(DOTweenSettingTest, HidingFromTheShowingCompletionActionPlaysTheHidingToItsEnd) {
    DOTweenSetting* tw = Spawn(Sprite(R"("_useShowingTweenType": "FADE", "_showingDurationForFade": 0.2,
        "_showingFadeFromAlphaValue": 0, "_showingFadeToAlphaValue": 1,
        "_useHidingTweenType": "FADE", "_hidingStartDelayForFade": 0.1, "_hidingDurationForFade": 0.2,
        "_hidingFadeFromAlphaValue": 1, "_hidingFadeToAlphaValue": 0)"));
    ASSERT_NE(tw, nullptr);
    int showRuns = 0, hideRuns = 0;
    // The action goes on after replacing itself as the stored action.
    tw->StartShowingTweens([&] {
        // The hiding is started before the counter is touched on purpose. The increment reads a
        // capture of this lambda, which would no longer exist if storing the new action destroyed
        // the one being run.
        tw->StartHidingTweens([&] { ++hideRuns; });
        ++showRuns;
    });
    EXPECT_EQ(FramesUntil([&] { return showRuns > 0; }), 12);
    EXPECT_EQ(hideRuns, 0);
    ExpectLock(tw->gameObject(), true);
    // The hiding waits 0.1 s and then fades for 0.2 s, so 6 + 12 = 18 frames from the showing's
    // end.
    EXPECT_EQ(FramesUntil([&] { return hideRuns > 0; }), 18);
    EXPECT_EQ(showRuns, 1);
    ExpectLock(tw->gameObject(), false);
    EXPECT_NEAR(tw->GetComponent<eng::SpriteRenderer>()->color.a, 0.0f, kEps);
}

// ---------------------------------------------------------------- properties and targets

TEST_F(DOTweenSettingTest, PlainObjectsStartLocalAndMoveAndTurnInWorldSpace) {
    DOTweenSetting* tw = Spawn(eng::Json::parse(R"({"name": "Parent",
        "transform": {"position": [100, 0, 0], "rotation": [0, 0, 90]},
        "children": [{"name": "Child", "transform": {}, "components": [
            {"type": "Trevalo.Scripts.DoTween.DOTweenSetting", "_useShowingTweenType": "MOVE|ROTATE|SCALE",
             "_showingDurationForMove": 0.2, "_showingMoveFromVector3": [1, 2, 0], "_showingMoveToVector3": [50, 50, 0],
             "_showingDurationForRotate": 0.2, "_showingRotateFromVector3": [0, 0, 10],
             "_showingRotateToVector3": [0, 0, 45],
             "_showingDurationForScale": 0.2, "_showingScaleFromVector3": [0.5, 0.5, 1],
             "_showingScaleToVector3": [2, 2, 1]}]}]})"));
    ASSERT_NE(tw, nullptr);
    eng::Transform* t = tw->transform();
    // Placing an object at its showing start goes through the local values, while the play that
    // follows ends at world values. The checks read local properties here and world ones after the
    // play for that reason.
    EXPECT_VEC3_NEAR(t->localPosition(), 1, 2, 0);
    EXPECT_VEC3_NEAR(t->localEulerAngles(), 0, 0, 10);
    EXPECT_VEC3_NEAR(t->localScale(), 0.5f, 0.5f, 1);
    int runs = 0;
    tw->StartShowingTweens([&] { ++runs; });
    Frames(12);
    ASSERT_EQ(runs, 1);
    EXPECT_VEC3_NEAR(t->position(), 50, 50, 0);
    // The parent is turned by 90 degrees, so a world angle of 45 is a local angle of -45. Reading
    // the local angle here would not give the value in the preset. Scale stays local throughout.
    EXPECT_NEAR(t->eulerAngles().z, 45, kEps);
    EXPECT_VEC3_NEAR(t->localScale(), 2, 2, 1);
}

TEST_F(DOTweenSettingTest, UiPanelsMoveTheAnchoredPositionAndFadeTheChosenSource) {
    for (bool group : {true, false}) {
        SCOPED_TRACE(group ? "canvas group" : "image");
        Relaunch();
        std::string setting = std::string(R"("_useCanvasGroupForFade": )") + (group ? "true" : "false") +
                              R"(, "_useShowingTweenType": "MOVE|ROTATE|FADE",
            "_showingDurationForMove": 0.2, "_showingMoveFromVector3": [10, 20, 0], "_showingMoveToVector3": [30, 40, 0],
            "_showingDurationForRotate": 0.2, "_showingRotateToVector3": [0, 0, 30],
            "_showingDurationForFade": 0.2, "_showingFadeFromAlphaValue": 0.25, "_showingFadeToAlphaValue": 0.75)";
        DOTweenSetting* tw = Spawn(Panel(setting.c_str()));
        ASSERT_NE(tw, nullptr);
        auto* image = tw->GetComponent<eng::Image>();
        auto* canvasGroup = tw->GetComponent<eng::CanvasGroup>();
        // The two references swap roles between the runs, so the same checks serve both: one alpha
        // must follow the fade and the other must stay at 1. They are bound anew in each pass,
        // because Relaunch destroys the components.
        float& faded = group ? canvasGroup->alpha : image->color.a;
        float& kept = group ? image->color.a : canvasGroup->alpha;
        EXPECT_FLOAT_EQ(faded, 0.25f);
        EXPECT_FLOAT_EQ(kept, 1.0f);

        int runs = 0;
        tw->StartShowingTweens([&] { ++runs; });
        // The first frame is run alone to catch a fade that touches the other alpha during the
        // play and not only at its end. With the 11 frames below the play has its full 12.
        Frames(1);
        EXPECT_FLOAT_EQ(kept, 1.0f);
        Frames(11);
        ASSERT_EQ(runs, 1);
        EXPECT_NEAR(faded, 0.75f, kEps);
        EXPECT_FLOAT_EQ(kept, 1.0f);
        EXPECT_FLOAT_EQ(image->color.g, 0.4f);
        const eng::Vec2 anchored = tw->rectTransform()->anchoredPosition;
        EXPECT_NEAR(anchored.x, 30, kEps);
        EXPECT_NEAR(anchored.y, 40, kEps);
        EXPECT_NEAR(tw->transform()->localEulerAngles().z, 30, kEps);
    }
}

TEST_F(DOTweenSettingTest, PlaysThatWaitForNothingCompleteAtTheNextUpdate) {
    // completeFrame is the frame on which the action must run, and fadeStillRuns says whether an
    // endless fade goes on after that.
    struct Case {
        const char* name;
        const char* setting;
        int completeFrame;
        eng::LogLevel level;
        const char* logged;
        bool fadeStillRuns;
    };
    // Endless properties are left out of the wait. With nothing finite the action runs on the next
    // frame; beside a move of 0.3 s it runs after 18 frames, when the move ends. The loop count of
    // -2 shows that other negative numbers are endless too, not just -1.
    const Case cases[] = {
        {"nothing selected", R"("_useShowingTweenType": [])", 1, eng::LogLevel::Warning, "no finite property",
         false},
        {"only an endless property", R"("_useShowingTweenType": "FADE", "_showingDurationForFade": 0.2,
            "_showingLoopsForFade": -1, "_showingLoopTypeForFade": "Yoyo")",
         1, eng::LogLevel::Warning, "loops endlessly", true},
        {"an endless property beside a finite one", R"("_useShowingTweenType": "MOVE|FADE",
            "_showingDurationForMove": 0.3, "_showingDurationForFade": 0.2, "_showingLoopsForFade": -2)",
         18, eng::LogLevel::Warning, "loops endlessly", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        DOTweenSetting* tw = Spawn(Sprite(c.setting));
        ASSERT_NE(tw, nullptr);
        int runs = 0;
        tw->StartShowingTweens([&] { ++runs; });
        // Even a play with nothing to wait for does not run its action inside the call, so callers
        // can rely on the same order in all cases.
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(FramesUntil([&] { return runs > 0; }), c.completeFrame);
        ExpectLock(tw->gameObject(), false);
        EXPECT_TRUE(Logged(c.level, c.logged));
        EXPECT_TRUE(Logged(c.level, "'Sprite'"));
        Frames(60);
        EXPECT_EQ(runs, 1);
        // The null test comes first because no fade sequence is built when nothing is selected.
        EXPECT_EQ(tw->sequenceForFade && tw->sequenceForFade->IsActive(), c.fadeStillRuns);
        // An endless sequence is not cut short by hiding either; the hiding play still completes.
        int hideRuns = 0;
        // The presets here name no hiding property, so the hiding play has nothing to wait for and
        // ends on the next frame.
        tw->StartHidingTweens([&] { ++hideRuns; });
        EXPECT_EQ(FramesUntil([&] { return hideRuns > 0; }), 1);
        EXPECT_EQ(tw->sequenceForFade && tw->sequenceForFade->IsActive(), c.fadeStillRuns);
    }

    // A decoration nobody waits for (no completion action) loops on, frees input, and is only
    // an info line: the title's snow must not fill the log with warnings.
    Relaunch();
    DOTweenSetting* snow = Spawn(Sprite(R"("_useShowingTweenType": "FADE", "_showingDurationForFade": 0.2,
        "_showingLoopsForFade": -1)"));
    ASSERT_NE(snow, nullptr);
    snow->StartShowingTweens(nullptr);
    Frames(2);
    ExpectLock(snow->gameObject(), false);
    EXPECT_TRUE(Logged(eng::LogLevel::Info, "loops endlessly"));
    // The second case above logs the same text as a warning. There an action was waiting; here
    // none is, and the level drops to an info line.
    EXPECT_FALSE(Logged(eng::LogLevel::Warning, "loops endlessly"));
    EXPECT_FALSE(Logged(eng::LogLevel::Warning, "no finite property"));
    EXPECT_TRUE(snow->sequenceForFade && snow->sequenceForFade->IsActive());
}

TEST_F(DOTweenSettingTest, AMissingFadeTargetIsLoggedAndSkipped) {
    // The needs text is the end of the message; the test adds the name of the operation in front,
    // so both the placing and the play are checked against one entry.
    struct Case {
        const char* name;
        eng::Json desc;
        const char* needs;
    };
    const Case cases[] = {
        {"sprite without a renderer", eng::Json::parse(R"({"name": "Bare", "transform": {}, "components": [
            {"type": "Trevalo.Scripts.DoTween.DOTweenSetting", "_useShowingTweenType": "MOVE|FADE",
             "_showingDurationForMove": 0.3, "_showingDurationForFade": 0.5}]})"),
         "needs a SpriteRenderer"},
        {"panel without a canvas group", eng::Json::parse(R"({"name": "Bare", "rect": {}, "components": [
            {"type": "Image"},
            {"type": "Trevalo.Scripts.DoTween.DOTweenSetting", "_useTranType": "RECT_TRAN",
             "_useCanvasGroupForFade": true, "_useShowingTweenType": "MOVE|FADE",
             "_showingDurationForMove": 0.3, "_showingDurationForFade": 0.5}]})"),
         "needs a CanvasGroup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        DOTweenSetting* tw = Spawn(c.desc);
        ASSERT_NE(tw, nullptr);
        // Logged by the time Spawn returns, because the object is placed at its showing start when
        // it is created, before any play.
        EXPECT_TRUE(
            Logged(eng::LogLevel::Error, "'Bare': InitObjectForShow skipped: Fade " + std::string(c.needs)));
        int runs = 0;
        tw->StartShowingTweens([&] { ++runs; });
        EXPECT_TRUE(
            Logged(eng::LogLevel::Error, "'Bare': StartDOFade skipped: Fade " + std::string(c.needs)));
        // The move's 0.3 s gives 18 frames. If the skipped fade were still waited for, its 0.5 s
        // would make this 30.
        EXPECT_EQ(FramesUntil([&] { return runs > 0; }), 18);  // the move alone
        ExpectLock(tw->gameObject(), false);
    }
}

// ---------------------------------------------------------------- capture operations

TEST_F(DOTweenSettingTest, CaptureOperationsCopyTheCurrentValueIntoTheirOwnField) {
    // Position, rotation, scale and alpha all have different values, so an operation that reads
    // the wrong property cannot pass by coincidence.
    DOTweenSetting* tw = Spawn(eng::Json::parse(R"({"name": "Sprite",
        "transform": {"position": [1, 2, 3], "rotation": [0, 0, 30], "scale": [2, 3, 1]},
        "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0.4]},
                       {"type": "Trevalo.Scripts.DoTween.DOTweenSetting"}]})"));
    ASSERT_NE(tw, nullptr);
    // Pairs an operation with the one field it may write and the value it must find there.
    struct VecCase {
        void (DOTweenSetting::*capture)();
        Access::V field;
        eng::Vec3 expected;
    };
    const eng::Vec3 pos{1, 2, 3}, rot{0, 0, 30}, scale{2, 3, 1};
    const VecCase vecs[] = {
        {&DOTweenSetting::SetShowingMoveFromVector3, Access::showingMoveFrom, pos},
        {&DOTweenSetting::SetShowingMoveToVector3, Access::showingMoveTo, pos},
        {&DOTweenSetting::SetShowingRotateFromVector3, Access::showingRotateFrom, rot},
        {&DOTweenSetting::SetShowingRotateToVector3, Access::showingRotateTo, rot},
        {&DOTweenSetting::SetShowingScaleFromVector3, Access::showingScaleFrom, scale},
        {&DOTweenSetting::SetShowingScaleToVector3, Access::showingScaleTo, scale},
        {&DOTweenSetting::SetHidingMoveFromVector3, Access::hidingMoveFrom, pos},
        {&DOTweenSetting::SetHidingMoveToVector3, Access::hidingMoveTo, pos},
        {&DOTweenSetting::SetHidingRotateFromVector3, Access::hidingRotateFrom, rot},
        {&DOTweenSetting::SetHidingRotateToVector3, Access::hidingRotateTo, rot},
        {&DOTweenSetting::SetHidingScaleFromVector3, Access::hidingScaleFrom, scale},
        {&DOTweenSetting::SetHidingScaleToVector3, Access::hidingScaleTo, scale},
    };
    // A marker that equals none of the expected vectors.
    const eng::Vec3 untouched{-7, -7, -7};
    for (const VecCase& c : vecs) {
        SCOPED_TRACE(&c - vecs);
        // All the fields are reset before each capture. Otherwise a value left by an earlier row
        // could hide an operation that writes nothing, or make a later row look as if it wrote too
        // much.
        for (const VecCase& v : vecs) tw->*(v.field) = untouched;
        (tw->*(c.capture))();
        for (const VecCase& v : vecs) {
            // The row under test is recognised by its address, which works only because both loops
            // take the entries by reference.
            const eng::Vec3 want = &v == &c ? c.expected : untouched;
            EXPECT_VEC3_NEAR(tw->*(v.field), want.x, want.y, want.z);
        }
    }
    struct FloatCase {
        void (DOTweenSetting::*capture)();
        Access::F field;
    };
    const FloatCase floats[] = {
        {&DOTweenSetting::SetShowingFadeFromAlphaValue, Access::showingFadeFrom},
        {&DOTweenSetting::SetShowingFadeToAlphaValue, Access::showingFadeTo},
        {&DOTweenSetting::SetHidingFadeFromAlphaValue, Access::hidingFadeFrom},
        {&DOTweenSetting::SetHidingFadeToAlphaValue, Access::hidingFadeTo},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(&c - floats);
        for (const FloatCase& f : floats) tw->*(f.field) = -7;
        (tw->*(c.capture))();
        // The same scheme as for the vectors: 0.4 is the alpha of the sprite's colour, and -7
        // marks a field that must not change.
        for (const FloatCase& f : floats) EXPECT_FLOAT_EQ(tw->*(f.field), &f == &c ? 0.4f : -7);
    }
}

TEST_F(DOTweenSettingTest, UiCaptureReadsTheAnchoredPositionAndTheFadedSource) {
    for (bool group : {true, false}) {
        SCOPED_TRACE(group ? "canvas group" : "image");
        Relaunch();
        std::string setting = std::string(R"("_useCanvasGroupForFade": )") + (group ? "true" : "false");
        DOTweenSetting* tw = Spawn(Panel(setting.c_str()));
        ASSERT_NE(tw, nullptr);
        tw->rectTransform()->anchoredPosition = {5, 6};
        tw->rectTransform()->SetLocalEulerAngles({0, 0, 15});
        // The two alphas differ, so the captured number shows which source was read: 0.3 from the
        // canvas group, 0.6 from the image.
        tw->GetComponent<eng::CanvasGroup>()->alpha = 0.3f;
        tw->GetComponent<eng::Image>()->color.a = 0.6f;
        tw->SetHidingMoveToVector3();
        tw->SetShowingRotateFromVector3();
        tw->SetShowingFadeFromAlphaValue();
        // The anchored position has only two components, so the captured vector gets 0 for z.
        EXPECT_VEC3_NEAR(tw->*(Access::hidingMoveTo), 5, 6, 0);
        EXPECT_VEC3_NEAR(tw->*(Access::showingRotateFrom), 0, 0, 15);
        EXPECT_FLOAT_EQ(tw->*(Access::showingFadeFrom), group ? 0.3f : 0.6f);
    }
}

// ---------------------------------------------------------------- argument errors

TEST_F(DOTweenSettingTest, OutOfRangeKindsAreArgumentErrors) {
    DOTweenSetting* tw = Spawn(Sprite(R"("_useShowingTweenType": "MOVE")"));
    ASSERT_NE(tw, nullptr);
    const std::vector<std::pair<const char*, std::function<void(AnimType)>>> builders = {
        {"StartDOMove", [&](AnimType a) { tw->StartDOMove(a); }},
        {"StartDORotate", [&](AnimType a) { tw->StartDORotate(a); }},
        {"StartDOScale", [&](AnimType a) { tw->StartDOScale(a); }},
        {"StartDOFade", [&](AnimType a) { tw->StartDOFade(a); }},
    };
    for (auto& [name, build] : builders) {
        SCOPED_TRACE(name);
        // Caught by hand instead of with a gtest throw check, because the message is examined too.
        // The failure line inside the block is reached only if nothing was thrown.
        try {
            build(static_cast<AnimType>(7));
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix. The next line asks for the offending number in the text.
            EXPECT_EQ(std::string(e.what()).rfind("animType", 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find('7'), std::string::npos) << e.what();
        }
    }
    // A rejected call must not leave a sequence behind, as a later play could mistake it for one
    // of its own.
    EXPECT_FALSE(tw->sequenceForMove || tw->sequenceForRotate || tw->sequenceForScale || tw->sequenceForFade);

    // Set only after the animType checks, so that the two kinds of bad argument cannot be
    // confused. From here on the kinds passed in are valid, and the transform type alone is out of
    // range.
    Access::tranType(*tw) = static_cast<TranType>(2);
    // Covers the operations that choose between a plain transform and a UI one: placing, playing
    // and capturing.
    const std::vector<std::pair<const char*, std::function<void()>>> branching = {
        {"InitObjectForShow", [&] { tw->InitObjectForShow(); }},
        {"InitObjectForHide", [&] { tw->InitObjectForHide(); }},
        {"StartDOMove", [&] { tw->StartDOMove(AnimType::SHOW); }},
        {"StartDORotate", [&] { tw->StartDORotate(AnimType::HIDE); }},
        {"StartDOScale", [&] { tw->StartDOScale(AnimType::SHOW); }},
        {"StartDOFade", [&] { tw->StartDOFade(AnimType::HIDE); }},
        {"SetShowingMoveFromVector3", [&] { tw->SetShowingMoveFromVector3(); }},
        {"SetHidingFadeToAlphaValue", [&] { tw->SetHidingFadeToAlphaValue(); }},
    };
    for (auto& [name, call] : branching) {
        SCOPED_TRACE(name);
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "");
        }
    }
}

}  // namespace
}  // namespace Trevalo::Scripts::DoTween
