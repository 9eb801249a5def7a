#pragma once
// A display for the window benchmarks: the one in DISPLAY, else a private Xvfb started here
// (on a free display number it picks itself) and stopped with the object.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace bench {

class XvfbDisplay {
public:
    explicit XvfbDisplay(const char* screen = "1280x1024x24") {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            display_ = d;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, fds[1], 3);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);  // its chatter
        const char* argv[] = {"/usr/bin/Xvfb", "-displayfd", "3",   "-screen", "0",
                              screen,          "-nolisten",  "tcp", nullptr};
        if (posix_spawn(&pid_, argv[0], &fa, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&fa);
        close(fds[1]);
        std::string n;
        pollfd p{fds[0], POLLIN, 0};
        for (int waited = 0; pid_ && waited < 100; ++waited) {
            if (poll(&p, 1, 100) <= 0) continue;
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            n += c;
        }
        close(fds[0]);
        if (n.empty()) {
            Stop();
            return;
        }
        display_ = ":" + n;
        setenv("DISPLAY", display_.c_str(), 1);
    }
    ~XvfbDisplay() { Stop(); }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // Empty when there is no display and Xvfb could not start.
    const std::string& display() const { return display_; }

private:
    void Stop() {
        if (pid_ > 0) kill(pid_, SIGTERM), waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    pid_t pid_ = 0;
    std::string display_;
};

}  // namespace bench
