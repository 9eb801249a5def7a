// Hooks, activation, deferred destruction and weak references of scene objects.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/rx/Disposable.h"
#include "unit/engine/TestEngine.h"
#include "unit/engine/core/Recorder.h"

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

// Gives each test its own engine and an empty journal. The journal and the actions are shared by
// the whole process, so lines or actions of one test would otherwise show up in the next.
class ObjectLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { ClearRecorders(); }
    // Actions capture locals of the test body by reference, and those are gone by now. They are
    // dropped while the engine member still exists, so no later hook can run one.
    void TearDown() override { ClearRecorders(); }
    TestEngine e;
};

TEST_F(ObjectLifecycleTest, CreationWakesAtOnceAndStartsBeforeTheFirstUpdate) {
    AddRecorded(*e, "A");
    EXPECT_EQ(Journal(), (Lines{"Awake A", "OnEnable A"}));
    // The first frame gives Start and then Update; the second gives Update alone, as Start runs
    // once.
    e->Frame();
    e->Frame();
    EXPECT_EQ(Journal(), (Lines{"Awake A", "OnEnable A", "Start A", "Update A", "Update A"}));
}

TEST_F(ObjectLifecycleTest, ObjectCreatedDuringUpdateStartsInTheNextFrameBeforeItsUpdate) {
    Actions()["A"].update = [&] {
        // The recorder writes its line before it runs the action, so the count is 1 during the
        // first update and 2 during the second. That makes B exactly once.
        if (JournalOf("Update").size() == 1) AddRecorded(*e, "B");
    };
    AddRecorded(*e, "A");
    e->Frame();
    e->Frame();
    // In the second frame "Start B" comes before "Update A": starts form a phase of their own
    // ahead of the updates.
    EXPECT_EQ(Journal(), (Lines{"Awake A", "OnEnable A", "Start A", "Update A", "Awake B", "OnEnable B",
                                "Start B", "Update A", "Update B"}));
}

TEST_F(ObjectLifecycleTest, ObjectCreatedByAStartStepStartsInTheSameStartPhase) {
    // Unlike an object made in an update, B arrives while starts are still being worked through,
    // so it starts and updates in this same frame.
    Actions()["A"].start = [&] { AddRecorded(*e, "B"); };
    AddRecorded(*e, "A");
    e->Frame();
    EXPECT_EQ(JournalOf("Start"), (Lines{"Start A", "Start B"}));
    EXPECT_EQ(JournalOf("Update"), (Lines{"Update A", "Update B"}));
}

TEST_F(ObjectLifecycleTest, DisabledComponentWakesButStartsOnlyWhenFirstEnabled) {
    GameObject* go = e->CreateObject("G");
    auto r = std::make_unique<Recorder>();
    r->id = "D";
    // Switched off before it is added, so that AddComponent wakes it without an OnEnable.
    r->SetEnabled(false);
    // Ownership moves to the object here; the returned pointer is what the test keeps to reach the
    // component.
    Recorder* rec = static_cast<Recorder*>(go->AddComponent(std::move(r)));
    e->Frame();
    EXPECT_EQ(Journal(), (Lines{"Awake D"}));
    rec->SetEnabled(true);
    e->Frame();
    // Off and on again between two frames: both hooks run at once, but the Start of the earlier
    // frame is not repeated.
    rec->SetEnabled(false);
    rec->SetEnabled(true);
    e->Frame();
    EXPECT_EQ(Journal(), (Lines{"Awake D", "OnEnable D", "Start D", "Update D", "OnDisable D", "OnEnable D",
                                "Update D"}));
}

TEST_F(ObjectLifecycleTest, DeactivatingASubtreeDisablesEveryActiveComponentInIt) {
    Recorder* root = AddRecorded(*e, "Root");
    Recorder* child = AddRecorded(*e, "Child", root->gameObject());
    GameObject* offObject = e->CreateObject("Off", child->gameObject());
    // Has to come before the recorder is added, or "Off" would wake at once and the last check
    // would find no Awake.
    offObject->SetActive(false);
    AddRecorded(*e, "Off", offObject);
    e->Frame();
    Journal().clear();

    // The hooks run inside the call, parent before child. "Off" gets none, as it was not active to
    // begin with.
    root->gameObject()->SetActive(false);
    EXPECT_EQ(Journal(), (Lines{"OnDisable Root", "OnDisable Child"}));
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    e->Frame();
    EXPECT_TRUE(JournalOf("Update").empty());

    Journal().clear();
    // Each object keeps its own switch: the child comes back with the root, while "Off" stays off
    // because its own switch is still off.
    root->gameObject()->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"OnEnable Root", "OnEnable Child"}));
    // Turning the inner object on wakes it for the first time.
    Journal().clear();
    offObject->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"Awake Off", "OnEnable Off"}));
}

