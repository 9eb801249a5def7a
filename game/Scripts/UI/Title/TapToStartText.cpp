/*
 * Start launches two endless yoyo sequences on one transform, both linked to the label's object
 * because neither ends by itself.
 */
#include "Scripts/UI/Title/TapToStartText.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/tween/Sequence.h"

namespace Trevalo::Scripts::UI::Title {

void TapToStartText::Start() {
    eng::Transform* t = transform();
    eng::Sequence::Create()
        ->Append(eng::Tweens::RotateLocal(t, _rotateToVector3, _animTime))
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetLink(gameObject());
    // A separate sequence, since appending to the first would run after the turn. With _animTime
    // 2, a turn takes 2 s and a pulse 1 s each way.
    eng::Sequence::Create()
        ->Append(eng::Tweens::ScaleLocal(t, _scaleToVector3, _animTime / 2))
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetLink(gameObject());
}

}  // namespace Trevalo::Scripts::UI::Title

XE_COMPONENT(Trevalo::Scripts::UI::Title::TapToStartText, "Trevalo.Scripts.UI.Title.TapToStartText")
