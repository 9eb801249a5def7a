#pragma once
// The hint menu's content switch, applied once when the menu starts: while a topic is current the
// `clearHideObjects` (the hint and answer buttons, the explaining line) are shown and the
// `clearDisplayObjects` (the finished-game content) hidden; when every step is done, the other way
// round. The menu is not re-evaluated while it stays open.
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Trevalo::Scripts::UI::MainGame::HintMenu {

class HintMenu : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> clearHideObjects;
    std::vector<eng::Ref<eng::GameObject>> clearDisplayObjects;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("clearHideObjects", &C::clearHideObjects)("clearDisplayObjects", &C::clearDisplayObjects);
    }

    // Without a hint selection in the scene (logged by its lookup) the menu stays as authored.
    void Start() override;
};

}  // namespace Trevalo::Scripts::UI::MainGame::HintMenu
