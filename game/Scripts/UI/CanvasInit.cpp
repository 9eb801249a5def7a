/*
 * Compares the safe area's width-to-height ratio with a fixed threshold and writes 0 or 1 to the
 * scaler on the same object, leaving early when there is no scaler or no usable height.
 */
#include "Scripts/UI/CanvasInit.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Canvas.h"

namespace Trevalo::Scripts::UI {

void CanvasInit::Awake() {
    auto* scaler = GetComponent<eng::CanvasScaler>();
    if (!scaler) {
        eng::Log::Error("CanvasInit on '" + gameObject()->Path() +
                        "': the object has no CanvasScaler to set");
        return;
    }
    eng::Rect safe = eng::Engine::Get().platform().safeArea();
    // Written as a negated test so that a NaN height is turned away along with zero and negative
    // ones, before the division.
    if (!(safe.h > 0)) {
        eng::Log::Warning("CanvasInit on '" + gameObject()->Path() +
                          "': the safe area has no height; the match stays " +
                          std::to_string(scaler->matchWidthOrHeight));
        return;
    }
    const float r = safe.w / safe.h;
    // A 1080 x 1920 area gives exactly 0.5625 and so match 0; 1536 x 2048 gives 0.75 and match 1.
    scaler->matchWidthOrHeight = r > 0.5625f ? 1.0f : 0.0f;
}

}  // namespace Trevalo::Scripts::UI

XE_COMPONENT(Trevalo::Scripts::UI::CanvasInit, "Trevalo.Scripts.UI.CanvasInit")
