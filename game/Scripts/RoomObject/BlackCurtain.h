#pragma once
// The black curtain the scripted sequences play behind: a template (an overlay canvas whose root's
// first child carries the DOTweenSetting) created at the top level of the scene, so a room move
// under it does not take it away. Showing covers the view, hiding uncovers it; each takes a
// completion action.
//
// Bad content never leaves the game stuck behind IsAnimating: an unset or broken template is
// logged (the owner and its field named) and the sequence goes on without a curtain; a curtain
// without a DOTweenSetting on its first child is logged and the completion action runs in the next
// frame instead of after the animation.
#include <functional>
#include <string>

#include "engine/content/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Trevalo::Scripts::RoomObject {

class BlackCurtain {
public:
    // The created curtain, or nullptr (logged) when `prefab` is unset or cannot be created.
    static eng::GameObject* Create(const eng::TemplateRef& prefab, const eng::Component& owner,
                                   const char* field);
    // Plays the showing / hiding preset; `onCompedAction` may be empty.
    static void Show(eng::GameObject* curtain, std::function<void()> onCompedAction);
    static void Hide(eng::GameObject* curtain, std::function<void()> onCompedAction);
    // Destroys the curtain if it is still there.
    static void Remove(const eng::Ref<eng::GameObject>& curtain);

private:
    static void Play(eng::GameObject* curtain, bool show, std::function<void()> onCompedAction);
};

}  // namespace Trevalo::Scripts::RoomObject
