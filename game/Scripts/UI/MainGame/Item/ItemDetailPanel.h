#pragma once
// The tappable picture of the item detail canvas, and the second way to use items: a tap on the
// closed hello sheet unfolds it; a tap on the closed wine while the corkscrew is selected opens the
// bottle. Each conversion writes the states (the item panel rebuilds inside those writes), then
// makes sure the panel shows and selects the new item, and finally sets the picture and plays the
// sound. A tap on any other item, or on the wine without the corkscrew, changes no state.
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"

namespace Trevalo::Scripts::UI::MainGame::Item {

class ItemDetailPanel : public eng::Component {
public:
    // Editor-set, in declaration order.
    eng::Ref<eng::Image> _detailImage;
    eng::SpriteRef _openZoomWineSprite;
    eng::SpriteRef _zoomWineSprite;
    eng::SpriteRef _openHelloSprite;
    eng::AudioClipRef _openWineClip;
    eng::AudioClipRef _openHelloClip;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_detailImage", &C::_detailImage)("_openZoomWineSprite", &C::_openZoomWineSprite)(
            "_zoomWineSprite", &C::_zoomWineSprite)("_openHelloSprite", &C::_openHelloSprite)(
            "_openWineClip", &C::_openWineClip)("_openHelloClip", &C::_openHelloClip);
    }

    // Installs the click handler that runs the use step.
    void Start() override;
    // The use step of one tap on the picture.
    void UseItem();

private:
    void SetPicture(const eng::SpriteRef& sprite);
    static void Play(const eng::AudioClipRef& clip);
};

}  // namespace Trevalo::Scripts::UI::MainGame::Item
