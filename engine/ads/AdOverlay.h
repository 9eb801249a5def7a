#pragma once
// Builds the full-screen overlay of a shown simulated ad (see SimulatedAdNetwork):
//   AdOverlay               canvas above everything (sorting order kSortingOrder), own dispatcher
//     Backdrop              full-screen dim image that takes every tap
//     Card                  the sponsor card: Sponsor (text), Countdown (text, AdOverlayCountdown)
//     CloseButton           image with an event trigger, and its "×" Label
// The object is created in the current scene and moved to the one that survives scene loads.
#include <functional>

namespace eng {

class Engine;
class GameObject;

class AdOverlay {
public:
    static constexpr int kSortingOrder = 32767;

    static GameObject* Build(Engine& engine, bool rewarded, double seconds, std::function<void()> onCountdownEnd,
                             std::function<void()> onCloseTapped);
};

}  // namespace eng
