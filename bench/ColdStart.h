#pragma once
// Cold starts of a program: the time from spawning it to a line of its standard error that
// contains a marker (its first presented frame), and its peak resident memory. The program is
// then asked to quit (SIGTERM, which SDL turns into a quit event) and waited for.
#include <poll.h>
#include <signal.h>

#include "ProcessRun.h"

namespace bench {

struct ColdStartRun {
    double ms = -1;        // -1: the marker never came
    double peakRssMb = 0;  // of the child, over its whole life
};

inline ColdStartRun TimeToMarker(const std::vector<std::string>& argv, const std::string& marker,
                                 double timeoutSeconds = 30) {
    ColdStartRun run;
    pid_t pid = 0;
    int fd = -1;
    auto t0 = std::chrono::steady_clock::now();
    if (!SpawnPiped(argv, 2, "/dev/null", pid, fd)) return run;
    std::string seen;
    pollfd p{fd, POLLIN, 0};
    auto end = t0 + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < end) {
        if (poll(&p, 1, 50) <= 0) continue;
        char buf[4096];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<size_t>(n));
        if (seen.find(marker) != std::string::npos) {
            run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            break;
        }
    }
    kill(pid, SIGTERM);
    // Keep draining so the child never blocks on a full pipe while it quits.
    while (true) {
        char buf[4096];
        if (poll(&p, 1, 5000) <= 0 || read(fd, buf, sizeof buf) <= 0) break;
    }
    close(fd);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    run.peakRssMb = ru.ru_maxrss / 1024.0;
    return run;
}

}  // namespace bench
