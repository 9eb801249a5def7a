// A view replaced in one frame (a room move: the new view instantiated, the old one destroyed)
// shows only the new view in that frame: the old one, world sprites and canvas alike, is not
// drawn over it while it waits for the end-of-frame destruction.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "unit/engine/TestEngine.h"

namespace eng {
namespace {

std::vector<std::string> DrawnSprites(const std::vector<DrawItem>& items) {
    std::vector<std::string> out;
    for (auto& it : items)
        if (it.kind == DrawItem::Kind::Sprite && it.sprite) out.push_back(it.sprite->path);
    return out;
}

TEST(DestroyedViewDrawTest, ReplacedViewIsNotDrawnInItsLastFrame) {
    test::TestEngine e(test::FixtureDir("render"));
    auto* cam = e->CreateObject("Main Camera");
    cam->AddComponent<Camera>()->orthographicSize = 960;
    cam->transform()->SetPosition({0, 0, -10});
    // A view: a world sprite under its root, and a canvas with a panel.
    auto view = [&](const char* name, const char* picture) {
        GameObject* root = e->CreateObject(name);
        GameObject* piece = e->CreateObject("Piece", root);
        piece->AddComponent<SpriteRenderer>()->sprite = e->assets().LoadSprite(picture);
        GameObject* canvas = e->CreateObject("Canvas", root, true);
        canvas->AddComponent<Canvas>();
        GameObject* panel = e->CreateObject("Panel", canvas, true);
        panel->AddComponent<Image>()->sprite = e->assets().LoadSprite(picture);
        return root;
    };
    GameObject* old = view("Old", "Sprites/halves");
    e->Frame();
    DrawList before = e->render().BuildDrawList();
    EXPECT_EQ(DrawnSprites(before.world), std::vector<std::string>{"Sprites/halves"});
    EXPECT_EQ(DrawnSprites(before.ui), std::vector<std::string>{"Sprites/halves"});

    view("New", "Sprites/white");
    e->Destroy(old);
    DrawList moving = e->render().BuildDrawList();
    EXPECT_EQ(DrawnSprites(moving.world), std::vector<std::string>{"Sprites/white"});
    EXPECT_EQ(DrawnSprites(moving.ui), std::vector<std::string>{"Sprites/white"});
    e->Frame();
    bool oldLeft = false;
    e->ForEachObject([&](GameObject* g) { oldLeft |= g->name() == "Old"; });
    EXPECT_FALSE(oldLeft) << "still destroyed at the end of the frame";
}

}  // namespace
}  // namespace eng