TEST_F(ObjectLifecycleTest, AHookThatFlipsActivityBackLeavesEveryComponentConsistent) {
    GameObject* go = e->CreateObject("G");
    auto a = std::make_unique<Recorder>();
    a->id = "A";
    auto b = std::make_unique<Recorder>();
    b->id = "B";
    go->AddComponent(std::move(a));
    Recorder* rb = static_cast<Recorder*>(go->AddComponent(std::move(b)));
    // A's OnDisable turns the object straight back on; B was never disabled, so it must not be
    // disabled afterwards either.
    bool once = true;
    Actions()["A"].onDisable = [&] {
        // exchange returns the old value and stores false, so the object is turned back on the
        // first time only and a later OnDisable does not repeat it.
        if (std::exchange(once, false)) go->SetActive(true);
    };
    Journal().clear();
    go->SetActive(false);
    // The inner call turns A on again before the outer one gets to B. The outer call must notice
    // that the object is active again and leave B alone.
    EXPECT_EQ(Journal(), (Lines{"OnDisable A", "OnEnable A"}));
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_TRUE(rb->isActiveAndEnabled());
    // A's OnEnable turning it off: B, not yet enabled, stays off and gets no OnDisable.
    Actions()["A"].onDisable = nullptr;
    // Only prepares the second half: with the action removed, this turns both components off, and
    // the journal is cleared after it.
    go->SetActive(false);
    Journal().clear();
    Actions()["A"].onEnable = [&] { go->SetActive(false); };
    go->SetActive(true);
    // The mirror case: A's hook turns the object off before B's turn, so B must appear in neither
    // direction.
    EXPECT_EQ(Journal(), (Lines{"OnEnable A", "OnDisable A"}));
}

TEST_F(ObjectLifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
    Recorder* parent = AddRecorded(*e, "P");
    Recorder* child = AddRecorded(*e, "C", parent->gameObject());
    // Weak references: they do not keep an object alive and test false once it is destroyed, so
    // they can be asked after the frame, when the raw pointers no longer may be used.
    Ref<GameObject> parentRef(parent->gameObject());
    Ref<Component> childRef(child);
    Actions()["P"].update = [&] {
        // Marks the object and its children as pending at once; the destroy steps and the removal
        // follow at the end of the frame.
        Destroy(parent->gameObject());
        // Still here for the rest of the frame.
        EXPECT_TRUE(parentRef);
        EXPECT_TRUE(parent->gameObject()->IsDestroyPending());
        EXPECT_TRUE(child->gameObject()->IsDestroyPending());
    };
    e->Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(JournalOf("OnDestroy"), (Lines{"OnDestroy P", "OnDestroy C"}));
    // Every component is switched off before any destroy step.
    auto& j = Journal();
    // Gives the index of a line in the journal, or the journal's size if the line is missing. The
    // check above has already shown that "OnDestroy P" is there.
    auto pos = [&](const std::string& l) { return std::find(j.begin(), j.end(), l) - j.begin(); };
    EXPECT_LT(pos("OnDisable C"), pos("OnDestroy P"));
    EXPECT_EQ(e->ObjectCount(), 0u);
}

TEST_F(ObjectLifecycleTest, NeverAwokenComponentsGetNoDestroyStep) {
    GameObject* hidden = e->CreateObject("Hidden");
    // Turned off before the component is added, so the recorder has no Awake. With no Awake there
    // is nothing to undo, and neither OnDisable nor OnDestroy is run.
    hidden->SetActive(false);
    auto r = std::make_unique<Recorder>();
    r->id = "H";
    hidden->AddComponent(std::move(r));
    Destroy(hidden);
    e->Frame();
    EXPECT_TRUE(Journal().empty());
}

TEST_F(ObjectLifecycleTest, DestroyStepsThatCreateAndDestroyObjectsAreSafe) {
    Recorder* a = AddRecorded(*e, "A");
    Recorder* other = AddRecorded(*e, "Other");
    Ref<GameObject> otherRef(other->gameObject());
    Ref<GameObject> spawnedInside, spawnedOutside;
    // Changes the set of objects while the engine is in the middle of destroying: one object made
    // under the dying one, one made outside it, a further Destroy, and a repeated one.
    Actions()["A"].onDestroy = [&] {
        // Under the dying object: goes with it, with its own destroy step.
        spawnedInside = AddRecorded(*e, "Inside", a->gameObject())->gameObject();
        spawnedOutside = AddRecorded(*e, "Outside")->gameObject();
        Destroy(other->gameObject());
        Destroy(a->gameObject());  // again: ignored
    };
    Destroy(a->gameObject());
    e->Frame();
    EXPECT_FALSE(spawnedInside);
    EXPECT_TRUE(spawnedOutside);
    EXPECT_FALSE(otherRef);
    // "Other" was asked for during the destroy step and still goes in the same frame, after A's
    // subtree. A appears once despite the second request.
    EXPECT_EQ(JournalOf("OnDestroy"), (Lines{"OnDestroy A", "OnDestroy Inside", "OnDestroy Other"}));
}

