#pragma once
// Cold starts of a program: the time from spawning it to a line of its standard error that
// contains a marker (its first presented frame), and its peak resident memory. The program is
// then asked to quit (SIGTERM, which SDL turns into a quit event) and waited for.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct ColdStartRun {
    double ms = -1;        // -1: the marker never came
    double peakRssMb = 0;  // of the child, over its whole life
};

inline ColdStartRun TimeToMarker(const std::vector<std::string>& argv, const std::string& marker,
                                 double timeoutSeconds = 30) {
    ColdStartRun run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    pid_t pid = 0;
    auto t0 = std::chrono::steady_clock::now();
    int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return run;
    }
    std::string seen;
    pollfd p{fds[0], POLLIN, 0};
    auto end = t0 + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < end) {
        if (poll(&p, 1, 50) <= 0) continue;
        char buf[4096];
        ssize_t n = read(fds[0], buf, sizeof buf);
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
        if (poll(&p, 1, 5000) <= 0 || read(fds[0], buf, sizeof buf) <= 0) break;
    }
    close(fds[0]);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    run.peakRssMb = ru.ru_maxrss / 1024.0;
    return run;
}

}  // namespace bench
