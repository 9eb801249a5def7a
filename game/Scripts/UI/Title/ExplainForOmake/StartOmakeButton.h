#pragma once
// A level's start button on the explanation screen: after the base button feedback it fades
// through black into the game screen of _omakeLevel. The black screen is created and shown; once
// it is fully black, in this order: the level's game screen is created (behind the black), the
// black screen starts hiding (and is destroyed when it has), and the explanation screen (this
// button's root) is destroyed. Input stays locked by the black screen's transitions throughout.
//
// A _omakeLevel outside the enumeration throws std::out_of_range("") when black is reached. A
// black screen that cannot be created or has no preset is logged and skipped: the game screen
// opens without the fade.
#include "Scripts/UI/Base/ButtonBase.h"
#include "Scripts/UI/Title/Omake/OmakeLevelType.h"
#include "engine/content/Assets.h"
#include "engine/core/GameObject.h"

namespace Trevalo::Scripts::UI::Title::ExplainForOmake {

class StartOmakeButton : public Base::ButtonBase {
public:
    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("_blackCanvasPrefab", &C::_blackCanvasPrefab)("_omakeLevel", &C::_omakeLevel)(
            "_easyOmakeCanvasPrefab", &C::_easyOmakeCanvasPrefab)("_difficultOmakeCanvasPrefab",
                                                                  &C::_difficultOmakeCanvasPrefab);
    }

    void Start() override;
    void OnClick();

private:
    friend struct StartOmakeButtonTestAccess;

    eng::TemplateRef _blackCanvasPrefab;
    Omake::OmakeLevelType _omakeLevel = Omake::OmakeLevelType::Easy;
    eng::TemplateRef _easyOmakeCanvasPrefab;
    eng::TemplateRef _difficultOmakeCanvasPrefab;

    // Step 2, once black is fully shown (`black` may be gone or null when there was no fade).
    static void OnBlackShown(const eng::TemplateRef& gameScreen, eng::Ref<eng::GameObject> black,
                             eng::Ref<eng::GameObject> explain, const std::string& who);
};

}  // namespace Trevalo::Scripts::UI::Title::ExplainForOmake
