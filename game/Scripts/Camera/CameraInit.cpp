/*
 * Turns the screen's aspect, compared with the target's, into a normalized viewport on the camera.
 * Awake fits without storing the size, so the stored 0x0 makes the first Update fit again through
 * Refresh, which then returns early until the pixel size changes.
 */
#include "Scripts/Camera/CameraInit.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace Trevalo::Scripts::Camera {

void CameraInit::Awake() {
    calcAspect(x_aspect, y_aspect);
}

void CameraInit::Update() {
    Refresh();
}

void CameraInit::Refresh() {
    eng::Vec2 screen = eng::Engine::Get().render().screenSize();
    const auto width = static_cast<int32_t>(screen.x);
    const auto height = static_cast<int32_t>(screen.y);
    if (width == lastScreenSize.first && height == lastScreenSize.second) return;
    // Stored before the fit, so Refresh warns about an unusable size once, not every frame.
    lastScreenSize = {width, height};
    calcAspect(x_aspect, y_aspect);
}

void CameraInit::calcAspect(float width, float height) {
    eng::Camera* camera = FindCamera();
    if (!camera) return;
    eng::Vec2 screen = eng::Engine::Get().render().screenSize();
    // The negated comparisons also turn away NaN and keep zero out of the divisions below.
    if (!(height > 0) || !(width > 0) || !(screen.y > 0) || !(screen.x > 0)) {
        eng::Log::Warning(
            "CameraInit on '" + gameObject()->Path() + "': cannot fit " + std::to_string(width) + ":" +
            std::to_string(height) + " to a " + std::to_string(static_cast<int>(screen.x)) + "x" +
            std::to_string(static_cast<int>(screen.y)) + " screen; the viewport is left as it is");
        return;
    }
    const float target = width / height;
    // 1080x2400 against 9:16 gives 0.45 / 0.5625 = 0.8: full width, 0.8 high, starting at 0.1.
    // 1200x1600 gives 4/3: 0.75 wide, starting at 0.125.
    const float a = (screen.x / screen.y) / target;
    if (a < 1.0f)
        camera->rect = {0.0f, (1.0f - a) * 0.5f, 1.0f, a};
    else
        camera->rect = {(1.0f - 1.0f / a) * 0.5f, 0.0f, 1.0f / a, 1.0f};
}

eng::Camera* CameraInit::FindCamera() {
    eng::Camera* camera = GetComponent<eng::Camera>();
    if (!camera && !reportedMissingCamera_) {
        reportedMissingCamera_ = true;
        eng::Log::Error("CameraInit on '" + gameObject()->Path() + "': the object has no Camera to fit");
    }
    return camera;
}

}  // namespace Trevalo::Scripts::Camera

XE_COMPONENT(Trevalo::Scripts::Camera::CameraInit, "Trevalo.Scripts.Camera.CameraInit")