TEST_F(ObjectLifecycleTest, DestroyingAComponentKeepsItsObject) {
    Recorder* r = AddRecorded(*e, "R");
    GameObject* go = r->gameObject();
    Ref<Component> ref(r);
    Destroy(r);
    // A second request for the same component has no effect: a single OnDestroy is expected below.
    Destroy(r);
    e->Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->components().size(), 1u);  // the transform
    EXPECT_EQ(JournalOf("OnDestroy"), (Lines{"OnDestroy R"}));
}

TEST_F(ObjectLifecycleTest, InstanceIdsAreUniqueAndNeverReused) {
    GameObject* a = e->CreateObject("A");
    int first = a->GetInstanceID();
    Destroy(a);
    e->Frame();
    GameObject* b = e->CreateObject("B");
    // The id of a stays used up although a is gone, so an old id can't come to mean a new object.
    EXPECT_NE(b->GetInstanceID(), first);
    // Objects and components draw their ids from one range, so the transform's id differs from
    // that of its object.
    EXPECT_NE(b->GetInstanceID(), b->transform()->GetInstanceID());
    EXPECT_FALSE(Object::IsAlive(first));
    EXPECT_EQ(Object::FindById(b->GetInstanceID()), b);
}

TEST_F(ObjectLifecycleTest, OwnedDisposablesEndRightAfterTheDestroyStep) {
    Recorder* r = AddRecorded(*e, "R");
    // Ties the disposable to the life of r: it ends when r is destroyed, with no call from the
    // test.
    AddTo(std::make_shared<Disposable>([] { Journal().push_back("Disposed"); }), r);
    Destroy(r->gameObject());
    e->Frame();
    EXPECT_EQ(Journal().back(), "Disposed");
    EXPECT_EQ(Journal()[Journal().size() - 2], "OnDestroy R");
    // Bound after its destruction: ends at once.
    int late = 0;
    Recorder* s = AddRecorded(*e, "S");
    // The binding is made inside the OnDestroy of s itself. The counter shows that the disposable
    // ends exactly once, neither lost nor ended twice.
    Actions()["S"].onDestroy = [&] { AddTo(std::make_shared<Disposable>([&] { ++late; }), s); };
    Destroy(s);
    e->Frame();
    EXPECT_EQ(late, 1);
}

TEST_F(ObjectLifecycleTest, EngineTeardownDropsObjectsWithoutHooksOrDisposal) {
    Recorder* r = AddRecorded(*e, "R");
    bool disposed = false;
    AddTo(std::make_shared<Disposable>([&] { disposed = true; }), r);
    e->Frame();
    Journal().clear();
    // Takes the engine down while r is still alive and bound. The objects are just dropped, so
    // code that must run at the end can't rely on OnDestroy or on a bound disposable here.
    e.Reset();
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(disposed);
    EXPECT_EQ(Engine::Current(), nullptr);
}

TEST_F(ObjectLifecycleTest, PauseAndQuitReachEveryAwokenComponent) {
    AddRecorded(*e, "A");
    GameObject* hidden = e->CreateObject("Hidden");
    hidden->SetActive(false);
    // Sits under an inactive object and so has not woken; it gets none of the three notices below.
    AddRecorded(*e, "Sleeper", hidden);
    e->NotifyPause(true);
    e->NotifyPause(false);
    e->NotifyQuit();
    EXPECT_EQ(JournalOf("Pause"), (Lines{"Pause A"}));
    EXPECT_EQ(JournalOf("Resume"), (Lines{"Resume A"}));
    EXPECT_EQ(JournalOf("Quit"), (Lines{"Quit A"}));
}

TEST_F(ObjectLifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    Recorder* r = AddRecorded(*e, "R");
    GameObject* shelf = e->CreateObject("Shelf");
    shelf->SetActive(false);
    Journal().clear();
    // R's own switch stays on, but its new parent is inactive, so R is no longer active in the
    // hierarchy and is disabled inside the call.
    r->gameObject()->SetParent(shelf);
    EXPECT_EQ(Journal(), (Lines{"OnDisable R"}));
    EXPECT_EQ(r->gameObject()->Path(), "Shelf/R");
    // The shelf is R's parent by now, so this would close a loop. The call throws instead.
    EXPECT_THROW(shelf->SetParent(r->gameObject()), std::invalid_argument);
    // The shelf has one child, at index 0, so index 1 is just past the end.
    EXPECT_THROW(shelf->GetChild(1), std::out_of_range);
}

}  // namespace
}  // namespace eng::test
