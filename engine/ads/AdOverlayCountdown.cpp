/*
 * Turns the seconds left into the label's text, at the start and on each update until the
 * countdown has finished.
 */
#include "engine/ads/AdOverlayCountdown.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Text.h"

namespace eng {

std::string AdOverlayCountdown::Caption(bool rewarded, double seconds) {
    if (seconds <= 0) return rewarded ? "Reward earned. Tap \xC3\x97 to close." : "Tap \xC3\x97 to close.";
    // Rounds up, so 4.2 shows 5 and the last fraction of a second still shows 1; the tiny
    // subtraction keeps 3.0000000001 from showing 4.
    int whole = static_cast<int>(std::ceil(seconds - 1e-9));
    return (rewarded ? "Reward in " : "Ad ends in ") + std::to_string(whole) + " s";
}

void AdOverlayCountdown::Start() {
    if (auto* t = label.Get()) t->text = Caption(rewarded, remaining);
}

void AdOverlayCountdown::Update() {
    if (finished_) return;
    remaining -= Engine::Get().time().deltaTime;
    if (remaining < 1e-6) remaining = 0;
    if (auto* t = label.Get()) t->text = Caption(rewarded, remaining);
    if (remaining > 0) return;
    finished_ = true;
    // Moved into a local first, so the callable stays alive even if running it destroys this
    // component.
    if (auto end = std::move(onEnd)) end();
}

}  // namespace eng
