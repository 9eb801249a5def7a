// Taps through a letterboxed camera: the bars hit nothing, colliders inside the viewport are hit
// where they are drawn, and a collider reaching into a bar is hit only in its visible part.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Collider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "unit/engine/TestEngine.h"

namespace eng {
namespace {

class LetterboxHitTest : public ::testing::Test {
protected:
    void SetUp() override {
        e->render().SetScreenSize({1080, 2400});
        GameObject* cam = e->CreateObject("Main Camera");
        auto* c = cam->AddComponent<Camera>();
        c->rect = {0, 0.1f, 1, 0.8f};  // viewport pixels y 240..2160
        c->orthographicSize = 960;     // one world unit per pixel
        cam->transform()->SetPosition({100, 50, -10});
        e->CreateObject("EventSystem")->AddComponent<EventSystem>();
        middle = Box("Middle", {100, 50});      // screen centre (540, 1200)
        topEdge = Box("TopEdge", {400, 1010});  // screen (840, 190..290): half under the upper bar
    }

    GameObject* Box(const char* name, Vec2 at) {
        GameObject* g = e->CreateObject(name);
        g->transform()->SetPosition({at.x, at.y, 0});
        g->AddComponent<BoxCollider2D>()->size = {200, 100};
        g->AddComponent<EventTrigger>()->Add(EventTriggerType::PointerClick,
                                             [this, g] { clicked.push_back(g->name()); });
        return g;
    }

    test::TestEngine e;
    GameObject* middle = nullptr;
    GameObject* topEdge = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(LetterboxHitTest, RaycastSeesOnlyWhatTheViewportShows) {
    struct Tap {
        Vec2 at;
        const char* hit;  // nullptr: nothing
    };
    const Tap taps[] = {
        {{540, 100}, nullptr},    // upper bar
        {{540, 2300}, nullptr},   // lower bar
        {{540, 1200}, "Middle"},  // collider centre
        {{635, 1245}, "Middle"},  // inside, near a corner
        {{650, 1200}, nullptr},   // just right of it
        {{540, 700}, nullptr},    // viewport, no collider
        {{840, 270}, "TopEdge"},  // the visible part of the edge collider
        {{840, 220}, nullptr},    // its part under the bar
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(testing::Message() << "tap at " << t.at.x << ", " << t.at.y);
        GameObject* hit = e->render().Raycast(t.at);
        if (t.hit) {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->name(), t.hit);
        } else {
            EXPECT_EQ(hit, nullptr) << "hit " << hit->name();
        }
    }
    // The driver aims where the collider is drawn.
    Rect r;
    ASSERT_TRUE(e->render().ScreenRectOf(middle, r));
    EXPECT_NEAR(r.x, 440, 1e-3);
    EXPECT_NEAR(r.y, 1150, 1e-3);
    EXPECT_NEAR(r.w, 200, 1e-3);
    EXPECT_NEAR(r.h, 100, 1e-3);
}

TEST_F(LetterboxHitTest, ClicksThroughInputLandOnTheColliderNotTheBar) {
    auto tap = [&](Vec2 p) {
        e->input().Push({PointerPhase::Down, p, 0});
        e->input().Push({PointerPhase::Up, p, 0});
        e->Frame();
    };
    tap({540, 120});
    tap({540, 1200});
    tap({840, 220});
    tap({840, 280});
    EXPECT_EQ(clicked, (std::vector<std::string>{"Middle", "TopEdge"}));
}

}  // namespace
}  // namespace eng
