#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "unit/game/Support/GameHarness.h"

// An object drawn in more than one view shows the same state in each. docs/GAME.md lists every such
// object ("One object, one state in every view"): the close-up object whose sprite rules a puzzle or
// a pickup changes, the objects of the wider (or narrower) views that draw it too, and the states
// that hold whenever the close-up can be seen. Each listed pair is played in the game on the shipped
// content: every rule of the close-up object is brought about (and each of its conditions undone in
// turn), both views are shown afresh, and the pictures must pair up one to one — the same close-up
// picture always comes with the same picture in the other view, and a different one with a
// different one. A wider view that stays the same while the close-up changes fails here.
namespace Trevalo::Scripts::Content {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using gametest::GameHarness;
using States = std::map<std::string, int>;

struct Pair {
    int line = 0;
    std::string closeUp;              // "c4_Glasses_Zoom/Glass_Left"
    std::vector<std::string> others;  // "c4_Table_Zoom/GlassLeftMini", ...
    States fixed;                     // states that hold whenever the close-up can be seen
};

std::string ViewOf(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// The table of section 3.2 of docs/GAME.md: | `close-up` | `other`, `other` | `S=v`, ... | what |
std::vector<Pair> ListedPairs(std::string& error) {
    const fs::path doc = fs::path(XE_SOURCE_DIR) / "docs/GAME.md";
    std::ifstream in(doc);
    if (!in) {
        error = doc.string() + ": cannot be read";
        return {};
    }
    const std::regex ticked("`([^`]+)`");
    const std::regex condition("^([A-Za-z]+)=(-?[0-9]+)$");
    std::vector<Pair> pairs;
    std::string text;
    bool inSection = false;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.rfind("### ", 0) == 0 || text.rfind("## ", 0) == 0) {
            inSection = text.rfind("### 3.2 ", 0) == 0;
            continue;
        }
        if (!inSection || text.rfind("| `", 0) != 0) continue;
        std::vector<std::string> cells;
        std::stringstream row(text.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
        if (cells.size() < 3) {
            error = "docs/GAME.md:" + std::to_string(line) + ": a row of three cells or more expected";
            return {};
        }
        auto ticks = [&](const std::string& cell) {
            std::vector<std::string> out;
            for (std::sregex_iterator it(cell.begin(), cell.end(), ticked), end; it != end; ++it)
                out.push_back((*it)[1]);
            return out;
        };
        Pair p;
        p.line = line;
        auto close = ticks(cells[0]);
        p.others = ticks(cells[1]);
        if (close.size() != 1 || p.others.empty()) {
            error = "docs/GAME.md:" + std::to_string(line) +
                    ": one close-up object and at least one other expected";
            return {};
        }
        p.closeUp = close[0];
        for (auto& c : ticks(cells[2])) {
            std::smatch m;
            if (!std::regex_match(c, m, condition)) {
                error =
                    "docs/GAME.md:" + std::to_string(line) + ": '" + c + "' is not a condition STATE=VALUE";
                return {};
            }
            p.fixed[m[1]] = std::stoi(m[2]);
        }
        pairs.push_back(std::move(p));
    }
    if (pairs.empty()) error = "docs/GAME.md has no table of objects seen in several views (section 3.2)";
    return pairs;
}

// The object a path names inside its view's template, or null.
const Json* FindInTemplate(const Json& node, const std::string& rest) {
    const auto slash = rest.find('/');
    const std::string head = rest.substr(0, slash);
    auto children = node.find("children");
    if (children == node.end()) return nullptr;
    for (auto& child : *children) {
        if (child.value("name", "") != head) continue;
        if (slash == std::string::npos) return &child;
        if (const Json* found = FindInTemplate(child, rest.substr(slash + 1))) return found;
    }
    return nullptr;
}

const Json* TemplateObject(const std::string& path, std::map<std::string, Json>& templates) {
    const std::string view = ViewOf(path);
    if (!templates.count(view)) {
        const std::string room = view.substr(0, view.find('_'));
        std::ifstream in(fs::path(XE_SOURCE_DIR) / "content/Templates/Rooms" / room / (view + ".json"));
        templates[view] = in ? Json::parse(in, nullptr, false) : Json();
    }
    const Json& root = templates[view];
    if (!root.is_object() || path.find('/') == std::string::npos) return nullptr;
    return FindInTemplate(root, path.substr(path.find('/') + 1));
}

// The object's sprite rules, each a group of conditions; the empty group is the default.
std::vector<States> SpriteRules(const Json& object) {
    std::vector<States> rules;
    for (auto& c : object.value("components", Json::array()))
        for (auto& rule : c.value("setSpriteInfo", Json::array())) {
            States group;
            for (auto& s : rule.value("stateSets", Json::array()))
                group[s.value("stateName", "")] = s.value("stateNum", 0);
            rules.push_back(std::move(group));
        }
    return rules;
}

// The state settings that show each rule of the close-up: the rule's own conditions, and each of
// them undone in turn (a pickup's "lying there" with the item taken), over the fixed states. A rule
// the fixed states rule out (a nose lit while the finger is on it) is never seen beside another view.
std::vector<States> Cases(const std::vector<States>& rules, const States& fixed) {
    std::vector<States> cases{fixed};
    for (auto& rule : rules) {
        if (rule.empty()) continue;
        bool ruledOut = false;
        for (auto& [s, v] : rule) ruledOut = ruledOut || (fixed.count(s) && fixed.at(s) != v);
        if (ruledOut) continue;
        States base = fixed;
        for (auto& [s, v] : rule) base[s] = v;
        cases.push_back(base);
        for (auto& [s, v] : rule) {
            if (fixed.count(s)) continue;
            States undone = base;
            undone[s] = v == 0 ? 1 : 0;
            cases.push_back(undone);
        }
    }
    std::sort(cases.begin(), cases.end());
    cases.erase(std::unique(cases.begin(), cases.end()), cases.end());
    return cases;
}

std::string Describe(const States& states) {
    std::string out;
    for (auto& [s, v] : states)
        if (v != 0) out += (out.empty() ? "" : ", ") + s + "=" + std::to_string(v);
    return out.empty() ? "every state 0" : out;
}

class ViewAgreementTest : public ::testing::Test {
protected:
    GameHarness h{XE_BUILD_CONTENT};

