#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/State/StateName.h"

// Whole-content checks that no single view's test sees: a state nobody writes (a dead end) or nobody
// reads (a puzzle whose result shows nowhere), a reference to a file that is not there, a tap target
// too small for a finger.
namespace Trevalo::Scripts::Content {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path& SourceContent() {
    static const fs::path root = fs::path(XE_SOURCE_DIR) / "content";
    return root;
}

struct ContentFile {
    std::string rel;  // e.g. "Templates/Rooms/c1/c1_Wall.json"
    Json doc;
};

const std::vector<ContentFile>& AllJson() {
    static const std::vector<ContentFile> files = [] {
        std::vector<ContentFile> out;
        for (auto& e : fs::recursive_directory_iterator(SourceContent())) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            std::ifstream in(e.path());
            ContentFile f{fs::relative(e.path(), SourceContent()).generic_string(), Json()};
            f.doc = Json::parse(in, nullptr, false);
            out.push_back(std::move(f));
        }
        std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.rel < b.rel; });
        return out;
    }();
    return files;
}

TEST(ContentCoherenceTest, EveryContentFileIsValidJson) {
    ASSERT_FALSE(AllJson().empty());
    for (auto& f : AllJson()) EXPECT_FALSE(f.doc.is_discarded()) << f.rel << ": not valid JSON";
}

// --- (a) every state is written by something and read by something --------------------------------

// Content fields whose state names are targets the game sets.
const std::set<std::string> kWritingFields = {
    "ownState",  // objects' own state (pickups, cyclers, bags, noses)
    "extraChangeStateSets",
    "consumeItems",  // the item's use state
    "misteryName",   // a puzzle holder sets its clear state
};
// Content fields whose state names are conditions or observed values.
const std::set<std::string> kReadingFields = {
    "stateSets",                    // sprite rules, item panel definitions
    "checkStateSetList",            // gated links
    "checkStateSetListForTouch",    // touch conditions
    "invalidColliderStateSetList",  // collider rules
    "observableStates",
    "rejudgeValidColliderStates",
    "mysteryAnswerSet",      // a puzzle compares its inputs with the answer
    "choosingAnswer",        // the nose puzzle's inputs in order
    "myteryName",            // a cycler asks the puzzle to judge once it changed
    "clearCheckStateNames",  // hint records
};

// What the game's classes write and read themselves (no content field names these states).
struct CodeUse {
    const char* state;
    const char* who;
};
const std::vector<CodeUse> kCodeWrites = {
    {"GettingNumOfCapsule", "GachaLever (+1 per turn)"},
    {"IsSetCoinOnGacha", "GachaLever (back to 0 after a turn)"},
    {"IsDropDriverCapsule", "GachaLever"},
    {"IsDropMatchCapsule", "GachaLever"},
    {"IsDropCorkscrewCapsule", "GachaLever"},
    {"IsDropHelloSheetCapsule", "GachaLever"},
    {"IsRotateLeverForDriver", "GachaLever"},
    {"IsRotateLeverForMatch", "GachaLever"},
    {"IsRotateLeverForCorkscrew", "GachaLever"},
    {"IsRotateLeverForHelloSheet", "GachaLever"},
    {"IsPlayOrgelBgm", "OrgelAnim"},
    {"IsUseMatch", "DanroAnim"},
    {"IsUseRaindeer", "SantaAnim"},
    {"IsClearRaindeerSettingMystery", "SantaAnim"},
    {"IsUseClosedWine", "ItemDetailPanel (wine opened)"},
    {"IsUseCorkscrew", "ItemDetailPanel (wine opened)"},
    {"IsGetOpenedWine", "ItemDetailPanel (wine opened)"},
    {"IsUseClosedHelloSheet", "ItemDetailPanel (sheet unfolded)"},
    {"IsGetHelloSheet", "ItemDetailPanel (sheet unfolded)"},
};
const std::vector<CodeUse> kCodeReads = {
    {"IsPlayOrgelBgm", "MainGameManager (music on scene start)"},
    {"IsGetDriver", "GachaLever (which prize comes next)"},
    {"IsGetMatch", "GachaLever"},
    {"IsGetCorkscrew", "GachaLever"},
    {"IsGetHelloSheet", "GachaLever"},
};

struct StateUse {
    std::set<std::string> writers, readers;
};

void CollectStateUses(const Json& v, const std::string& field, const std::string& file,
                      const std::set<std::string>& members, std::map<std::string, StateUse>& uses,
                      std::set<std::string>& unclassified) {
    auto note = [&](const std::string& state, const std::string& in) {
        if (kWritingFields.count(in))
            uses[state].writers.insert(file + " " + in);
        else if (kReadingFields.count(in))
            uses[state].readers.insert(file + " " + in);
        else
            unclassified.insert(file + ": field '" + in + "' names state " + state);
    };
    if (v.is_object()) {
        for (auto& [k, x] : v.items()) {
            if (members.count(k)) note(k, field);  // a dictionary keyed by states
            // A condition { "stateName": S, "stateNum": n } belongs to the field around it.
            CollectStateUses(x, k == "stateName" ? field : k, file, members, uses, unclassified);
        }
    } else if (v.is_array()) {
        for (auto& x : v) CollectStateUses(x, field, file, members, uses, unclassified);
    } else if (v.is_string() && members.count(v.get<std::string>())) {
        note(v.get<std::string>(), field);
    }
}

