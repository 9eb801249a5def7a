/*
 * Wires a button's click to its feedback and ties the input lock to the punch animation. The
 * handler attached at start plays the sound first and then picks the animation, which takes the
 * lock before its tween begins. The lock is given back from two places, the tween's completion and
 * the destroy step, both under the same instance id.
 */
#include "Scripts/UI/Base/ButtonBase.h"

#include <stdexcept>

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/Managers/InputManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Sequence.h"

namespace Trevalo::Scripts::UI::Base {

void ButtonBase::Start() {
    eng::Ref<ButtonBase> self(this);
    // The sound and animation type are read through the reference at each click, so a value
    // changed after the start step takes effect on the next click.
    Extension::EventTriggerExtension::AddEventListener(
        gameObject(), eng::EventTriggerType::PointerClick, [self] {
            if (!self) return;  // this component was removed on its own; its trigger entry stays behind
            // A missing audio manager is already reported by its Instance(); the click goes on.
            if (auto* audio = Audio::AudioManager::Instance()) audio->SEPlayOneShot(self->targetClip);
            switch (self->_defaultAnimType) {
                case ButtonDefaultAnimType::NONE:
                    break;
                case ButtonDefaultAnimType::PUNCH1:
                    self->PunchAnim1();
                    break;
                default:
                    throw std::out_of_range("");
            }
        });
}

void ButtonBase::OnDestroy() {
    RemoveLockID();
}

void ButtonBase::RegisterLockID() {
    if (auto* input = Managers::InputManager::Instance()) input->AddLockID(gameObject()->GetInstanceID());
}

void ButtonBase::RemoveLockID() {
    if (auto* input = Managers::InputManager::Instance()) input->RemoveLockID(gameObject()->GetInstanceID());
}

void ButtonBase::PunchAnim1() {
    RegisterLockID();
    // A UI object is scaled through its RectTransform; an object without one falls back to its
    // plain transform.
    eng::Transform* target = rectTransform() ? rectTransform() : transform();
    eng::Ref<ButtonBase> self(this);
    eng::Sequence::Create()
        ->Append(eng::Tweens::PunchScale(target, {-0.1f, 0.2f, 0}, 0.3f, 12, 1.0f))
        .SetLink(gameObject())
        .OnComplete([self] {
            // If the button is gone by now, OnDestroy has already released the lock.
            if (self) self->RemoveLockID();
        });
}

}  // namespace Trevalo::Scripts::UI::Base

XE_COMPONENT(Trevalo::Scripts::UI::Base::ButtonBase, "Trevalo.Scripts.UI.Base.ButtonBase")
