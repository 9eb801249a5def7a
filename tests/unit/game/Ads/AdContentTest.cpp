// The game's own ad content: the dialog templates have the shape the ad manager and the close
// button rely on, and the first scene carries the manager with release settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace Trevalo::Scripts::Ads::Admob {
namespace {

using Json = nlohmann::ordered_json;

// A file that cannot be opened is reported with its path, but EXPECT does not stop the function.
// Parsing the empty stream then throws, and that ends the calling test.
Json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << file;
    return Json::parse(in);
}

// Gives the first element of the array under `list` whose `key` equals `value`, or null when the
// list is absent, is no array or has no match. An element without the key reads as "". The pointer
// leads into `object`, so the parsed document has to outlive it.
const Json* Find(const Json& object, const char* list, const char* key, const std::string& value) {
    auto it = object.find(list);
    if (it == object.end() || !it->is_array()) return nullptr;
    for (auto& c : *it)
        if (c.value(key, "") == value) return &c;
    return nullptr;
}
const Json* Component(const Json& object, const std::string& type) { return Find(object, "components", "type", type); }
const Json* Child(const Json& object, const std::string& name) { return Find(object, "children", "name", name); }

const std::filesystem::path kContent = std::filesystem::path(XE_SOURCE_DIR) / "content";

TEST(AdContentTest, EachDialogHasItsTagAnAutoStartingPanelAndACloseButtonHidingThatPanel) {
    struct Dialog {
        const char* name;
        const char* tag;         // "" when the manager never looks it up
        const char* closeType;   // the close button's component, "" for none
    };
    // Two rows switch checks off: AttCanvas has no tag to compare, and AdLoadingCanvas has no
    // close button, so its pass ends after the tween check.
    const Dialog dialogs[] = {
        {"AdLoadingCanvas", "AdLoadingCanvas", ""},
        {"NetworkErrorCanvas", "NetworkErrorCanvas", "Trevalo.Scripts.UI.Ads.CloseLoadingAdFailed"},
        {"FailedToGetAdCanvas", "FailedToGetAdCanvas", "Trevalo.Scripts.UI.Ads.CloseLoadingAdFailed"},
        {"AttCanvas", "", "Trevalo.Scripts.Ads.Admob.ATT.CloseAttDialog"},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.name);
        Json root = Read(kContent / "Templates/UI" / (std::string(d.name) + ".json"));
        EXPECT_EQ(d.name, root.value("name", ""));
        if (*d.tag) EXPECT_EQ(d.tag, root.value("tag", ""));
        // Guards the indexing below: on a non-const Json, operator[] would add a missing
        // "children" or first element as null instead of failing.
        ASSERT_TRUE(root.contains("children") && !root["children"].empty());
        const Json& panel = root["children"][0];
        EXPECT_EQ("Panel", panel.value("name", ""));
        const Json* tween = Component(panel, "Trevalo.Scripts.DoTween.DOTweenSetting");
        ASSERT_NE(nullptr, tween);
        // The default is false, so a template that leaves the field out fails just like one that
        // turns it off.
        EXPECT_TRUE(tween->value("_doAutoStartShowing", false));
        if (!*d.closeType) continue;
        const Json* close = Child(panel, "CloseButton");
        ASSERT_NE(nullptr, close);
        const Json* button = Component(*close, d.closeType);
        ASSERT_NE(nullptr, button);
        // The ATT close component keeps its target under another field name than the other two.
        // The value is a path from the dialog's root, such as "NetworkErrorCanvas/Panel", so
        // renaming the root or the panel means changing it too.
        const char* field = std::string(d.name) == "AttCanvas" ? "_doTweenSetting" : "deleteTargetDOTweenSetting";
        EXPECT_EQ(std::string(d.name) + "/Panel", button->value(field, ""));
    }
}

TEST(AdContentTest, TheTitleSceneCarriesTheManagerWithReleaseSettings) {
    Json scene = Read(kContent / "Scenes/Title.json");
    const Json* manager = nullptr;
    // Looks at the components of the top-level objects, not of their children. With several
    // managers the last one would be checked.
    for (auto& o : scene["objects"])
        if (const Json* c = Component(o, "Trevalo.Scripts.Ads.Admob.AdmobManager")) manager = c;
    ASSERT_NE(nullptr, manager);
    // A switch missing from the scene counts as off here, while the bottom banner below has to be
    // switched on explicitly.
    for (const char* off : {"_isTest", "_isLoadErrorTest", "_isErrorTest", "_doUseTopBanner"})
        EXPECT_FALSE(manager->value(off, false)) << off;
    EXPECT_TRUE(manager->value("_doUseBottomBanner", false));
    for (const char* id : {"_bottomBannerIdAndroid", "_interstitialIdAndroid", "_videoIdAndroid"})
        EXPECT_NE("", manager->value(id, "")) << id;
    // Template names are relative to the content folder and carry no ".json"; the test above adds
    // both when it reads the same four dialogs.
    EXPECT_EQ("Templates/UI/AdLoadingCanvas", manager->value("_adLoadingCanvasPrefab", ""));
    EXPECT_EQ("Templates/UI/NetworkErrorCanvas", manager->value("_networkErrorCanvasPrefab", ""));
    EXPECT_EQ("Templates/UI/FailedToGetAdCanvas", manager->value("_failedToGetAdCanvasPrefab", ""));
    EXPECT_EQ("Templates/UI/AttCanvas", manager->value("_attCanvasPrefab", ""));
}

}  // namespace
}  // namespace Trevalo::Scripts::Ads::Admob
