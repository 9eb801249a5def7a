/*
 * Prints a timing line for each finished frame, followed by its drawing calls when they differ in
 * kind, picture or size from those last printed. Attach hands the backend the address of ops_, and
 * FrameDone reads what was recorded there, so a FrameTrace must neither move nor die while
 * recording goes on.
 */
#include "engine/platform/FrameTrace.h"

#include <ctime>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/CommandLine.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {

// The comma expression makes the registration run during static initialisation, ahead of the
// parsing in main.
const bool kRegistered =
    (CommandLine::AddOption({FrameTrace::kOption, "", "write a line per frame to standard output (benchmarks)"}),
     true);

const char* KindName(DrawOp::Kind k) {
    switch (k) {
        case DrawOp::Kind::Clear:
            return "clear";
        case DrawOp::Kind::Sprite:
            return "sprite";
        case DrawOp::Kind::Text:
            return "text";
        case DrawOp::Kind::Fill:
            return "fill";
    }
    return "fill";
}

std::string OneLine(std::string s) {
    // Tabs separate the fields and a line break ends the record, so either one inside a text would
    // break the output for its reader.
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

// What is drawn, with which pictures at which sizes; not where.
size_t Signature(const std::vector<DrawOp>& ops) {
    size_t h = ops.size();
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (auto& op : ops) {
        mix(static_cast<size_t>(op.kind));
        mix(std::hash<std::string>{}(op.file));
        // Width and height are packed so that swapping them matters: 64x32 gives 4194336, 32x64
        // gives 2097216.
        mix(static_cast<size_t>(op.texW) * 65536u + static_cast<size_t>(op.texH));
    }
    return h;
}

}  // namespace

double FrameTrace::ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double FrameTrace::WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void FrameTrace::Attach(Engine& e) {
    attached_ = e.render().backend();
    if (attached_) attached_->RecordOps(&ops_);
}

void FrameTrace::FrameDone(Engine& e, double presentCpu) {
    // Both clocks are read before any tracing work, so this call's own cost stays out of the
    // figures it prints.
    double cpu = ThreadCpuSeconds();
    double wall = WallSeconds();
    (void)kRegistered;
    RenderBackend* b = e.render().backend();
    if (b != attached_) Attach(e);  // a new backend records from its next frame
    Scene* scene = e.currentScene();
    long long frame = static_cast<long long>(e.time().frameCount);
    std::fprintf(out_, "@frame\t%lld\t%s\t%.6f\t%.6f\t%.6f\t%.6f\t%lld\n", frame,
                 scene ? scene->name().c_str() : "-", wall, cpu - overhead_, e.render().lastRenderCpuSeconds(),
                 presentCpu, static_cast<long long>(b ? b->pictureLoads() : 0));
    size_t sig = Signature(ops_);
    // A frame with no recorded calls prints nothing and keeps the old signature, so the same
    // drawing afterwards is not printed again.
    if (!ops_.empty() && sig != lastSignature_) {
        lastSignature_ = sig;
        WriteDraws(frame);
    }
    // If this call began at 2.000 CPU seconds and ends at 2.003, later frames report 0.003 less.
    overhead_ += ThreadCpuSeconds() - cpu;
}

void FrameTrace::WriteDraws(long long frame) {
    std::fprintf(out_, "@draws\t%lld\t%zu\n", frame, ops_.size());
    for (auto& op : ops_)
        std::fprintf(out_, "@op\t%s\t%d\t%d\t%d\t%d\t%.2f\t%.2f\t%.2f\t%.2f\t%.3f\t%d\t%u\t%u\t%u\t%u\t%s\n",
                     KindName(op.kind), op.clipped ? 1 : 0, op.blend ? 1 : 0, op.texW, op.texH, op.x, op.y, op.w,
                     op.h, op.angle, op.flip, op.r, op.g, op.b, op.a, OneLine(op.file).c_str());
}

}  // namespace eng
