// Scene loading and switching, surviving objects, templates, and the lookups over loaded scenes.
#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "unit/engine/TestEngine.h"
#include "unit/engine/core/Recorder.h"

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

// Every test starts on a fresh engine with scene "First" loaded outside any frame, so its objects
// are awake but not yet started, and the journal begins with the lines of that load.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorder actions are global and outlive a test, so they are cleared before the load
        // runs any hook.
        ClearRecorders();
        // "Broken" is listed so that loading it fails on its content; "Title" is left out so that
        // loading it fails on the list.
        e->SetSceneList({"First", "Second", "Broken"});
        e->LoadSceneNow("First");
    }
    // Actions capture test locals by reference. They go before the engine member is destroyed, so
    // no hook run by that destruction can call into a dead test body.
    void TearDown() override { ClearRecorders(); }
    // Null means either no object at the path or an object without a recorder; callers that
    // dereference the result rely on the fixture scenes having one there.
    Recorder* RecorderAt(const std::string& path) {
        GameObject* go = e->FindByPath(path);
        return go ? go->GetComponent<Recorder>() : nullptr;
    }
    TestEngine e;
};

TEST_F(SceneTest, LoadingWakesTheActiveObjectsAndStartsThemInTheFirstFrame) {
    // Each object gets Awake and OnEnable as a pair before the next object wakes.
    EXPECT_EQ(Journal(), (Lines{"Awake Manager", "OnEnable Manager", "Awake Keeper", "OnEnable Keeper",
                                "Awake Door", "OnEnable Door"}));
    e->Frame();
    EXPECT_EQ(JournalOf("Start"), (Lines{"Start Manager", "Start Keeper", "Start Door"}));
    EXPECT_EQ(e->currentScene()->name(), "First");
}

TEST_F(SceneTest, SwitchingReplacesTheSceneButKeepsSurvivingObjects) {
    Recorder* keeper = RecorderAt("Keeper");
    e->DontDestroyOnLoad(keeper->gameObject());
    Ref<Component> keeperRef(keeper), managerRef(RecorderAt("Manager"));
    e->Frame();
    Journal().clear();

    // Manager updates first, so the updates of Keeper and Door after its request show that the
    // switch is deferred.
    Actions()["Manager"].update = [&] { e->LoadSceneAsync("Second"); };
    e->Frame();
    // The switch waits for the end of the frame: everything updated first.
    EXPECT_EQ(JournalOf("Update"), (Lines{"Update Manager", "Update Keeper", "Update Door"}));
    EXPECT_EQ(JournalOf("OnDestroy"), (Lines{"OnDestroy Manager", "OnDestroy Door"}));  // Hidden never woke
    EXPECT_EQ(e->currentScene()->name(), "Second");
    EXPECT_FALSE(managerRef);
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(keeper->gameObject()->scene(), e->dontDestroyScene());
    // Arrival woke during the switch, after this frame's starts, so its Start falls in the next
    // frame.
    EXPECT_TRUE(JournalOf("Start").empty());
    e->Frame();
    EXPECT_EQ(JournalOf("Start"), (Lines{"Start Arrival"}));
    // The journal was not cleared between the two frames: three updates come from the old scene's
    // last frame, then two from the new one, with the survivor ahead of Arrival.
    EXPECT_EQ(JournalOf("Update"),
              (Lines{"Update Manager", "Update Keeper", "Update Door", "Update Keeper", "Update Arrival"}));
}

TEST_F(SceneTest, LoadingAtOnceFromInsideAFrameWaitsForItsSafePoint) {
    Recorder* door = RecorderAt("Room/Door");
    Actions()["Door"].update = [&] {
        // Inside a frame even the immediate load only leaves a request; destroying Door here would
        // pull the object out from under its own running hook.
        e->LoadSceneNow("Second");
        // The code that asked is still running on a live object.
        EXPECT_EQ(door->gameObject()->name(), "Door");
        EXPECT_TRUE(e->IsSceneSwitchPending());
    };
    e->Frame();
    EXPECT_EQ(e->currentScene()->name(), "Second");
    // A hook of a switch asking for another scene at once waits for the next frame's safe point.
    Actions().erase("Door");
    // Loading "First" destroys Arrival, whose hook asks for "Second" in the middle of that switch.
    // The running switch finishes first and the request stays pending.
    Actions()["Arrival"].onDestroy = [&] { e->LoadSceneNow("Second"); };
    e->LoadSceneNow("First");
    EXPECT_EQ(e->currentScene()->name(), "First");
    EXPECT_TRUE(e->IsSceneSwitchPending());
    // Door's action was erased, so the reloaded Door asks for nothing and only the request from
    // onDestroy can cause this switch.
    e->Frame();
    EXPECT_EQ(e->currentScene()->name(), "Second");
}

