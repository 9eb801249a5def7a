#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace Trevalo::Scripts::Room {
namespace {

nlohmann::ordered_json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << file;
    return nlohmann::ordered_json::parse(in);
}

// The main game opens in the view the scene itself holds, and every way back to that view creates
// it from its template: the two copies must not drift apart.
TEST(FirstViewContentTest, TheMainGameSceneHoldsTheFirstViewExactlyAsItsTemplate) {
    const std::filesystem::path content = std::filesystem::path(XE_SOURCE_DIR) / "content";
    auto scene = Read(content / "Scenes/MainGame.json");
    auto view = Read(content / "Templates/Rooms/c1/c1_Wall.json");
    const nlohmann::ordered_json* inScene = nullptr;
    for (auto& o : scene["objects"])
        if (o.value("name", "") == "c1_Wall") inScene = &o;
    ASSERT_NE(nullptr, inScene) << "Scenes/MainGame.json has no root object c1_Wall";
    EXPECT_EQ(view, *inScene) << "Scenes/MainGame.json's c1_Wall differs from Templates/Rooms/c1/c1_Wall.json";
}

}  // namespace
}  // namespace Trevalo::Scripts::Room
