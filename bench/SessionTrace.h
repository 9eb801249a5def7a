#pragma once
// A game run's frame trace (engine/platform/FrameTrace.h) as the suite reads it: the frames in
// order, the script's `echo @...` marks between them, and each written set of drawing calls.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

struct TraceFrame {
    long long n = 0;
    std::string scene;
    double wall = 0, cpu = 0, render = 0, present = 0;
    long long loads = 0;
};

struct TraceDraws {
    size_t afterFrame = 0;           // index into frames of the frame that drew them
    std::vector<std::string> ops;    // its @op lines
};

struct TraceMark {
    std::string text;    // after "@"
    size_t frame = 0;    // number of frames before it
};

class SessionTrace {
public:
    explicit SessionTrace(const std::string& out) {
        std::istringstream in(out);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("@frame\t", 0) == 0) {
                std::vector<std::string> f = Split(line);
                if (f.size() < 8) continue;
                TraceFrame t;
                t.n = std::atoll(f[1].c_str());
                t.scene = f[2];
                t.wall = std::atof(f[3].c_str());
                t.cpu = std::atof(f[4].c_str());
                t.render = std::atof(f[5].c_str());
                t.present = std::atof(f[6].c_str());
                t.loads = std::atoll(f[7].c_str());
                frames.push_back(t);
            } else if (line.rfind("@draws\t", 0) == 0) {
                draws.push_back({frames.empty() ? 0 : frames.size() - 1, {}});
            } else if (line.rfind("@op\t", 0) == 0) {
                if (!draws.empty()) draws.back().ops.push_back(line);
            } else if (line.rfind("@", 0) == 0) {
                marks.push_back({line.substr(1), frames.size()});
            }
        }
    }

    // The frame index of the mark (the first frame after it); -1 when missing.
    long Mark(const std::string& text) const {
        for (auto& m : marks)
            if (m.text == text) return static_cast<long>(m.frame);
        return -1;
    }
    // The last drawing calls written at or before frame index `before` (exclusive).
    const TraceDraws* LastDrawsBefore(size_t before) const {
        const TraceDraws* best = nullptr;
        for (auto& d : draws)
            if (d.afterFrame < before) best = &d;
        return best;
    }

    std::vector<TraceFrame> frames;
    std::vector<TraceDraws> draws;
    std::vector<TraceMark> marks;

private:
    static std::vector<std::string> Split(const std::string& line) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t')) f.push_back(cell);
        return f;
    }
};

}  // namespace bench
