/*
 * Runs the "singletons" fixture to check two singleton bases, one whose copy outlives scene loads
 * and one whose copy belongs to its scene. The test components register themselves in Awake and
 * keep the result, which the tests read back after switching scenes with LoadSceneNow. Loading
 * wakes the new objects at once, while a duplicate's destruction is only pending until the next
 * Frame, so the checks on both sides of that call differ.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Tools/SingletonMonoBehaviour.h"
#include "Scripts/Tools/SingletonSerializedMonoBehaviour.h"
#include "engine/core/Scene.h"
#include "unit/game/Support/GameHarness.h"

namespace singletontest {

using Trevalo::Scripts::Tools::SingletonMonoBehaviour;
using Trevalo::Scripts::Tools::SingletonSerializedMonoBehaviour;

// A service that survives scene loads.
class Survivor : public SingletonMonoBehaviour<Survivor> {
public:
    int counter = 0;
    // True for the copy that became the instance, false for a later duplicate.
    bool registered = false;
    void Awake() override { registered = CreateDontDestroyOnLoad(); }
};

// A service that lives with its scene.
class SceneBound : public SingletonSerializedMonoBehaviour<SceneBound> {
public:
    std::string label;
    bool registered = false;
    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        // Lets the scene data fill the label, which tells the copies apart: "first" in one scene,
        // "second" in the next.
        f("label", &C::label);
    }
    void Awake() override { registered = SetSingleton(); }
};

// Reads SceneBound::Instance() before the scene's copy has registered itself.
class EarlyReader : public eng::Component {
public:
    std::string seen;
    void Awake() override {
        // Stays empty if no copy is found. The label can be read this early because it comes from
        // scene data, not from Awake.
        if (SceneBound* s = SceneBound::Instance()) seen = s->label;
    }
};

// Neither type has a copy in the scene "Empty". Both are needed because the bases log a failed
// lookup at different levels, Warning and Error.
class Absent : public SingletonMonoBehaviour<Absent> {};
class AbsentSerialized : public SingletonSerializedMonoBehaviour<AbsentSerialized> {};

}  // namespace singletontest

// The names given here are the ones the failed lookups print, so the log texts expected below must
// match them.
XE_COMPONENT(singletontest::Survivor, "Tests.Singletons.Survivor")
XE_COMPONENT(singletontest::SceneBound, "Tests.Singletons.SceneBound")
XE_COMPONENT(singletontest::EarlyReader, "Tests.Singletons.EarlyReader")
XE_COMPONENT(singletontest::Absent, "Tests.Singletons.Absent")
XE_COMPONENT(singletontest::AbsentSerialized, "Tests.Singletons.AbsentSerialized")

namespace singletontest {
namespace {

using gametest::GameHarness;

TEST(SingletonTest, NoCopyLogsTheTypeNameOnEveryRead) {
    GameHarness h("singletons");
    h.engine().LoadSceneNow("Empty");
    eng::Log::ClearCapture();
    EXPECT_EQ(nullptr, Absent::Instance());
    EXPECT_EQ(nullptr, Absent::Instance());
    EXPECT_EQ(nullptr, AbsentSerialized::Instance());
    EXPECT_EQ(2u, GameHarness::CountLog("Tests.Singletons.Absent をアタッチしているGameObjectはありません",
                                        eng::LogLevel::Warning));
    EXPECT_EQ(1u, GameHarness::CountLog(
                      "Tests.Singletons.AbsentSerialized をアタッチしているGameObjectはありません",
                      eng::LogLevel::Error));
    EXPECT_EQ(nullptr, Absent::ExistingInstance());
    // Two warnings and one error make three lines, so ExistingInstance added none.
    EXPECT_EQ(3u, GameHarness::CapturedLines());  // the quiet lookup logs nothing
}

TEST(SingletonTest, SurvivorKeepsItsFirstCopyAndDuplicatesDestroyTheirWholeObject) {
    GameHarness h("singletons");
    Survivor* first = Survivor::Instance();
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(first->registered);
    EXPECT_EQ(1u, GameHarness::CountLog("DontDestroyOnLoad: Survivor"));
    first->counter = 5;

    h.engine().LoadSceneNow("Second");
    eng::GameObject* copy = nullptr;
    // The duplicate is picked out by name among the new scene's own roots.
    for (auto& root : h.engine().currentScene()->roots())
        if (root->name() == "SurvivorCopy") copy = root.get();
    ASSERT_NE(nullptr, copy);
    EXPECT_FALSE(copy->GetComponent<Survivor>()->registered);
    EXPECT_TRUE(copy->IsDestroyPending());
    // These references turn false once their objects are destroyed, whereas the raw `copy` must
    // not be used after the next Frame.
    eng::Ref<eng::GameObject> copyRef(copy), childRef(copy->GetChild(0));
    h.engine().Frame();
    EXPECT_FALSE(copyRef);  // the whole object went, its other components and children with it
    EXPECT_FALSE(childRef);
    EXPECT_EQ(first, Survivor::Instance());
    EXPECT_EQ(5, Survivor::Instance()->counter);

    h.engine().LoadSceneNow("First");  // another copy in a later load of the first scene
    h.engine().Frame();
    EXPECT_EQ(first, Survivor::Instance());
    // One line after three scenes: duplicates never log a registration.
    EXPECT_EQ(1u, GameHarness::CountLogPrefix("DontDestroyOnLoad: "));
}

TEST(SingletonTest, SceneBoundCopyIsFoundAgainInTheNextScene) {
    GameHarness h("singletons");
    ASSERT_NE(nullptr, SceneBound::Instance());
    EXPECT_EQ("first", SceneBound::Instance()->label);

    h.engine().LoadSceneNow("Second");
    // The reader woke first and found the new copy; that copy's own registration then kept it.
    EXPECT_EQ("second", h.Find("Reader")->GetComponent<EarlyReader>()->seen);
    SceneBound* second = SceneBound::Instance();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ("second", second->label);
    EXPECT_TRUE(second->registered);
    // A frame carries out pending destruction, so this shows that the second copy was not marked
    // as a duplicate.
    h.engine().Frame();
    EXPECT_EQ(second, SceneBound::Instance());
    // The harness cleared the capture before launch, so this covers every lookup of the run, the
    // reader's early one included.
    EXPECT_EQ(0u, GameHarness::CountLogPrefix("Tests.Singletons.SceneBound をアタッチ"));
}

}  // namespace
}  // namespace singletontest
