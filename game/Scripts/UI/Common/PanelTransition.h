#pragma once
// The one way menus, panels and screens come and go: a template created at the top level of the
// scene whose root's first child carries the tween preset (DOTweenSetting) of its entrance and
// exit. Bad content never leaves a screen stuck: a panel without its preset is logged and closes
// at once.
#include <functional>
#include <string>

#include "engine/content/Assets.h"
#include "engine/core/GameObject.h"

namespace Trevalo::Scripts::DoTween {
class DOTweenSetting;
}

namespace Trevalo::Scripts::UI::Common {

class PanelTransition {
public:
    // The preset on the root's first child; nullptr, logged as an error naming `who`, when the
    // root is null or has no such child or component.
    static DoTween::DOTweenSetting* FirstChildTween(eng::GameObject* root, const std::string& who);

    // Creates the template at the top level of the scene; with `playShowing`, also plays the
    // showing preset of its first child. Returns the root, or nullptr (logged) when the template
    // is unset or could not be created. A missing preset is logged; the panel stays as created.
    static eng::GameObject* Open(const eng::TemplateRef& tmpl, bool playShowing, const std::string& who);

    // Plays the hiding preset of the root's first child; once it has finished, runs `beforeDestroy`
    // (if any) and destroys the root. Without a preset the same happens at once (logged).
    static void CloseAndDestroy(eng::GameObject* root, const std::string& who,
                                std::function<void()> beforeDestroy = nullptr);
};

}  // namespace Trevalo::Scripts::UI::Common
