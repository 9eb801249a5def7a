/*
 * Runs a single endless move tween on its own transform, linked to the object so that it ends with
 * it.
 */
#include "Scripts/UI/Loading/LoadingAnim.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/tween/Sequence.h"

namespace Trevalo::Scripts::UI::Loading {

void LoadingAnim::Start() {
    // Yoyo plays every second loop backwards, so a full there-and-back takes twice _animTime.
    eng::Sequence::Create()
        ->Append(eng::Tweens::MoveLocal(transform(), _toMove, _animTime))
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetLink(gameObject());
}

}  // namespace Trevalo::Scripts::UI::Loading

XE_COMPONENT(Trevalo::Scripts::UI::Loading::LoadingAnim, "Trevalo.Scripts.UI.Loading.LoadingAnim")