// The unload hooks come between the old scene's last destroy step and the new scene's first
// creation step, and the load hooks after the new scene has woken.
TEST_F(SceneTest, UnloadHooksRunBetweenTheOldScenesDestroyStepsAndTheNewScenesWaking) {
    // This frame uses up the Start lines. The next one then writes exactly three Update lines
    // before the switch, which is the count skipped below.
    e->Frame();
    Journal().clear();
    e->AddSceneUnloadObserver([](const std::string& old) { Journal().push_back("unloaded " + old); });
    e->AddSceneLoadObserver([](Scene& s) { Journal().push_back("loaded " + s.name()); });
    e->LoadScene("Second");
    e->Frame();
    Lines switched(Journal().begin() + 3, Journal().end());  // after the frame's updates
    EXPECT_EQ(switched, (Lines{"OnDisable Manager", "OnDestroy Manager", "OnDisable Keeper",
                               "OnDestroy Keeper", "OnDisable Door", "OnDestroy Door", "unloaded First",
                               "Awake Arrival", "OnEnable Arrival", "loaded Second"}));
}

TEST_F(SceneTest, ObjectsMadeWhileTheSceneUnloadsGetTheirDestroyStepsToo) {
    // The new object joins a scene that is already being emptied; it must be destroyed with it,
    // last in order, and not leak into "Second".
    Actions()["Manager"].onDestroy = [&] { AddRecorded(*e, "Straggler"); };
    e->LoadScene("Second");
    e->Frame();
    EXPECT_EQ(JournalOf("OnDestroy").back(), "OnDestroy Straggler");
    EXPECT_EQ(e->FindByPath("Straggler"), nullptr);
    EXPECT_NE(e->FindByPath("Arrival"), nullptr);
}

TEST_F(SceneTest, BrokenUnlistedOrMissingScenesStopWithAContentErrorAndKeepTheOldScene) {
    try {
        e->LoadSceneNow("Broken");
        FAIL() << "no error";
    } catch (const ContentError& err) {
        EXPECT_STREQ(
            err.what(),
            "Scenes/Broken.json: object 'Arrival': component 'Test.Core.Recorder': field 'id': expected a "
            "string, got an integer");
    }
    EXPECT_THROW(e->LoadSceneNow("Title"), ContentError);  // not in the list
    // With an empty list the name is no longer refused for being unlisted, so the load gets as far
    // as reading the file and fails there.
    e->SetSceneList({});
    try {
        e->LoadSceneNow("Nowhere");
        FAIL() << "no error";
    } catch (const ContentError& err) {
        EXPECT_NE(std::string(err.what()).find("Scenes/Nowhere.json: cannot read"), std::string::npos)
            << err.what();
    }
    // All three failed loads left the old scene and its objects in place.
    EXPECT_EQ(e->currentScene()->name(), "First");
    EXPECT_NE(e->FindByPath("Manager"), nullptr);
}

TEST_F(SceneTest, FindObjectOfTypeSeesActiveEnabledComponentsOfEveryLoadedScene) {
    e->DontDestroyOnLoad(e->FindByPath("Keeper"));
    e->LoadSceneNow("Second");
    auto all = e->FindObjectsOfType<Recorder>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->id, "Arrival");  // the current scene first
    EXPECT_EQ(all[1]->id, "Keeper");
    // A disabled component on an active object and, below, an enabled one on an inactive object
    // are both passed over.
    RecorderAt("Arrival")->SetEnabled(false);
    EXPECT_EQ(e->FindObjectOfType<Recorder>()->id, "Keeper");
    e->FindByPath("Keeper")->SetActive(false);
    EXPECT_EQ(e->FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(SceneTest, FindByTagSeesActiveObjectsOnly) {
    EXPECT_EQ(e->FindWithTag("GameController"), e->FindByPath("Manager"));
    auto exits = e->FindGameObjectsWithTag("Exit");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0]->Path(), "Room/Door");
    EXPECT_EQ(e->FindWithTag("Nothing"), nullptr);
}

