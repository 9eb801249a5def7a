#pragma once
// Confines the game camera's picture to the largest centred rectangle of the target aspect ratio
// (9:16 unless the content says otherwise): bars above and below on relatively taller screens,
// left and right on wider ones. Fitted at creation and again on the first frame, then whenever
// the screen's pixel size changes (rotation, window resize, split screen); a frame whose screen
// size is the one last fitted leaves the viewport alone. All arithmetic is single-precision.
//
// Sits on the object of the eng::Camera it fits; without one it logs an error once and does
// nothing. A screen or target with no height is logged and skipped.
#include <cstdint>
#include <utility>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace eng {
class Camera;
}

namespace Trevalo::Scripts::Camera {

class CameraInit : public eng::Component {
public:
    // Width and height parts of the target aspect ratio.
    float x_aspect = 9;
    float y_aspect = 16;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("x_aspect", &C::x_aspect)("y_aspect", &C::y_aspect);
    }

    void Awake() override;
    void Update() override;

    // Refits when the screen's pixel size differs from the one stored at the last refit.
    void Refresh();
    // Sets the camera's normalized viewport for a target of width:height on the current screen.
    void calcAspect(float width, float height);

private:
    eng::Camera* FindCamera();

    std::pair<int32_t, int32_t> lastScreenSize{0, 0};
    bool reportedMissingCamera_ = false;
};

}  // namespace Trevalo::Scripts::Camera
