/*
 * Plays through the changes between the title, main game and clear scenes, and checks when the
 * loading canvas goes, when the scene-loading flag falls and what has been saved by then. The
 * helpers tap a button or load a scene, then poll the engine until the scene name, the canvas and
 * the input gate reach the expected state. Progress is followed in two places, the live state
 * table and the saved one, which differ until a save happens.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Managers/InputManager.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/UI/Loading/LoadingPanel.h"
#include "Scripts/UI/MainGame/Menu/TitleButton.h"
#include "Scripts/UI/Title/StartGameButton.h"
#include "engine/audio/AudioSystem.h"
#include "engine/save/SaveStore.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::Managers::SceneManagers {
namespace {

using gametest::GameHarness;
using State::StateName;

// The title, main game and clear scenes of tests/fixtures/flow, with a 0.3 s loading canvas.
class SceneFlowTest : public ::testing::Test {
protected:
    // One frame runs before the test body, so the first scene has been through an update when a
    // test taps it.
    SceneFlowTest() : h("flow") { h.engine().Frame(); }

    // Looked up on every call and not kept, because the tests move between scenes.
    InputManager* input() { return InputManager::ExistingInstance(); }
    std::string scene() { return h.engine().currentScene()->name(); }
    // Null once the canvas is gone, which the tests use as the sign that a transition has ended.
    eng::GameObject* canvas() { return h.engine().FindWithTag("LoadingPanel"); }
    bool WaitFor(double seconds, const std::function<bool()>& done) { return h.driver().WaitUntil(seconds, done); }
    // Runs until the scene is `name` and its loading canvas is gone.
    void Arrive(const std::string& name, bool inputFreed = true) {
        // The scene is awaited before the canvas, since the canvas is still there when the new
        // scene arrives. Each wait has its own limit of 3 seconds, and a failed assertion leaves
        // this helper, not the calling test.
        ASSERT_TRUE(WaitFor(3, [&] { return scene() == name; })) << "still in " << scene();
        ASSERT_TRUE(WaitFor(3, [&] { return canvas() == nullptr; })) << "the loading canvas stayed";
        // The how-to screen's entrance holds input a little longer.
        if (inputFreed) ASSERT_TRUE(WaitFor(3, [&] { return input()->CanInput(); })) << input()->DescribeLock();
    }
    void StartGame() {
        ASSERT_TRUE(h.Tap("Title/StartButton"));
        Arrive("MainGame");
    }
    // A scene loaded directly, without a loading canvas.
    void Open(const std::string& name) {
        // The load is followed by 0.1 s of engine time so that the scene is in place when its name
        // is compared.
        h.engine().LoadScene(name);
        h.engine().Advance(0.1);
        ASSERT_EQ(name, scene());
    }
    // Returns -1 both when no table is saved and when the entry is missing, so neither can be
    // mistaken for a saved 0.
    int32_t SavedState(StateName s) {
        auto saved = h.engine().save().LoadIntDict("AllStates");
        if (!saved) return -1;
        for (auto& [k, v] : *saved)
            if (k == static_cast<int32_t>(s)) return v;
        return -1;
    }
    GameHarness h;
};

TEST_F(SceneFlowTest, StartingTheGameHoldsIsLoadingSceneUntilTheMainGameCanvasIsGone) {
    ASSERT_TRUE(h.Tap("Title/StartButton"));
    // The click itself raises the flag, before the scene has changed.
    EXPECT_TRUE(input()->IsLoadingScene());
    EXPECT_FALSE(input()->CanInput());
    ASSERT_NE(nullptr, canvas());
    ASSERT_TRUE(WaitFor(2, [&] { return scene() == "MainGame"; }));
    EXPECT_EQ(1u, GameHarness::CountLog("Change To MainGame Scene"));
    // The canvas came along and still covers the screen: input stays closed.
    ASSERT_NE(nullptr, canvas());
    EXPECT_TRUE(input()->IsLoadingScene());
    ASSERT_TRUE(WaitFor(2, [&] { return canvas() == nullptr; }));
    // Read straight after the canvas is found gone, with no further wait, so the flag must already
    // be down by then.
    EXPECT_FALSE(input()->IsLoadingScene());
    EXPECT_NE(nullptr, h.Find("HowTo")) << "a first game shows the how-to screen";
    EXPECT_TRUE(WaitFor(1, [&] { return input()->CanInput(); })) << input()->DescribeLock();
}

TEST_F(SceneFlowTest, LeavingTheMainGameSavesBeforeTheCanvasIsShown) {
    StartGame();
    // This write reaches the live table only; the saved value is still 0 until the title button is
    // tapped.
    StateManager::ExistingInstance()->allStates[StateName::IsGetMatch] = 1;
    ASSERT_EQ(0, SavedState(StateName::IsGetMatch));
    ASSERT_TRUE(h.Tap("Menu/TitleButton"));
    // Saved by the click itself, while the canvas has only begun to cover the screen.
    EXPECT_EQ(1, SavedState(StateName::IsGetMatch));
    ASSERT_NE(nullptr, canvas());
    EXPECT_EQ("MainGame", scene());
    // Going back to the title does not raise the flag, unlike starting the game.
    EXPECT_FALSE(input()->IsLoadingScene());
    Arrive("Title");
    EXPECT_EQ(1u, GameHarness::CountLog("Change To Title Scene"));
    // A second start has to bring the 1 back from the store, which shows that the save made on
    // leaving can be restored.
    StartGame();
    EXPECT_EQ(1, StateManager::ExistingInstance()->allStates.Get(StateName::IsGetMatch));
}

TEST_F(SceneFlowTest, TheTitleRemovesTheCanvasWithoutTouchingIsLoadingScene) {
    StartGame();
    input()->IsLoadingScene(true);
    // The click handler is called directly because the raised flag has closed input and a tap
    // would not be delivered.
    h.Find("Menu/TitleButton")->GetComponent<UI::MainGame::Menu::TitleButton>()->OnClick();
    // The flag stays up, so waiting for input to open would run into the time limit; false skips
    // that wait.
    Arrive("Title", false);
    EXPECT_TRUE(input()->IsLoadingScene());
}

TEST_F(SceneFlowTest, TheClearSceneClearsIsLoadingSceneAndGoesBackToTheTitleWithoutSaving) {
    StartGame();
    StateManager::ExistingInstance()->allStates[StateName::IsGetMatch] = 1;  // not saved
    // The exit door's way out: flag, canvas, then the clear scene.
    input()->IsLoadingScene(true);
    UI::Loading::LoadingPanel::ShowLoadingCanvas(h.engine().assets().LoadTemplate("Templates/LoadingCanvas"),
                                                 [] { eng::Engine::Get().LoadSceneAsync("Clear"); });
    ASSERT_TRUE(WaitFor(2, [&] { return scene() == "Clear"; }));
    EXPECT_TRUE(input()->IsLoadingScene());
    Arrive("Clear");
    EXPECT_FALSE(input()->IsLoadingScene());
    // Cleared here so that the log counts below cover only the way from the clear scene to the
    // title.
    eng::Log::ClearCapture();
    ASSERT_TRUE(h.Tap("ClearCanvas/BackToTitleButton"));
    Arrive("Title");
    EXPECT_EQ(1u, GameHarness::CountLog("Change To Title Scene"));
    EXPECT_EQ(0u, GameHarness::CountLogPrefix("Trevalo.Scripts.Managers.StateManager"));
    // The live table held 1, so a saved 0 proves that this route wrote nothing.
    EXPECT_EQ(0, SavedState(StateName::IsGetMatch));
}

TEST_F(SceneFlowTest, AMainGameOpenedWithoutACanvasLeavesTheFlagAndShowsNoHowTo) {
    input()->IsLoadingScene(true);
    Open("MainGame");
    // A full second passes, giving anything that might lower the flag or show the how-to screen
    // time to do so.
    h.engine().Advance(1.0);
    EXPECT_TRUE(input()->IsLoadingScene());
    EXPECT_EQ(nullptr, h.Find("HowTo"));
}

TEST_F(SceneFlowTest, TheMainGameIsSilentUntilTheMusicBoxHasPlayed) {
    auto music = [&] { return Audio::AudioManager::ExistingInstance()->IsPlayBGM(); };
    ASSERT_TRUE(music()) << "the title plays its music";
    StartGame();
    EXPECT_FALSE(music()) << "IsPlayOrgelBgm 0 stops the title music";

    // The title button saves this 1, and the next start restores it, so the music plays in the
    // second game where the first was silent.
    StateManager::ExistingInstance()->allStates[StateName::IsPlayOrgelBgm] = 1;
    ASSERT_TRUE(h.Tap("Menu/TitleButton"));
    Arrive("Title");
    // Removes the title's own records, so the last one read below belongs to the new game. The
    // check for an empty list must come before back().
    h.engine().audio().ClearRecords();
    StartGame();
    EXPECT_TRUE(music());
    ASSERT_FALSE(h.engine().audio().records().empty());
    EXPECT_EQ("Audio/BGM/bgm_main", h.engine().audio().records().back().clip);
}

TEST_F(SceneFlowTest, AStartButtonWithoutACanvasStillStartsAPlayableGame) {
    // An empty template leaves nothing to show, so the start has to report an error and change the
    // scene by itself.
    h.Find("Title/StartButton")->GetComponent<UI::Title::StartGameButton>()->_loadingCanvasPrefab = {};
    ASSERT_TRUE(h.Tap("Title/StartButton"));
    ASSERT_TRUE(WaitFor(1, [&] { return scene() == "MainGame"; }));
    EXPECT_EQ(1u, GameHarness::CountLog("loading canvas: the template is not set; the scene changes without it",
                                        eng::LogLevel::Error));
    // No canvas exists here to lower the flag on its way out, so a flag raised by the click would
    // keep input closed.
    EXPECT_FALSE(input()->IsLoadingScene());
    EXPECT_TRUE(WaitFor(1, [&] { return input()->CanInput(); })) << input()->DescribeLock();
}

}  // namespace
}  // namespace Trevalo::Scripts::Managers::SceneManagers
