/*
 * Closes the item detail canvas, taken to be the button's topmost ancestor. A click plays the
 * hiding animation of the canvas's first child, and the end of that animation destroys the canvas
 * together with this button.
 */
#include "Scripts/UI/MainGame/Item/ItemDetailPanelCloseButton.h"

#include "Scripts/DoTween/DOTweenSetting.h"
#include "Scripts/Extension/EventTriggerExtension.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::MainGame::Item {

void ItemDetailPanelCloseButton::Start() {
    ButtonBase::Start();
    eng::Ref<ItemDetailPanelCloseButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick,
                                                       [self] {
                                                           if (self) self->OnClick();
                                                       });
}

void ItemDetailPanelCloseButton::OnClick() {
    eng::GameObject* canvas = gameObject()->root();
    eng::Ref<eng::GameObject> canvasRef(canvas);
    // The child count is tested first because GetChild(0) needs a child; a canvas without children
    // takes the same path as one without the tween.
    DoTween::DOTweenSetting* tween =
        canvas->childCount() > 0 ? canvas->GetChild(0)->GetComponent<DoTween::DOTweenSetting>() : nullptr;
    if (!tween) {
        // Without its hiding animation the canvas still has to go: the player asked to close it.
        eng::Log::Error(canvas->Path() + ": the item detail canvas has no DOTweenSetting on its first child");
        eng::Engine::Get().Destroy(canvas);
        return;
    }
    // Destroying inside the callback lets the animation finish first. The canvas may already be
    // gone by then, so the Ref is tested before use.
    tween->StartHidingTweens([canvasRef] {
        if (canvasRef) eng::Engine::Get().Destroy(canvasRef.Get());
    });
}

}  // namespace Trevalo::Scripts::UI::MainGame::Item

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Item::ItemDetailPanelCloseButton,
             "Trevalo.Scripts.UI.MainGame.Item.ItemDetailPanelCloseButton")
