#pragma once
// A private Xvfb for the window tests, on a display number it picks itself (-displayfd), ended
// with the object or, to take the display away from a running game, by End.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "unit/engine/platform/Subprocess.h"

namespace eng::test {

// Empty display() when no server could start within `seconds`.
class XServer {
public:
    explicit XServer(double seconds = 10) {
        int fds[2];
        if (pipe(fds) != 0) return;
        server_ = std::make_unique<Subprocess>(
            std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24",
                                     "-nolisten", "tcp", "-noreset"},
            std::vector<std::string>{}, Subprocess::Stdio{.fd3 = fds[1], .quiet = true});
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (server_->started() && std::chrono::steady_clock::now() < end) {
            if (poll(&p, 1, 100) <= 0) continue;
            char c;
            if (read(fds[0], &c, 1) != 1) break;
            if (c == '\n') {
                display_ = ":" + number;
                break;
            }
            number += c;
        }
        close(fds[0]);
        if (display_.empty()) server_.reset();
    }
    const std::string& display() const { return display_; }
    // Ends this server (its own process, by its PID) and waits until it is gone.
    void End() {
        if (server_) server_->Kill();
    }

private:
    std::unique_ptr<Subprocess> server_;
    std::string display_;
};

}  // namespace eng::test
