#pragma once
// The menu's sound switch: after the base button feedback it flips isOnSound. Switching off shows
// offSprite and mutes the music, then the effects; switching on shows onSprite and unmutes both.
// Muted music plays on silently, so switching on resumes it where it is. The mute lives in the
// audio manager (it lasts across scenes and is not saved).
//
// A new button (the menu is created anew each time it opens) starts from the audio manager's
// actual state: on, unless the music source is muted, in which case it shows offSprite. Without an
// audio manager it starts on.
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/content/Assets.h"
#include "engine/render/Image.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

class SoundButton : public Base::ButtonBase {
public:
    eng::Ref<eng::Image> audioButtonImage;
    eng::SpriteRef onSprite;
    eng::SpriteRef offSprite;
    bool isOnSound = true;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("audioButtonImage", &C::audioButtonImage)("onSprite", &C::onSprite)("offSprite", &C::offSprite);
    }

    void Start() override;
    void OnClick();

private:
    void ShowSprite(const eng::SpriteRef& sprite);
};

}  // namespace Trevalo::Scripts::UI::MainGame::Menu
