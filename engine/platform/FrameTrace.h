#pragma once
// The frame trace, for the benchmarks: with --frame-trace every frame writes one line to standard
// output, in order with what a script prints (`echo` marks), so a measuring program can cut a run
// into the stretches it times. Off by default; the game never reads it.
//
//   @frame N SCENE WALL CPU RENDER PRESENT LOADS     (tab-separated)
//     N frame count, SCENE the current scene, WALL the monotonic clock in seconds after the frame
//     was shown, CPU this thread's CPU seconds so far (less the trace's own), RENDER and PRESENT
//     the CPU seconds of this frame's render phase and of showing it, LOADS the pictures
//     rasterised or read so far.
//   @draws N COUNT                                   when the frame's drawing calls differ from
//   @op KIND CLIP BLEND TW TH X Y W H ANGLE FLIP R G B A WHAT   the last ones written (not their
//                                                    positions alone): COUNT @op lines follow
//     KIND clear|sprite|text|fill, CLIP 1 for the world items (clipped to the viewport whose
//     rectangle the clear line gives), TW TH the picture's pixel size, X Y W H where it landed,
//     WHAT the picture's file or the text (tabs and line breaks as spaces).
#include <cstdio>
#include <vector>

#include "engine/render/DrawOp.h"

namespace eng {

class Engine;
class RenderBackend;

class FrameTrace {
public:
    static constexpr const char* kOption = "--frame-trace";

    explicit FrameTrace(std::FILE* out) : out_(out) {}

    // Records the drawing calls of the engine's current backend from now on.
    void Attach(Engine& e);
    // After a frame has been shown; `presentCpu`: this thread's CPU seconds showing it (0 headless).
    void FrameDone(Engine& e, double presentCpu);

    static double ThreadCpuSeconds();
    static double WallSeconds();

private:
    void WriteDraws(long long frame);

    std::FILE* out_;
    std::vector<DrawOp> ops_;
    RenderBackend* attached_ = nullptr;
    size_t lastSignature_ = 0;
    double overhead_ = 0;  // CPU seconds the trace itself took, left out of CPU
};

}  // namespace eng