    void SetUp() override { ASSERT_EQ("", h.driver().Execute("load-scene MainGame")); }

    void Set(const std::set<std::string>& involved, const States& values) {
        for (auto& s : involved) {
            auto it = values.find(s);
            ASSERT_EQ("", h.driver().Execute("set-state " + s + " " +
                                             std::to_string(it == values.end() ? 0 : it->second)));
        }
    }
    // The sprite an object shows in a view created afresh ("none" when it draws nothing).
    std::string SpriteIn(const std::string& path) {
        const std::string view = ViewOf(path);
        std::string err = h.driver().Execute("view " + view);
        if (!err.empty()) return "(" + err + ")";
        eng::GameObject* go = h.Find(path);
        if (!go) return "(no object " + path + ")";
        auto* sr = go->GetComponent<eng::SpriteRenderer>();
        if (!sr) return "(no SpriteRenderer on " + path + ")";
        return sr->sprite ? sr->sprite->path : "none";
    }
};

TEST_F(ViewAgreementTest, EveryViewOfAnObjectShowsItsCurrentState) {
    std::string error;
    const std::vector<Pair> pairs = ListedPairs(error);
    ASSERT_FALSE(pairs.empty()) << error;

    std::map<std::string, Json> templates;
    std::ostringstream problems;
    for (const Pair& p : pairs) {
        const std::string where = "docs/GAME.md:" + std::to_string(p.line) + " " + p.closeUp;
        const Json* close = TemplateObject(p.closeUp, templates);
        if (!close) {
            problems << "\n  " << where << ": no such object in its view's template";
            continue;
        }
        const std::vector<States> rules = SpriteRules(*close);
        if (rules.size() < 2) {
            problems << "\n  " << where << ": the close-up object has no state-driven picture";
            continue;
        }
        // Every state either side names starts from 0 in each case, so that one case leaves nothing
        // behind for the next.
        std::set<std::string> involved;
        for (auto& [s, v] : p.fixed) involved.insert(s);
        for (auto& r : rules)
            for (auto& [s, v] : r) involved.insert(s);
        std::vector<std::string> others;
        for (auto& other : p.others) {
            const Json* o = TemplateObject(other, templates);
            if (!o) {
                problems << "\n  " << where << ": " << other << " is no object in its view's template";
                continue;
            }
            others.push_back(other);
            for (auto& r : SpriteRules(*o))
                for (auto& [s, v] : r) involved.insert(s);
        }
        if (others.empty()) continue;

        // close-up picture -> other picture, and back, per other object
        std::map<std::string, std::map<std::string, std::string>> forward, backward;
        std::map<std::string, std::map<std::string, States>> firstSeen;
        for (const States& c : Cases(rules, p.fixed)) {
            Set(involved, c);
            const std::string closeSprite = SpriteIn(p.closeUp);
            for (auto& other : others) {
                const std::string otherSprite = SpriteIn(other);
                auto& fwd = forward[other];
                auto& bwd = backward[other];
                if (fwd.count(closeSprite) && fwd[closeSprite] != otherSprite)
                    problems << "\n  " << where << " shows " << closeSprite << " both at ["
                             << Describe(firstSeen[other][closeSprite]) << "] and at [" << Describe(c)
                             << "], but " << other << " shows " << fwd[closeSprite] << " and " << otherSprite;
                else if (bwd.count(otherSprite) && bwd[otherSprite] != closeSprite)
                    problems << "\n  " << other << " shows " << otherSprite << " both at ["
                             << Describe(firstSeen[other][bwd[otherSprite]]) << "] and at [" << Describe(c)
                             << "], while " << where << " shows " << bwd[otherSprite] << " and "
                             << closeSprite;
                if (!fwd.count(closeSprite)) {
                    fwd[closeSprite] = otherSprite;
                    firstSeen[other][closeSprite] = c;
                }
                if (!bwd.count(otherSprite)) bwd[otherSprite] = closeSprite;
            }
        }
    }
    EXPECT_TRUE(problems.str().empty()) << "views that disagree on what an object shows:" << problems.str();
}

}  // namespace
}  // namespace Trevalo::Scripts::Content
