#pragma once
// Base of every UI button. Each click first gets the base feedback (targetClip as a one-shot
// sound effect, then the press animation of _defaultAnimType), then the button's own action.
//
// A derived button attaches its action in its start step, after the base's:
//
//   void Start() override {
//       ButtonBase::Start();
//       Extension::EventTriggerExtension::AddEventListener(gameObject(),
//           eng::EventTriggerType::PointerClick, [this] { OnClick(); });
//   }
//
// and a derived button that has a destroy step calls ButtonBase::OnDestroy() from it. The handlers
// of one object run in the order they were attached, so the click action runs in the same
// dispatch as the feedback: taking the lock in PunchAnim1 does not stop the click that took it.
//
// PUNCH1 holds an input lock (this object's instance id) for the 0.3 s of the punch; the lock is
// released when the punch completes or the button is destroyed, whichever comes first.
#include "Scripts/UI/Base/ButtonDefaultAnimType.h"
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace Trevalo::Scripts::UI::Base {

class ButtonBase : public eng::Component {
public:
    // Editor-set: the sound of every click; the press animation.
    eng::AudioClipRef targetClip;
    ButtonDefaultAnimType _defaultAnimType = ButtonDefaultAnimType::NONE;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("targetClip", &C::targetClip)("_defaultAnimType", &C::_defaultAnimType);
    }

    // The base start step: attaches the click feedback (sound, then the press animation; an
    // animation type outside the enumeration throws std::out_of_range after the sound).
    void Start() override;
    // The destroy step: releases this button's lock, so a click that destroys its own button
    // leaves no lock behind.
    void OnDestroy() override;

    // Takes / releases the input lock under this button's scene object's instance id.
    void RegisterLockID();
    void RemoveLockID();
    // The press punch: takes the lock, punches the scale by (-0.1, 0.2, 0) over 0.3 s (12
    // vibrations, elasticity 1, back to rest), linked to this object; releases the lock on
    // completion.
    void PunchAnim1();
};

}  // namespace Trevalo::Scripts::UI::Base
