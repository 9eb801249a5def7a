#pragma once
// Runs a program to its end: its standard output, exit status, wall time and peak resident
// memory. Standard error goes to `errFile` (or /dev/null).
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct ProcessResult {
    int status = -1;  // exit code; -1 when it could not start or did not exit normally
    std::string out;
    double wallMs = 0;
    double peakRssMb = 0;
};

// Spawns `argv` with its file descriptor `piped` (1 or 2) writing into a pipe, whose reading end
// goes to `readFd`; the other of standard output and error goes to `otherFile`. False when it
// could not start (nothing is left open then).
inline bool SpawnPiped(const std::vector<std::string>& argv, int piped, const std::string& otherFile, pid_t& pid,
                       int& readFd) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], piped);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addopen(&fa, piped == 1 ? 2 : 1, otherFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    readFd = fds[0];
    return true;
}

inline ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& errFile = "/dev/null") {
    ProcessResult r;
    pid_t pid = 0;
    int fd = -1;
    auto t0 = std::chrono::steady_clock::now();
    if (!SpawnPiped(argv, 1, errFile, pid, fd)) return r;
    char buf[65536];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) r.out.append(buf, static_cast<size_t>(n));
    close(fd);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    r.peakRssMb = ru.ru_maxrss / 1024.0;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace bench
