#pragma once
// The how-to's looping demonstration of using an item: a pointer taps the item in a mini item
// strip, then the box above it, then the coin the box gave, and the pictures change after each
// tap. One pass lasts 8.5 s and restarts at once, forever, for as long as the component's object
// lives (the sequence is linked to it). The content disables the component; the how-to screen
// enables it once the demonstration's page has finished appearing, and the pass starts then.
//
//   at 0    wait 1 s                       at 5    hide tap mark, show _topImage; wait 1 s
//   at 1    pointer to (14, 74) in 1 s     at 6    pointer to (14, 74) in 1 s
//   at 2    show tap mark; wait 0.5 s      at 7    show tap mark; wait 0.5 s
//   at 2.5  hide tap mark, hide _initItemImage; wait 1 s
//   at 3.5  pointer to (14, 290) in 1 s    at 7.5  hide tap mark, show _itemImage; wait 1 s
//   at 4.5  show tap mark; wait 0.5 s      at 8.5  show _initItemImage, hide _topImage and _itemImage
//
// Positions are local positions of _tapRectTransform in its parent's UI units; the moves use the
// tween facility's default ease. Each pass restarts the pointer from where the first pass found
// it. An unset reference is logged once; its steps are skipped and the timing is kept.
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace Trevalo::Scripts::UI::HowTo {

class AnimExplainUseItem : public eng::Component {
public:
    eng::Ref<eng::RectTransform> _tapRectTransform;
    eng::Ref<eng::GameObject> _tapImage;
    eng::Ref<eng::GameObject> _initItemImage;
    eng::Ref<eng::GameObject> _topImage;
    eng::Ref<eng::GameObject> _itemImage;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_tapRectTransform", &C::_tapRectTransform)("_tapImage", &C::_tapImage)(
            "_initItemImage", &C::_initItemImage)("_topImage", &C::_topImage)("_itemImage", &C::_itemImage);
    }

    // One pass, in seconds.
    static constexpr float kPassSeconds = 8.5f;
    // The two spots the pointer taps: the item slot (lower) and the box (upper).
    static constexpr eng::Vec3 kLowerSpot{14, 74, 0};
    static constexpr eng::Vec3 kUpperSpot{14, 290, 0};

    // Builds the pass and plays it forever.
    void Start() override;

private:
    void ReportUnset() const;
};

}  // namespace Trevalo::Scripts::UI::HowTo
