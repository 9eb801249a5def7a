/*
 * Feeds hand-built SDL events straight into the pump and checks which handler calls come out, so
 * no window or event queue is needed. The fixture's helpers each fill one kind of event and pass
 * it to Handle, and the handlers record what they receive in vectors and counters. Tests then
 * compare those records, where order and number matter as much as content. The pump keeps state
 * between events, such as fingers that are down and whether the game is paused, so the sequence
 * within a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/sdl/SdlEventPump.h"

namespace eng {
namespace {

class SdlEventPumpTest : public ::testing::Test {
protected:
    // The window is 540x960 and its drawable area 1080x1920, so mouse positions double on the way
    // through. Handlers() runs before the recording members are constructed, which works because
    // the lambdas only capture this and touch those members when called.
    SdlEventPumpTest() : pump(Handlers()) { pump.SetGeometry({540, 960}, {1080, 1920}); }

    SdlEventPump::Handlers Handlers() {
        SdlEventPump::Handlers h;
        h.pointer = [this](const PointerEvent& p) { pointers.push_back(p); };
        h.key = [this](Key k, bool down) { keys.emplace_back(k, down); };
        h.pause = [this](bool paused) { pauses.push_back(paused); };
        h.quit = [this] { ++quits; };
        h.toggleFullscreen = [this] { ++fullscreens; };
        return h;
    }

    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        pump.Handle(e);
    }
    // x and y are in window units, not drawable pixels. The defaults describe the left button of
    // an ordinary mouse.
    void Mouse(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        pump.Handle(e);
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports touches.
    void Finger(bool down, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        pump.Handle(e);
    }
    void KeyEvent(bool down, SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        pump.Handle(e);
    }

    SdlEventPump pump;
    std::vector<PointerEvent> pointers;
    std::vector<std::pair<Key, bool>> keys;
    std::vector<bool> pauses;
    int quits = 0;
    int fullscreens = 0;
};

TEST_F(SdlEventPumpTest, MouseIsFingerZeroInDrawablePixels) {
    Mouse(true, 270, 480);
    Mouse(false, 100, 50);
    Mouse(true, 10, 10, SDL_TOUCH_MOUSEID);    // a touch's mouse echo
    Mouse(true, 10, 10, 0, SDL_BUTTON_RIGHT);  // not a tap
    // Only the first two events count. The size is asserted first because the checks below index
    // into the vector.
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_EQ(pointers[0].phase, PointerPhase::Down);
    EXPECT_EQ(pointers[0].position, (Vec2{540, 960}));
    EXPECT_EQ(pointers[0].finger, 0);
    EXPECT_EQ(pointers[1].phase, PointerPhase::Up);
    // Window position (100, 50) times two gives (200, 100).
    EXPECT_EQ(pointers[1].position, (Vec2{200, 100}));
}

TEST_F(SdlEventPumpTest, TouchFingersGetSmallNumbersReusedAfterRelease) {
    Finger(true, 7001, 0.25f, 0.5f);
    Finger(true, 7002, 0.5f, 0.5f);
    // Frees number 1 while 7002 still holds 2, so 7003 gets 1 next, not 3.
    Finger(false, 7001, 0.25f, 0.5f);
    Finger(true, 7003, 1.0f, 1.0f);
    Finger(false, 9999, 0, 0);  // never went down
    // Five events but four records: a release of an unknown finger is dropped.
    ASSERT_EQ(pointers.size(), 4u);
    // Touch numbering starts at 1, since 0 belongs to the mouse.
    EXPECT_EQ(pointers[0].finger, 1);
    // 0.25 of 1080 is 270 and 0.5 of 1920 is 960.
    EXPECT_EQ(pointers[0].position, (Vec2{270, 960}));
    EXPECT_EQ(pointers[1].finger, 2);
    EXPECT_EQ(pointers[2].finger, 1);
    EXPECT_EQ(pointers[2].phase, PointerPhase::Up);
    EXPECT_EQ(pointers[3].finger, 1);
    EXPECT_EQ(pointers[3].position, (Vec2{1080, 1920}));
}

TEST_F(SdlEventPumpTest, PauseIsNotifiedOncePerTransition) {
    // Minimising takes the focus too: one pause. Restoring gives it back: one resume.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_RESTORED);
    // Restoring alone does not resume, because the focus is still away.
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // The same events in another order must still give one pause and one resume. The check does
    // not say which event of each pair triggers the call.
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(pump.minimized());
}

TEST_F(SdlEventPumpTest, KeysAndFullScreen) {
    KeyEvent(true, SDL_SCANCODE_Q);
    KeyEvent(true, SDL_SCANCODE_Q, 1);  // held: repeats are not presses
    KeyEvent(false, SDL_SCANCODE_Q);
    KeyEvent(true, SDL_SCANCODE_F11);
    KeyEvent(true, SDL_SCANCODE_A);
    using K = std::pair<Key, bool>;
    // F11 is reported as a key as well as toggling full screen, and a key without a name of its
    // own, here A, arrives as Other.
    EXPECT_EQ(keys, (std::vector<K>{{Key::Q, true}, {Key::Q, false}, {Key::F11, true}, {Key::Other, true}}));
    EXPECT_EQ(fullscreens, 1);
    EXPECT_EQ(SdlEventPump::KeyFor(SDL_SCANCODE_P), Key::P);
    EXPECT_EQ(SdlEventPump::KeyFor(SDL_SCANCODE_ESCAPE), Key::Escape);
}

TEST_F(SdlEventPumpTest, WhileAScriptDrivesOnlyQuitComesThrough) {
    // From here on input, focus changes and even the full-screen key are swallowed, but closing
    // the window must still end the game.
    pump.SetInteractive(false);
    Mouse(true, 10, 10);
    Finger(true, 1, 0.5f, 0.5f);
    KeyEvent(true, SDL_SCANCODE_F11);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(pointers.empty());
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(fullscreens, 0);
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace eng
