#pragma once
// A tap area of the easy picture: a plain component (no sound, no press animation of its own)
// that reports a click on its object to the game screen's OmakeManager as the mistake
// _mistakeName. Several areas may stand for one mistake (one on each picture).
#include "Scripts/UI/Title/Omake/OmakeManager.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace Trevalo::Scripts::UI::Title::Omake {

class EasyOmakeCheck : public eng::Component {
public:
    OmakeManager::EasyMistakeName _mistakeName = OmakeManager::EasyMistakeName::Raindeer;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_mistakeName", &C::_mistakeName);
    }

    void Start() override;
};

}  // namespace Trevalo::Scripts::UI::Title::Omake
