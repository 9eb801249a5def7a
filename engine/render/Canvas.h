#pragma once
// A screen-space canvas drawn over the camera's picture. Root canvases are drawn in order of
// sortingOrder (then creation order); inside a canvas, elements draw in hierarchy order. The
// canvas's own rectangle is the screen divided by the scale factor of its CanvasScaler.
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace eng {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    template <class C>
    static void DeclareFields(Fields<C>& f) {
        f("sortingOrder", &C::sortingOrder);
    }
    // Reference units -> screen pixels.
    float ScaleFactor() const;
    bool IsRootCanvas() const;
};

// Scales a canvas with the screen: the factor blends (logarithmically) between width / reference
// width (match 0) and height / reference height (match 1).
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    template <class C>
    static void DeclareFields(Fields<C>& f) {
        f("referenceResolution", &C::referenceResolution)("matchWidthOrHeight", &C::matchWidthOrHeight);
    }
    float ScaleFactor(Vec2 screen) const;
};

// Multiplies alpha down its subtree; can stop the subtree from receiving pointer events.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    template <class C>
    static void DeclareFields(Fields<C>& f) {
        f("alpha", &C::alpha)("blocksRaycasts", &C::blocksRaycasts)("interactable", &C::interactable);
    }
};

}  // namespace eng
