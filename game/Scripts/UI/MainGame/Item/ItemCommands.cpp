// Driver commands on the item panel of the loaded main game scene:
//   expect-selected-item NAME|none   the panel's selectedItemName
//   expect-detail-item NAME|none     the panel's detailItemName
//   expect-items [NAME ...]          the items shown, in the strip's order (left to right); no
//                                    names: the strip is empty
//   expect-first-get NAME true|false the item's saved first-acquisition flag
//   expect-count PATH N              how many live objects the path names (exact or as a suffix)
#include <charconv>
#include <string>
#include <vector>

#include "Scripts/Managers/StateManager.h"
#include "Scripts/UI/MainGame/Item/ItemButton.h"
#include "Scripts/UI/MainGame/Item/ItemPanelManager.h"
#include "engine/automation/Driver.h"
#include "engine/core/Engine.h"

namespace Trevalo::Scripts::UI::MainGame::Item {

namespace {

using ItemName = ::Trevalo::Scripts::Item::ItemName;

// An empty optional prints as "none", the same word ParseItem accepts, so messages use the
// vocabulary of the commands.
std::string Name(const std::optional<ItemName>& item) {
    return item ? eng::EnumName(*item) : "none";
}

std::string Join(const std::vector<std::string>& words) {
    std::string s;
    // The separator is added only once s has content: two words A and B give "A B", and an empty
    // list ends as "(nothing)".
    for (auto& w : words) s += (s.empty() ? "" : " ") + w;
    return s.empty() ? "(nothing)" : s;
}

// "" and the parsed value, or the reason.
std::string ParseItem(const std::string& word, std::optional<ItemName>& out) {
    // "none" is a successful parse that leaves out empty, so a caller that needs a real item has
    // to test out as well as the error text.
    if (word == "none") {
        out.reset();
        return "";
    }
    auto item = eng::EnumFromName<ItemName>(word);
    if (!item) return "unknown item name '" + word + "'";
    out = *item;
    return "";
}

// Shared body of the two commands that compare an optional item of the panel; the member pointer
// selects which field is read.
std::string ExpectOptional(const eng::Driver::Args& a, const char* usage, const char* what,
                           std::optional<ItemName> ItemPanelManager::*field) {
    if (a.words.size() != 1) return std::string("usage: ") + usage;
    std::optional<ItemName> want;
    if (auto err = ParseItem(a.words[0], want); !err.empty()) return err;
    auto* panel = ItemPanelManager::ExistingInstance();
    if (!panel) return "no ItemPanelManager in the loaded scenes";
    // Optionals compare by presence first: two empty ones are equal, and an empty one never equals
    // a named item.
    if (panel->*field == want) return "";
    return std::string(what) + " is " + Name(panel->*field) + ", expected " + a.words[0];
}

// The commands are registered as a side effect of initialising this constant. A handler's empty
// result means the expectation holds; any other text is the reason it failed.
const bool kRegistered = [] {
    eng::Driver::Register("expect-selected-item", [](eng::Driver&, const eng::Driver::Args& a) {
        return ExpectOptional(a, "expect-selected-item NAME|none", "the selected item",
                              &ItemPanelManager::selectedItemName);
    });
    eng::Driver::Register("expect-detail-item", [](eng::Driver&, const eng::Driver::Args& a) {
        return ExpectOptional(a, "expect-detail-item NAME|none", "the detail item",
                              &ItemPanelManager::detailItemName);
    });
    eng::Driver::Register("expect-items", [](eng::Driver&, const eng::Driver::Args& a) -> std::string {
        auto* panel = ItemPanelManager::ExistingInstance();
        if (!panel) return "no ItemPanelManager in the loaded scenes";
        std::vector<std::string> shown;
        // Walks the panel's children in their own order, because that order is what the expected
        // names are compared against.
        for (const auto& child : panel->gameObject()->children()) {
            // A removed button can remain among the children until its destruction is carried out,
            // so it must not count as shown.
            if (child->IsDestroyPending()) continue;
            auto* button = child->GetComponent<ItemButton>();
            if (!button) continue;
            std::string name = eng::EnumName(button->itemName);
            const auto* recorded = panel->createdItemButtons.Find(button->itemName);
            // The record must point at this very child. A second button for an item recorded under
            // another object gets the "(unrecorded)" suffix, so its name can no longer match the
            // expected word.
            if (!recorded || recorded->Get() != child.get()) name += "(unrecorded)";
            shown.push_back(name);
        }
        // Catches the opposite mismatch, a record without a visible button: 3 records against 2
        // shown buttons fail here, before the names are compared.
        if (panel->createdItemButtons.size() != shown.size())
            return "the panel records " + std::to_string(panel->createdItemButtons.size()) +
                   " buttons but shows " + Join(shown);
        // The comparison covers order and length, so the same items in another order fail, and a
        // command without names matches only an empty strip.
        if (shown == a.words) return "";
        return "the strip shows " + Join(shown) + ", expected " + Join(a.words);
    });
    eng::Driver::Register("expect-first-get", [](eng::Driver&, const eng::Driver::Args& a) -> std::string {
        if (a.words.size() != 2 || (a.words[1] != "true" && a.words[1] != "false"))
            return "usage: expect-first-get NAME true|false";
        std::optional<ItemName> item;
        // "none" parses without an error but leaves item empty, and this command needs an item;
        // that case gets its own message, and the dereference below relies on it being ruled out.
        if (auto err = ParseItem(a.words[0], item); !err.empty() || !item)
            return err.empty() ? "name an item" : err;
        auto* states = Managers::StateManager::ExistingInstance();
        if (!states) return "no StateManager in the loaded scenes";
        // Find yields a pointer, which keeps a missing entry distinct from a stored false.
        const bool* flag = states->itemFirstGetStates.Find(*item);
        if (!flag) return "itemFirstGetStates has no entry " + a.words[0];
        std::string have = *flag ? "true" : "false";
        if (have == a.words[1]) return "";
        return "the first-acquisition flag of " + a.words[0] + " is " + have + ", expected " + a.words[1];
    });
    eng::Driver::Register("expect-count", [](eng::Driver& d, const eng::Driver::Args& a) -> std::string {
        int want = 0;
        if (a.words.size() != 2) return "usage: expect-count PATH N";
        const std::string& n = a.words[1];
        auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), want);
        // The error code rejects words that are not numbers or do not fit an int, the end pointer
        // rejects trailing characters such as "2x", and the last test rejects "-1".
        if (ec != std::errc() || ptr != n.data() + n.size() || want < 0) return "usage: expect-count PATH N";
        const std::string& path = a.words[0];
        // The leading slash makes a suffix match only at a whole object name: "Button" matches
        // "Canvas/Button" but not "Canvas/OkButton".
        const std::string tail = "/" + path;
        int have = 0;
        d.engine().ForEachObject([&](eng::GameObject* g) {
            // Objects waiting for destruction are not counted as live.
            if (g->IsDestroyPending()) return;
            std::string p = g->Path();
            // The size test comes before the subtraction, which would wrap around for a path
            // shorter than the tail. For "Canvas/Button" and "/Button" the comparison starts at 13
            // - 7 = 6.
            if (p == path ||
                (p.size() > tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0))
                ++have;
        });
        if (have == want) return "";
        return "'" + path + "' names " + std::to_string(have) + " objects, expected " + n;
    });
    return true;
}();

}  // namespace

}  // namespace Trevalo::Scripts::UI::MainGame::Item