TEST(ContentCoherenceTest, EveryStateIsWrittenBySomethingAndReadBySomething) {
    std::set<std::string> members;
    for (auto& [name, value] : eng::EnumTraits<State::StateName>::Members())
        if (value != State::StateName::NoSet) members.insert(name);
    ASSERT_FALSE(members.empty());

    std::map<std::string, StateUse> uses;
    std::set<std::string> unclassified;
    for (auto& f : AllJson()) CollectStateUses(f.doc, "", f.rel, members, uses, unclassified);
    for (auto& c : kCodeWrites) {
        ASSERT_TRUE(members.count(c.state)) << "the code table names no state " << c.state;
        uses[c.state].writers.insert(c.who);
    }
    for (auto& c : kCodeReads) {
        ASSERT_TRUE(members.count(c.state)) << "the code table names no state " << c.state;
        uses[c.state].readers.insert(c.who);
    }

    std::ostringstream unclassifiedText;
    for (auto& u : unclassified) unclassifiedText << "\n  " << u;
    EXPECT_TRUE(unclassified.empty())
        << "state names in fields this check does not know as writing or reading:" << unclassifiedText.str();

    std::ostringstream unwritten, unread;
    for (auto& m : members) {
        if (uses[m].writers.empty()) unwritten << " " << m;
        if (uses[m].readers.empty()) unread << " " << m;
    }
    EXPECT_EQ("", unwritten.str()) << "states nobody writes";
    EXPECT_EQ("", unread.str()) << "states nobody reads";
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// --- (b) every template, sprite and clip named in content exists -----------------------------------

void CollectReferences(const Json& v, std::vector<std::string>& out) {
    if (v.is_object()) {
        for (auto& [k, x] : v.items()) CollectReferences(x, out);
    } else if (v.is_array()) {
        for (auto& x : v) CollectReferences(x, out);
    } else if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        for (const char* prefix : {"Templates/", "Sprites/", "Audio/"})
            if (s.rfind(prefix, 0) == 0) out.push_back(s);
    }
}

// A reference names its file without extension ("Sprites/c1/wall"), except where a setting names the
// file itself ("Sprites/UI/app_icon.svg").
bool ExistsWithOneOf(const fs::path& root, const std::string& name, std::initializer_list<const char*> exts) {
    for (auto* e : exts)
        if (EndsWith(name, e) && fs::is_regular_file(root / name)) return true;
    for (auto* e : exts)
        if (fs::is_regular_file(root / (name + e))) return true;
    return false;
}

TEST(ContentCoherenceTest, EveryNamedTemplateSpriteAndClipExists) {
    // Clips are checked in the build's content folder, where the generated sounds are.
    const fs::path built = XE_BUILD_CONTENT;
    ASSERT_TRUE(fs::is_directory(built)) << built << ": build the 'content' target first";
    std::set<std::string> missing;
    int checked = 0;
    for (auto& f : AllJson()) {
        std::vector<std::string> refs;
        CollectReferences(f.doc, refs);
        for (auto& r : refs) {
            ++checked;
            bool ok = r.rfind("Templates/", 0) == 0 ? ExistsWithOneOf(SourceContent(), r, {".json"})
                      : r.rfind("Sprites/", 0) == 0 ? ExistsWithOneOf(SourceContent(), r, {".svg", ".png"})
                                                    : ExistsWithOneOf(built, r, {".wav", ".ogg"});
            if (!ok) missing.insert(f.rel + ": " + r);
        }
    }
    EXPECT_GT(checked, 0);
    std::ostringstream text;
    for (auto& m : missing) text << "\n  " << m;
    EXPECT_TRUE(missing.empty()) << "references to files that do not exist:" << text.str();
}

// --- (c) every tap target is at least 100x100 reference pixels --------------------------------------

constexpr float kMinTap = 100.0f;

// Objects allowed a smaller tap target, with the reason the content design gives.
const std::map<std::string, std::string> kSmallTapExceptions = {
    {"c2_Robot_Zoom/HelloKey_Left", "five keys in a row on a 520-px hatch"},
    {"c2_Robot_Zoom/HelloKey_CenterLeft", "five keys in a row on a 520-px hatch"},
    {"c2_Robot_Zoom/HelloKey_Center", "five keys in a row on a 520-px hatch"},
    {"c2_Robot_Zoom/HelloKey_CenterRight", "five keys in a row on a 520-px hatch"},
    {"c2_Robot_Zoom/HelloKey_Right", "five keys in a row on a 520-px hatch"},
    {"c2_Robot_Zoom/RobotSlot", "a card slot: wide and flat by nature"},
};

