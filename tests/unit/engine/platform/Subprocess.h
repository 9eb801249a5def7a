#pragma once
// Child processes for the tests that run the executable: spawned without a shell, waited for with
// a deadline (a hung child is killed, never waited on forever). The deadlines are safety bounds
// only: every wait ends as soon as what it waits for happens.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace eng::test {

class Subprocess {
public:
    // Where the child's standard streams and descriptor 3 go: -1 leaves a stream as the
    // parent's (descriptor 3 closed); `quiet` sends standard error to /dev/null.
    struct Stdio {
        int in = -1;
        int out = -1;
        int err = -1;
        int fd3 = -1;
        bool quiet = false;
    };

    // Starts `argv` with the current environment plus `env` ("NAME=value", replacing any
    // NAME already set).
    Subprocess(const std::vector<std::string>& argv, const std::vector<std::string>& env)
        : Subprocess(argv, env, Stdio{}) {}
    Subprocess(const std::vector<std::string>& argv, const std::vector<std::string>& env, Stdio stdio) {
        std::vector<std::string> all;
        for (char** e = environ; *e; ++e) {
            std::string var(*e);
            bool replaced = false;
            for (auto& mine : env)
                replaced = replaced || var.compare(0, mine.find('=') + 1, mine, 0, mine.find('=') + 1) == 0;
            if (!replaced) all.push_back(var);
        }
        all.insert(all.end(), env.begin(), env.end());
        std::vector<char*> args, envp;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (auto& e : all) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (stdio.in >= 0) posix_spawn_file_actions_adddup2(&actions, stdio.in, 0);
        if (stdio.out >= 0) posix_spawn_file_actions_adddup2(&actions, stdio.out, 1);
        if (stdio.err >= 0) posix_spawn_file_actions_adddup2(&actions, stdio.err, 2);
        if (stdio.fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, stdio.fd3, 3);
        if (stdio.quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Subprocess() { Kill(); }
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void Signal(int signal) {
        if (pid_ > 0) kill(pid_, signal);
    }

    // The exit code, or -1 when it did not end within `seconds` (it is then killed) or died of
    // a signal.
    int Wait(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (pid_ > 0) {
            int status = 0;
            pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (std::chrono::steady_clock::now() > end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Kill();
        return -1;
    }

    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// A pipe whose ends close with it.
struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) == 0) read = fds[0], write = fds[1];
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void CloseRead() {
        if (read >= 0) close(read);
        read = -1;
    }
    void CloseWrite() {
        if (write >= 0) close(write);
        write = -1;
    }
    bool Send(const std::string& text) const {
        return ::write(write, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    // Reads until `text` has come (true) or the other end closed or `seconds` passed (false);
    // everything read is appended to `seen`.
    bool WaitFor(const std::string& text, double seconds, std::string& seen) const {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (seen.find(text) == std::string::npos) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{read, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char buf[4096];
            ssize_t got = ::read(read, buf, sizeof buf);
            if (got <= 0) return false;
            seen.append(buf, static_cast<size_t>(got));
        }
        return true;
    }
    // Appends what is left to `seen`, until the other end is closed (at most `seconds`).
    void ReadToEnd(double seconds, std::string& seen) const { WaitFor(std::string(1, '\0'), seconds, seen); }
};

inline std::string ReadFile(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Waits until the file holds `text` (a log line another process writes), for at most `seconds`.
inline bool WaitForFileText(const std::filesystem::path& f, const std::string& text, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (ReadFile(f).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace eng::test
