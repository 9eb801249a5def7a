#pragma once
// The tween facility's per-frame driver (placeholder until the tween facility lands).
namespace eng {
class TweenManager {
public:
    void Update(float dt) {}
    void Clear() {}
};
}  // namespace eng