bool IsTappable(const Json& components) {
    for (auto& c : components) {
        const std::string type = c.value("type", "");
        if (c.value("canTouch", false)) return true;  // ObjectBase and the scripted objects built on it
        if (EndsWith(type, ".MoveHandler") && !c.value("isCallAnotherScript", false) &&
            !c.value("isInvalidTap", false))
            return true;
        if (EndsWith(type, ".PushableButton") || EndsWith(type, ".ClearDoor")) return true;
    }
    return false;
}

void CheckTapSizes(const Json& obj, const std::string& path, float sx, float sy,
                   std::vector<std::string>& small, std::set<std::string>& exceptionsSeen) {
    if (!obj.is_object()) return;
    if (obj.contains("transform") && obj["transform"].contains("scale")) {
        auto& s = obj["transform"]["scale"];
        sx *= s[0].get<float>();
        sy *= s[1].get<float>();
    }
    const Json components = obj.value("components", Json::array());
    if (IsTappable(components)) {
        for (auto& c : components) {
            if (c.value("type", "") != "BoxCollider2D") continue;
            float w = 1, h = 1;
            if (c.contains("size")) {
                w = c["size"][0].get<float>();
                h = c["size"][1].get<float>();
            }
            w *= std::abs(sx);
            h *= std::abs(sy);
            if (w >= kMinTap && h >= kMinTap) continue;
            if (kSmallTapExceptions.count(path)) {
                exceptionsSeen.insert(path);
                continue;
            }
            std::ostringstream line;
            line << path << " " << w << "x" << h;
            small.push_back(line.str());
        }
    }
    for (auto& child : obj.value("children", Json::array()))
        CheckTapSizes(child, path + "/" + child.value("name", "GameObject"), sx, sy, small, exceptionsSeen);
}

TEST(ContentCoherenceTest, EveryTapTargetIsAtLeast100By100OrAListedException) {
    std::vector<std::string> small;
    std::set<std::string> exceptionsSeen;
    for (auto& f : AllJson()) {
        if (f.rel.rfind("Templates/", 0) == 0) {
            CheckTapSizes(f.doc, f.doc.value("name", "GameObject"), 1, 1, small, exceptionsSeen);
        } else if (f.rel.rfind("Scenes/", 0) == 0) {
            for (auto& o : f.doc.value("objects", Json::array()))
                CheckTapSizes(o, o.value("name", "GameObject"), 1, 1, small, exceptionsSeen);
        }
    }
    std::ostringstream text;
    for (auto& s : small) text << "\n  " << s;
    EXPECT_TRUE(small.empty()) << "tap targets under 100x100 reference pixels:" << text.str();
    // An exception whose object grew (or vanished) should leave the list.
    for (auto& [path, why] : kSmallTapExceptions)
        EXPECT_TRUE(exceptionsSeen.count(path))
            << path << " is listed as a small tap target (" << why << ") but is not one any more";
}

// --- (d) no puzzle is solved by the starting states ------------------------------------------------

// A combination puzzle judges its inputs again when its view starts, so an answer that the starting
// table already holds would solve itself at first sight. Every state starts at 0, unless the
// StateManager's _specialInitStates gives it another value.
void CollectAnswers(const Json& obj, const std::string& path, const std::string& file,
                    std::vector<std::pair<std::string, Json>>& answers, Json& specialInit) {
    for (auto& c : obj.value("components", Json::array())) {
        if (c.contains("mysteryAnswerSet")) answers.push_back({file + ": " + path, c["mysteryAnswerSet"]});
        if (c.contains("_specialInitStates")) specialInit = c["_specialInitStates"];
    }
    for (auto& child : obj.value("children", Json::array()))
        CollectAnswers(child, path + "/" + child.value("name", "GameObject"), file, answers, specialInit);
}

TEST(ContentCoherenceTest, NoPuzzleAnswerHoldsAtTheStart) {
    std::vector<std::pair<std::string, Json>> answers;
    Json specialInit = Json::object();
    for (auto& f : AllJson()) {
        if (f.rel.rfind("Templates/", 0) == 0)
            CollectAnswers(f.doc, f.doc.value("name", "GameObject"), f.rel, answers, specialInit);
        if (f.rel.rfind("Scenes/", 0) == 0)
            for (auto& o : f.doc.value("objects", Json::array()))
                CollectAnswers(o, o.value("name", "GameObject"), f.rel, answers, specialInit);
    }
    ASSERT_FALSE(answers.empty());
    for (auto& [where, answer] : answers) {
        bool holds = true;
        for (auto& [state, value] : answer.items()) holds &= specialInit.value(state, 0) == value.get<int>();
        EXPECT_FALSE(holds) << where << ": the answer " << answer.dump() << " holds in the starting states";
    }
}

}  // namespace
}  // namespace Trevalo::Scripts::Content
