#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/Managers/InputManager.h"
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "unit/game/Support/GameHarness.h"

namespace inputtest {

// A button whose click action counts clicks and notes whether the gate was already closed by
// the button's own feedback when the action ran.
class CountingButton : public Trevalo::Scripts::UI::Base::ButtonBase {
public:
    int clicks = 0;
    void Start() override {
        // This override replaces the base Start, so the base set-up has to be called here or it
        // would not run.
        ButtonBase::Start();
        Trevalo::Scripts::Extension::EventTriggerExtension::AddEventListener(
            gameObject(), eng::EventTriggerType::PointerClick, [this] { ++clicks; });
    }
};

}  // namespace inputtest

// Registration happens at global scope, between two openings of the namespace, so the class is
// named in full.
XE_COMPONENT(inputtest::CountingButton, "Tests.Input.CountingButton")

namespace inputtest {
namespace {

using gametest::GameHarness;
using Trevalo::Scripts::Managers::InputManager;

class InputLockTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so click counts and audio records do
    // not carry over from one test to the next.
    GameHarness h{"input_lock"};
    InputManager* im() { return InputManager::Instance(); }
    CountingButton* button(const std::string& name) {
        return h.Find("Canvas/" + name)->GetComponent<CountingButton>();
    }
    int id(const std::string& name) { return h.Find("Canvas/" + name)->GetInstanceID(); }
    // Counts over the whole record list, so the result is a running total: two taps in one test
    // give 2.
    size_t tapSounds() {
        size_t n = 0;
        for (auto& r : h.engine().audio().records())
            if (r.clip == "Audio/SE/se_tap" && r.oneShot) ++n;
        return n;
    }
    // canInput follows the lock list and the four flags, and the dispatcher object follows canInput.
    void ExpectInvariant() {
        InputManager* m = im();
        // Worked out from the raw fields and not from CanInput(), so the comparison below is a
        // real check. The room-move switch is left out because it does not close input.
        bool free = m->lockObjectIDs.empty() && !m->isLoadingScene && !m->isLoadingRoom &&
                    !m->isDestroyingRoom && !m->isAnimating;
        EXPECT_EQ(free, m->CanInput());
        EXPECT_EQ(free, h.Find("Managers/EventSystem")->activeSelf());
        EXPECT_EQ(free, h.engine().input().DispatcherActive());
    }
};

TEST_F(InputLockTest, GateFollowsLocksAndFlags) {
    EXPECT_FALSE(h.engine().input().multiTouchEnabled);
    struct Step {
        const char* what;
        std::function<void(InputManager&)> op;
        bool canInput;
    };
    // The steps build on each other, so their order matters. ID 1 is added twice and ID 2 once; a
    // single removal of 1 leaves only 2, removing 99 changes nothing, and removing 2 opens the
    // gate. A repeated lock is therefore held once. The flag steps overlap in the same way: with
    // scene loading and animating both on, clearing one still leaves input closed.
    const std::vector<Step> steps = {
        {"lock 1", [](InputManager& m) { m.AddLockID(1); }, false},
        {"lock 1 again", [](InputManager& m) { m.AddLockID(1); }, false},
        {"lock 2", [](InputManager& m) { m.AddLockID(2); }, false},
        {"unlock 1 (held once)", [](InputManager& m) { m.RemoveLockID(1); }, false},
        {"unlock 99 (never held)", [](InputManager& m) { m.RemoveLockID(99); }, false},
        {"unlock 2", [](InputManager& m) { m.RemoveLockID(2); }, true},
        {"unlock 2 again", [](InputManager& m) { m.RemoveLockID(2); }, true},
        {"loading scene", [](InputManager& m) { m.IsLoadingScene(true); }, false},
        {"animating too", [](InputManager& m) { m.IsAnimating(true); }, false},
        {"scene loaded", [](InputManager& m) { m.IsLoadingScene(false); }, false},
        {"animation done", [](InputManager& m) { m.IsAnimating(false); }, true},
        {"loading room", [](InputManager& m) { m.IsLoadingRoom(true); }, false},
        {"destroying room", [](InputManager& m) { m.IsDestroyingRoom(true); }, false},
        {"room loaded", [](InputManager& m) { m.IsLoadingRoom(false); }, false},
        {"room destroyed", [](InputManager& m) { m.IsDestroyingRoom(false); }, true},
        {"room moves off: input stays open", [](InputManager& m) { m.CanMoveRoom(false); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.op(*im());
        EXPECT_EQ(s.canInput, im()->CanInput());
        ExpectInvariant();
    }
    // The last step switched room moves off, yet the tap below still gets through, so the two
    // permissions are separate.
    EXPECT_FALSE(im()->CanMoveRoom());
    EXPECT_TRUE(h.Tap("Canvas/PlainButton"));
    EXPECT_EQ(1, button("PlainButton")->clicks);
}

TEST_F(InputLockTest, PunchBlocksTapsUntilItCompletes) {
    EXPECT_TRUE(h.Tap("Canvas/PunchButton"));
    EXPECT_EQ(1, button("PunchButton")->clicks);  // the click that took the lock still acts
    EXPECT_EQ(1u, tapSounds());
    // The lock is keyed by the instance ID of the button's game object, and the list holds exactly
    // that one entry.
    EXPECT_EQ(std::vector<int>{id("PunchButton")}, im()->lockObjectIDs);
    ExpectInvariant();
    std::string why = eng::Driver::DescribeLock();
    EXPECT_NE(std::string::npos, why.find("'Canvas/PunchButton'")) << why;

    EXPECT_FALSE(h.Tap("Canvas/PlainButton"));  // during the punch: delivered nowhere
    EXPECT_FALSE(h.Tap("Canvas/PunchButton"));
    EXPECT_EQ(0, button("PlainButton")->clicks);
    EXPECT_EQ(1, button("PunchButton")->clicks);

    // The wait must outlast the punch. The exact unit scale checked below shows that the animation
    // also put the button back to its size.
    h.driver().Wait(0.35);
    EXPECT_TRUE(im()->CanInput());
    ExpectInvariant();
    EXPECT_EQ(eng::Vec3(1, 1, 1), h.Find("Canvas/PunchButton")->transform()->localScale());
    EXPECT_TRUE(h.Tap("Canvas/PlainButton"));
    EXPECT_EQ(1, button("PlainButton")->clicks);
}

TEST_F(InputLockTest, SceneLoadFlagOutlastsThePunch) {
    EXPECT_TRUE(h.Tap("Canvas/PunchButton"));
    // Raised while the punch still holds its lock, so two separate reasons keep input closed.
    // After the wait the lock is gone and the flag alone must hold the gate.
    im()->IsLoadingScene(true);
    h.driver().Wait(0.5);
    EXPECT_TRUE(im()->lockObjectIDs.empty());
    EXPECT_FALSE(im()->CanInput());
    ExpectInvariant();
    EXPECT_NE(std::string::npos, eng::Driver::DescribeLock().find("isLoadingScene"));
    EXPECT_FALSE(h.Tap("Canvas/PlainButton"));
    im()->IsLoadingScene(false);
    EXPECT_TRUE(h.Tap("Canvas/PlainButton"));
    EXPECT_EQ(1, button("PlainButton")->clicks);
}

TEST_F(InputLockTest, DestroyingAButtonMidPunchReleasesItsLock) {
    EXPECT_TRUE(h.Tap("Canvas/PunchButton"));
    EXPECT_FALSE(im()->CanInput());
    eng::Destroy(h.Find("Canvas/PunchButton"));
    // Destruction is carried out by the frame, so the lock list is read after it.
    h.engine().Frame();
    EXPECT_TRUE(im()->lockObjectIDs.empty());
    ExpectInvariant();
    EXPECT_TRUE(h.Tap("Canvas/PlainButton"));
}

TEST_F(InputLockTest, NoAnimationButtonSoundsAndActsWithoutALock) {
    // Checks the list on every observed frame, because a lock taken and released during a tap
    // would not show in a check made afterwards.
    h.engine().AddFrameObserver([this] { EXPECT_TRUE(im()->lockObjectIDs.empty()); });
    EXPECT_TRUE(h.Tap("Canvas/PlainButton"));
    EXPECT_TRUE(h.Tap("Canvas/PlainButton"));
    EXPECT_EQ(2, button("PlainButton")->clicks);
    EXPECT_EQ(2u, tapSounds());
    EXPECT_EQ(eng::Vec3(1, 1, 1), h.Find("Canvas/PlainButton")->transform()->localScale());
}

TEST_F(InputLockTest, ASecondFingerIsIgnoredWhileTheFirstIsDown) {
    eng::Input& in = h.engine().input();
    eng::Vec2 plain = h.Point("Canvas/PlainButton"), punch = h.Point("Canvas/PunchButton");
    // All four events are handled in one frame. Finger 1 goes down and up entirely within finger
    // 0's press, so its click must be dropped while finger 0 still completes its own.
    in.Push({eng::PointerPhase::Down, plain, 0});
    in.Push({eng::PointerPhase::Down, punch, 1});
    in.Push({eng::PointerPhase::Up, punch, 1});
    in.Push({eng::PointerPhase::Up, plain, 0});
    h.engine().Frame();
    EXPECT_EQ(1, button("PlainButton")->clicks);
    EXPECT_EQ(0, button("PunchButton")->clicks);
    EXPECT_TRUE(im()->lockObjectIDs.empty());
}

// A scene that goes takes its lock holders with it (a clear sequence whose timers went, a view
// that never started): once it has gone, what they held is released and the next scene takes taps
// at once. What is held across the change stays: the lock of an object that lives on, and
// isLoadingScene, which the arriving scene clears.
TEST_F(InputLockTest, ASceneThatGoesReleasesWhatItsObjectsHeld) {
    InputManager* m = im();
    EXPECT_TRUE(h.Tap("Canvas/PunchButton"));                  // releases its own lock when destroyed
    m->AddLockID(h.Find("Canvas")->GetInstanceID());           // a holder that never will
    const int survivor = h.Find("Managers")->GetInstanceID();  // kept through scene loads
    m->AddLockID(survivor);
    m->IsAnimating(true);
    m->CanMoveRoom(false);
    m->IsLoadingRoom(true);
    m->IsDestroyingRoom(true);
    m->IsLoadingScene(true);
    eng::Log::ClearCapture();
    ASSERT_EQ("", h.driver().Execute("load-scene Main"));
    h.engine().Frame();  // the new scene's copy of the managers goes
    EXPECT_EQ(std::vector<int>{survivor}, m->lockObjectIDs);
    EXPECT_FALSE(m->isAnimating);
    EXPECT_FALSE(m->isLoadingRoom);
    EXPECT_FALSE(m->isDestroyingRoom);
    EXPECT_TRUE(m->canMoveRoom);
    EXPECT_TRUE(m->isLoadingScene);
    ExpectInvariant();
    EXPECT_EQ(1u, GameHarness::CountLogPrefix(
                      "InputManager: scene 'Main' went while its objects held the lock of #"));
    m->RemoveLockID(survivor);
    m->IsLoadingScene(false);
    h.engine().Frame();
    EXPECT_TRUE(h.Tap("Canvas/PlainButton"));

    // A switch that finds nothing held says nothing.
    eng::Log::ClearCapture();
    ASSERT_EQ("", h.driver().Execute("load-scene Main"));
    EXPECT_EQ(0u, GameHarness::CountLogPrefix("InputManager: scene"));
    EXPECT_TRUE(m->CanInput());
}

// The arriving scene's copy of the managers is a duplicate that goes at the end of its first frame;
// until then its dispatcher object must not open a gate the surviving manager holds closed.
TEST_F(InputLockTest, ADuplicateManagerOnItsWayOutLetsNoTapThrough) {
    InputManager* m = im();
    const int survivor = h.Find("Managers")->GetInstanceID();
    m->AddLockID(survivor);
    ASSERT_EQ("", h.driver().Execute("load-scene Main"));
    ASSERT_FALSE(m->CanInput());
    ASSERT_EQ(2u, h.engine().FindObjectsOfType<InputManager>().size()) << "the duplicate is still there";
    EXPECT_FALSE(h.engine().input().DispatcherActive());
    const eng::Vec2 p = h.Point("Canvas/PlainButton");
    h.engine().input().Push({eng::PointerPhase::Down, p});
    h.engine().input().Push({eng::PointerPhase::Up, p});
    h.engine().Frame();
    EXPECT_EQ(2, h.engine().input().lastReport().dropped);
    EXPECT_EQ(0, h.engine().input().lastReport().delivered);
    m->RemoveLockID(survivor);
    h.engine().Frame();
    EXPECT_TRUE(h.Tap("Canvas/PlainButton"));
    EXPECT_EQ(1, button("PlainButton")->clicks);
}

}  // namespace
}  // namespace inputtest
