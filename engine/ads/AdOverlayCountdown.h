#pragma once
// The countdown of a full-screen simulated ad: counts game seconds down on its text and, when it
// reaches zero, runs its end action once and shows the closing hint.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class Text;

class AdOverlayCountdown : public Component {
public:
    double remaining = 0;
    bool rewarded = false;
    Ref<Text> label;
    std::function<void()> onEnd;

    void Start() override;
    void Update() override;
    bool finished() const { return finished_; }
    // What the label shows for `seconds` left.
    static std::string Caption(bool rewarded, double seconds);

private:
    bool finished_ = false;
};

}  // namespace eng
