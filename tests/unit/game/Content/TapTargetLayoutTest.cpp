#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/render/RenderSystem.h"
#include "unit/game/Support/GameHarness.h"

// Every room view of the game's content, shown in the main game as a player sees it: no tap target
// may hide under the move buttons the view shows, nor reach into the banner strip at the bottom of
// the screen. Any collider counts, enabled or not, since the state that enables it may come later.
namespace Trevalo::Scripts::Content {
namespace {

namespace fs = std::filesystem;
using gametest::GameHarness;

// The banner strip: the bottom 170 of the 1920 reference pixels (docs/GAME.md, section 1).
constexpr float kBannerTop = 1750.0f / 1920.0f;
// A target is hidden when a finger aiming at its middle lands on a button, or when more than this
// share of it lies under one.
constexpr float kMaxCoveredShare = 0.25f;

float OverlapArea(const eng::Rect& a, const eng::Rect& b) {
    float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

std::vector<std::string> ViewNames() {
    std::vector<std::string> names;
    for (auto& e : fs::recursive_directory_iterator(fs::path(XE_BUILD_CONTENT) / "Templates/Rooms"))
        if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

void CollectTargets(eng::GameObject* go, std::vector<eng::GameObject*>& out) {
    if (go->GetComponent<eng::Collider2D>()) out.push_back(go);
    for (auto& child : go->children()) CollectTargets(child.get(), out);
}

TEST(TapTargetLayoutTest, NoTargetHidesUnderAMoveButtonOrTheBanner) {
    GameHarness h(XE_BUILD_CONTENT);
    ASSERT_EQ("", h.driver().Execute("load-scene MainGame"));
    const eng::RenderSystem& render = h.engine().render();
    const float bannerTop = render.screenSize().y * kBannerTop;

    std::vector<std::string> names = ViewNames();
    ASSERT_GT(names.size(), 40u) << "the room views under " << XE_BUILD_CONTENT << "/Templates/Rooms";
    std::ostringstream problems;
    int checked = 0;
    for (const std::string& view : names) {
        ASSERT_EQ("", h.driver().Execute("view " + view));
        eng::GameObject* root = h.Find(view);
        ASSERT_NE(root, nullptr) << view;
        std::vector<std::pair<std::string, eng::Rect>> buttons;
        for (const char* b : {"MovePanel/LeftButton", "MovePanel/RightButton", "MovePanel/BackButton"}) {
            eng::GameObject* go = h.Find(b);
            eng::Rect r;
            if (go && go->activeInHierarchy() && render.ScreenRectOf(go, r)) buttons.emplace_back(b, r);
        }
        std::vector<eng::GameObject*> targets;
        CollectTargets(root, targets);
        for (eng::GameObject* t : targets) {
            eng::Rect r;
            if (!render.ScreenRectOf(t, r) || r.w <= 0 || r.h <= 0) continue;
            ++checked;
            if (r.y + r.h > bannerTop)
                problems << "\n  " << t->Path() << " reaches into the banner strip (bottom " << r.y + r.h
                         << " px, the strip starts at " << bannerTop << ")";
            for (auto& [name, b] : buttons) {
                float share = OverlapArea(r, b) / (r.w * r.h);
                if (b.Contains(r.Center()) || share > kMaxCoveredShare)
                    problems << "\n  " << t->Path() << " is " << static_cast<int>(share * 100) << " % under "
                             << name << (b.Contains(r.Center()) ? ", its middle too" : "");
            }
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(problems.str().empty()) << "tap targets a player cannot reach:" << problems.str();
}

}  // namespace
}  // namespace Trevalo::Scripts::Content
