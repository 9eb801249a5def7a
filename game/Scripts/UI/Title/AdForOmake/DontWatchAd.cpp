/*
 * Wires a click to the shared panel-closing helper; nothing is saved and no ad is requested on
 * this path.
 */
#include "Scripts/UI/Title/AdForOmake/DontWatchAd.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/Common/PanelTransition.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::UI::Title::AdForOmake {

void DontWatchAd::Start() {
    ButtonBase::Start();
    eng::Ref<DontWatchAd> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });
}

void DontWatchAd::OnClick() {
    // The button sits inside the screen it closes, so the root is passed; destroying only its own
    // object would leave the rest of the screen standing.
    Common::PanelTransition::CloseAndDestroy(gameObject()->root(), "DontWatchAd on '" + gameObject()->Path() + "'");
}

}  // namespace Trevalo::Scripts::UI::Title::AdForOmake

XE_COMPONENT(Trevalo::Scripts::UI::Title::AdForOmake::DontWatchAd, "Trevalo.Scripts.UI.Title.AdForOmake.DontWatchAd")
