#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace Trevalo::Scripts::Room {
namespace {

// The main game always opens in c1_Wall, and every way back to that view creates it from its
// template: the scene must place the template itself, not a copy that could drift from it.
TEST(FirstViewContentTest, TheMainGameScenePlacesTheFirstViewFromItsTemplate) {
    const std::filesystem::path content = std::filesystem::path(XE_SOURCE_DIR) / "content";
    std::ifstream in(content / "Scenes/MainGame.json");
    ASSERT_TRUE(in.good());
    auto scene = nlohmann::ordered_json::parse(in);
    int references = 0;
    for (auto& o : scene["objects"]) {
        EXPECT_NE("c1_Wall", o.value("name", "")) << "Scenes/MainGame.json holds a copy of c1_Wall";
        if (o.value("template", "") == "Templates/Rooms/c1/c1_Wall") ++references;
    }
    EXPECT_EQ(1, references) << "Scenes/MainGame.json should place Templates/Rooms/c1/c1_Wall once";
}

}  // namespace
}  // namespace Trevalo::Scripts::Room