TEST_F(SceneTest, FindByPathPrefersTheExactPathThenAUniqueEnding) {
    struct Case {
        std::string path;
        std::string found;  // "" for none
        bool ambiguous;
    };
    // "oom/Door" is a textual ending of "Room/Door" but starts inside a name, so it finds nothing.
    // An ambiguous "Door" still returns the first match along with the flag.
    const Case cases[] = {
        {"Room/Door", "Room/Door", false}, {"Other/Door", "Other/Door", false},
        {"Door", "Room/Door", true},                                 // two objects end with "Door"
        {"Hidden", "Room/Hidden", false},                            // inactive objects count
        {"Room", "Room", false},           {"oom/Door", "", false},  // whole names only
        {"Room/Nope", "", false},          {"", "", false},
    };
    for (auto& c : cases) {
        // Starts as the opposite of the expected flag, so the lookup must write it in both cases.
        bool amb = !c.ambiguous;
        GameObject* g = e->FindByPath(c.path, &amb);
        EXPECT_EQ(g ? g->Path() : "", c.found) << c.path;
        EXPECT_EQ(amb, c.ambiguous) << c.path;
    }
    // No frame runs before the lookups, yet "Door" now has a single match and is no longer
    // ambiguous.
    Destroy(e->FindByPath("Other"));  // pending destruction: gone for lookups at once
    bool amb = true;
    EXPECT_EQ(e->FindByPath("Door", &amb)->Path(), "Room/Door");
    EXPECT_FALSE(amb);
    EXPECT_EQ(e->FindByPath("Other/Door"), nullptr);
}

TEST_F(SceneTest, WalkingObjectsToleratesObjectsCreatedMeanwhile) {
    size_t before = e->ObjectCount();
    int made = 0;
    e->ForEachObject([&](GameObject* g) {
        // The cap ends the test even if the walk also visits the objects being created.
        if (made < 20) {
            ++made;
            e->CreateObject("Root" + std::to_string(made));
            e->CreateObject("Child" + std::to_string(made), g);
        }
    });
    // 20 callbacks make two objects each, one at top level and one under the visited object; fewer
    // callbacks would fall short of 40.
    EXPECT_EQ(e->ObjectCount(), before + 40);
}

TEST_F(SceneTest, InstantiateKeepsTheTemplatesLocalLayoutAndWakesAtOnce) {
    TemplateRef panel = e->assets().LoadTemplate("Templates/Panel");
    GameObject* parent = e->CreateObject("Holder");
    parent->transform()->SetLocalPosition({100, 0, 0});
    // Starts the fixture's own recorders now, so that only the template copies' lines are counted
    // below.
    e->Frame();
    Journal().clear();

    GameObject* a = e->Instantiate(panel, parent);
    GameObject* b = e->Instantiate(panel);
    EXPECT_EQ(Journal(), (Lines{"Awake Panel", "OnEnable Panel", "Awake Button", "OnEnable Button",
                                "Awake Panel", "OnEnable Panel", "Awake Button", "OnEnable Button"}));
    EXPECT_EQ(a->Path(), "Holder/Panel");
    EXPECT_EQ(b->Path(), "Panel");
    EXPECT_EQ(a->transform()->localPosition(), (Vec3{5, 6, 0}));
    EXPECT_EQ(a->transform()->position(), (Vec3{105, 6, 0}));
    // Offsets add up through the parents: x is 100 + 5 + 2 and y is 0 + 6 + 4, the button's own
    // offset being (2, 4).
    EXPECT_EQ(a->GetChild(0)->transform()->position(), (Vec3{107, 10, 0}));
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    e->Frame();
    // Two copies with two recorders each.
    EXPECT_EQ(JournalOf("Start").size(), 4u);

    EXPECT_EQ(e->Instantiate(e->assets().LoadTemplate("Templates/Unnamed"))->name(), "Unnamed");
    // An empty template reference gives null, not a content error.
    EXPECT_EQ(e->Instantiate(TemplateRef{}), nullptr);
    try {
        e->Instantiate(e->assets().LoadTemplate("Templates/Broken"));
        FAIL() << "no error";
    } catch (const ContentError& err) {
        EXPECT_STREQ(err.what(),
                     "Templates/Broken.json: object 'Broken/Inner': component 'NoSuchComponent': unknown "
                     "component type");
    }
}

}  // namespace
}  // namespace eng::test
