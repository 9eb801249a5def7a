#pragma once
// Writes a session's pointer input as a driver script (docs/automation.md), frame-stamped:
// `frames N` for the frames between events, `press-at X Y` / `release-at X Y` (reference pixels)
// for each finger event, `restart` for each later launch. Played with --script on the same
// content and starting saves it gives the same input on the same frames. Two events pushed
// before one frame (a quick tap in a window) replay a frame apart; a window run on real time
// replays on the fixed step. Each line is flushed as it is written, so a killed session keeps
// its input.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace eng {

class Engine;
struct PointerEvent;

class InputRecorder {
public:
    // Opens (truncates) the file; ok() tells whether it could.
    explicit InputRecorder(const std::string& file);
    bool ok() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

    // Follows this engine's pointer input from now on; every launch after the first writes `restart`.
    void Attach(Engine& engine);

private:
    void OnPush(Engine& engine, const PointerEvent& e);
    void Line(const std::string& text);

    std::string path_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
    int launches_ = 0;
    int64_t written_ = 0;  // the frame count the script has reached in this launch
};

}  // namespace eng
