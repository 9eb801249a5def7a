#include "engine/automation/InputRecorder.h"

#include <algorithm>

#include "engine/automation/Monkey.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace eng {

InputRecorder::InputRecorder(const std::string& file) : path_(file), file_(std::fopen(file.c_str(), "w"), &std::fclose) {
    if (ok()) Line("# recorded input: a driver script; replay with --script on the same content and starting saves");
}

void InputRecorder::Attach(Engine& engine) {
    if (!ok()) return;
    if (++launches_ > 1) Line("restart");
    // A script begins with the first scene started (one frame), as a restart ends.
    written_ = 1;
    engine.input().pushObserver = [this, &engine](const PointerEvent& e) { OnPush(engine, e); };
}

void InputRecorder::OnPush(Engine& engine, const PointerEvent& e) {
    // The event is handled by the next frame; the script's press-at / release-at runs that frame.
    const int64_t now = engine.time().frameCount;
    if (now > written_) Line("frames " + std::to_string(now - written_));
    Vec2 p = Monkey::ToReference(engine, e.position);
    // A finger at the very edge of a letterboxed window may land a hair outside the screen.
    p = {std::clamp(p.x, 0.0f, 1080.0f), std::clamp(p.y, 0.0f, 1920.0f)};
    Line(std::string(e.phase == PointerPhase::Down ? "press-at " : "release-at ") + Monkey::PointText(p));
    written_ = std::max(written_, now + 1);
}

void InputRecorder::Line(const std::string& text) {
    std::fputs(text.c_str(), file_.get());
    std::fputc('\n', file_.get());
    std::fflush(file_.get());
}

}  // namespace eng
