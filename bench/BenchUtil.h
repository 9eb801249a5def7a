#pragma once
// Small timing helpers shared by the benchmarks: run a body many times, report median and p99.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench {

struct Stats {
    double median = 0;
    double p99 = 0;
};

inline Stats Summarise(std::vector<double> samples) {
    Stats s;
    if (samples.empty()) return s;
    std::sort(samples.begin(), samples.end());
    s.median = samples[samples.size() / 2];
    s.p99 = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    return s;
}

// Times `body` `runs` times; returns per-run microseconds.
template <class F>
std::vector<double> TimeRuns(int runs, F&& body) {
    std::vector<double> out;
    out.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        body();
        auto t1 = std::chrono::steady_clock::now();
        out.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    return out;
}

inline void Report(const char* what, const Stats& s, const char* unit) {
    std::printf("%-48s median %10.2f %s   p99 %10.2f %s\n", what, s.median, unit, s.p99, unit);
}

}  // namespace bench
