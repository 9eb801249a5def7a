#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

// The "use items" page of the game's how-to: before its demonstration starts the pointing hand rests
// where the page first shows it, and a hand resting on a slot of the mini item strip reads as "tap
// this slot". The only slot with something in it is the key's, where the demonstration begins, so
// the resting hand must cover no part of the strip's row from the key's slot to the strip's end.
namespace Trevalo::Scripts::Content {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
};

const Json* Child(const Json& node, const std::string& name) {
    auto children = node.find("children");
    if (children == node.end()) return nullptr;
    for (const Json& c : *children)
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

// The box of a child of the demo, in the demo's own units (origin at its bottom centre, where every
// part is anchored).
Box BoxOf(const Json& node) {
    const Json& rect = node.at("rect");
    const Json pivot = rect.value("pivot", Json::array({0.5, 0.5}));
    const float x = rect.at("position")[0], y = rect.at("position")[1];
    const float w = rect.at("size")[0], h = rect.at("size")[1];
    const float px = pivot[0], py = pivot[1];
    return {x - px * w, y - py * h, x + (1 - px) * w, y + (1 - py) * h};
}

TEST(HowToDemoContentTest, TheRestingHandCoversNoSlotOfTheStripButTheKeys) {
    std::ifstream in(fs::path(XE_SOURCE_DIR) / "content/Templates/UI/HowToCanvas.json");
    ASSERT_TRUE(in.is_open());
    const Json doc = Json::parse(in);
    const Json* panel = Child(doc, "Panel");
    ASSERT_NE(panel, nullptr);
    const Json* page = Child(*panel, "Page4");
    ASSERT_NE(page, nullptr);
    const Json* demo = Child(*page, "Demo");
    ASSERT_NE(demo, nullptr);
    const Json* hand = Child(*demo, "Hand");
    const Json* key = Child(*demo, "InitItemImage");
    ASSERT_TRUE(hand && key) << "Page4/Demo needs its Hand and InitItemImage";

    const float demoRight = demo->at("rect").at("size")[0].get<float>() / 2;
    const Box k = BoxOf(*key);
    const Box row{k.left, k.bottom, demoRight, k.top};  // the key's slot and the empty ones right of it
    const Box hb = BoxOf(*hand);
    const bool overlaps =
        hb.left < row.right && row.left < hb.right && hb.bottom < row.top && row.bottom < hb.top;
    EXPECT_FALSE(overlaps) << "the hand rests on (" << hb.left << ", " << hb.bottom << ")-(" << hb.right
                           << ", " << hb.top << "), over the strip's row (" << row.left << ", " << row.bottom
                           << ")-(" << row.right << ", " << row.top << ")";
}

}  // namespace
}  // namespace Trevalo::Scripts::Content
