/*
 * Starts the save loop as a child process again and again on one data folder, kills it at random
 * moments, and lets each launch check what the kill before it left behind. Run draws the seeds and
 * delays, Child runs the process and cuts its standard output into lines, and the lines go to one
 * SaveLedger that lives across all launches. A last launch, with no kill planned, checks the final
 * kill. The first failure ends the loop and leaves the database as it lies, beside a copy taken
 * before that launch.
 */
#include "engine/automation/SaveKill.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <optional>
#include <random>
#include <vector>

#include "engine/platform/Interrupt.h"

// Handed to posix_spawn so that the child gets this process's environment.
extern char** environ;

namespace eng {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Its presence tells PrepareFolder that the game folder beside it came from an earlier run and may
// be deleted.
constexpr const char* kFolderMarker = "save-kill-folder";
constexpr size_t kErrTailLines = 25;

// Built on first use, so AddDamageText may be called from static initialisers in any order.
std::vector<std::string>& DamageTexts() {
    static std::vector<std::string> texts;
    return texts;
}

// One launch of the save loop: its process and the read end of its standard output.
class Child {
public:
    // Kills and reaps a child that is still there when Run leaves early, so none outlives this
    // object. The test on pid_ matters, because kill with -1 would signal every process it is
    // allowed to.
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (out_ >= 0) ::close(out_);
    }

    bool Start(const std::vector<std::string>& args, const fs::path& errFile, std::string& why) {
        int fds[2];
        // The descriptors close on exec but the copies made by dup2 do not, so of these the child
        // keeps only 0, 1 and 2.
        if (::pipe2(fds, O_CLOEXEC) != 0) return Fail("pipe", why);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (err < 0 || in < 0) {
            for (int fd : {fds[0], fds[1], err, in})
                if (fd >= 0) ::close(fd);
            return Fail("cannot open " + errFile.string() + " or /dev/null", why);
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in, 0);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err, 2);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // posix_spawn returns its error number instead of setting errno, which is why rc goes to
        // strerror below and Fail is not used.
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        ::close(err);
        ::close(in);
        // Only the read end stays open here. Had the parent kept its copy of the write end, the
        // output would never end, even after the child died.
        out_ = fds[0];
        if (rc != 0) {
            // After a failed spawn the value in pid_ means nothing, and -1 keeps the destructor
            // from signalling it.
            pid_ = -1;
            why = "cannot start " + args[0] + ": " + std::strerror(rc);
            return false;
        }
        return true;
    }

    // Complete lines read within `waitMs` (negative: until one comes or the output ends).
    // Sets `ended` once the output is closed (the process is gone); a last unterminated piece is
    // dropped (each report line is written with one write call, so only a foreign one could be).
    std::vector<std::string> Read(int waitMs, bool& ended) {
        std::vector<std::string> lines;
        pollfd p{out_, POLLIN, 0};
        // One poll and at most one read per call. A timeout, or a poll cut short by a signal,
        // gives no lines and leaves ended alone, so the caller can look at its clock and at
        // Interrupt again.
        const int n = ::poll(&p, 1, waitMs);
        if (n > 0) {
            char buf[4096];
            const ssize_t got = ::read(out_, buf, sizeof buf);
            if (got <= 0) {
                ended = true;
            } else {
                pending_.append(buf, static_cast<size_t>(got));
            }
        }
        // A line may arrive in pieces: "sav" waits in pending_ until a later read brings the rest
        // and its newline.
        for (size_t nl; (nl = pending_.find('\n')) != std::string::npos;) {
            lines.push_back(pending_.substr(0, nl));
            pending_.erase(0, nl + 1);
        }
        return lines;
    }

    // SIGKILL cannot be caught, so the child gets no chance to finish a write. The process must
    // still be reaped with Wait.
    void Kill() { ::kill(pid_, SIGKILL); }

    // Reaps the process; its wait status.
    int Wait() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        // Once reaped, the number may go to another process, so it is forgotten here.
        pid_ = -1;
        return status;
    }

private:
    // Reads errno, so it must follow the failed call before anything else can change it.
    static bool Fail(const std::string& what, std::string& why) {
        why = what + ": " + std::strerror(errno);
        return false;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
};

std::string DescribeStatus(int status) {
    if (WIFEXITED(status)) return "exited with code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "died of signal " + std::to_string(WTERMSIG(status));
    return "ended (status " + std::to_string(status) + ")";
}

// Reads the file once, keeping the last n lines. The damage line is the first one in the whole
// file, even if it has since dropped out of the tail.
std::deque<std::string> Tail(const fs::path& file, size_t n, std::string* damage) {
    std::deque<std::string> tail;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (damage && damage->empty() && SaveKill::IsDamageLine(line)) *damage = line;
        tail.push_back(line);
        if (tail.size() > n) tail.pop_front();
    }
    return tail;
}

// Copies the database files (as they lie before a launch) into `to`, emptied first.
void KeepBefore(const fs::path& game, const fs::path& to) {
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::create_directories(to, ec);
    for (const auto& entry : fs::directory_iterator(game, ec)) {
        const std::string name = entry.path().filename().string();
        // Takes every name that begins with save.db, so files the database keeps beside it come
        // along. Errors are ignored, since the copy serves only to explain a failure.
        if (name.rfind("save.db", 0) == 0) fs::copy_file(entry.path(), to / name, ec);
    }
}

std::string DamagedFile(const fs::path& game) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(game, ec))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            return entry.path().filename().string();
    return "";
}

// Makes <folder>/game fresh; false (with why) when the folder holds something not made here.
bool PrepareFolder(const fs::path& folder, const fs::path& game, std::string& why) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (fs::exists(game, ec)) {
        if (!fs::exists(folder / kFolderMarker, ec)) {
            why = game.string() + " exists and was not made by --save-kill; pick another folder";
            return false;
        }
        fs::remove_all(game, ec);
        if (ec) {
            why = "cannot remove the earlier run's " + game.string() + ": " + ec.message();
            return false;
        }
    }
    // Written before the game folder is made, so a run cut off between the two steps leaves a
    // folder that the next run still accepts.
    std::ofstream(folder / kFolderMarker)
        << "a folder of xmas-escape --save-kill; its contents are test data\n";
    fs::create_directories(game, ec);
    if (ec) {
        why = "cannot create " + game.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

void SaveKill::AddDamageText(std::string text) {
    DamageTexts().push_back(std::move(text));
}

// Looks for plain substrings, first the fixed ones and then the added ones. An added text must not
// be empty, as an empty one is found in every line.
bool SaveKill::IsDamageLine(const std::string& line) {
    for (const char* marker : {"] warning: SaveStore:", "] error: SaveStore:", "ERROR: AddressSanitizer",
                               "ERROR: LeakSanitizer", "runtime error:"})
        if (line.find(marker) != std::string::npos) return true;
    for (const auto& text : DamageTexts())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

SaveKillResult SaveKill::Run() {
    SaveKillResult result;
    const auto began = Clock::now();
    const fs::path game = config_.folder / "game";
    const fs::path errFile = config_.folder / "launch.err";
    const fs::path before = config_.folder / "before";
    std::string why;
    if (!PrepareFolder(config_.folder, game, why)) {
        result.passed = false;
        result.failure = why;
        return result;
    }
    // The seed fixes the launch seeds, but not the exact moments of the kills: those also depend
    // on measured start times and on how fast the child runs.
    std::mt19937 rng(config_.seed);
    SaveLedger ledger;
    std::string previousKill;  // the kill the next launch checks, for failure messages
    double startupMs = 800;    // running estimate of a launch's time to its first write

    // One launch more than there are kills: with kills = 3, launches 0 to 2 are to be killed and
    // launch 3 only checks.
    for (int launch = 0; launch <= config_.kills && result.passed; ++launch) {
        const bool last = launch == config_.kills;
        const uint32_t childSeed = rng();
        const bool startupKill =
            !last && std::uniform_real_distribution<double>(0, 1)(rng) < config_.startupShare;
        // Drawn from 0 to the current estimate, so kills during the start spread over the whole of
        // it.
        const int startupDelay = std::uniform_int_distribution<int>(0, static_cast<int>(startupMs))(rng);
        const int loopDelay = std::uniform_int_distribution<int>(0, std::max(0, config_.loopWindowMs))(rng);
        // Failures name this launch and the kill before it, whose outcome this launch checks.
        std::string where = (last ? std::string("the check launch") : "kill " + std::to_string(launch + 1)) +
                            " (launch seed " + std::to_string(childSeed) + ", killed " +
                            (last          ? std::string("never")
                             : startupKill ? std::to_string(startupDelay) + " ms after its start"
                                           : std::to_string(loopDelay) + " ms after its first write") +
                            ")";
        if (!previousKill.empty()) where += ", the launch after " + previousKill;
        // Keeps the first reason. It does not leave the launch by itself; the child must still be
        // killed, drained and reaped.
        auto fail = [&](const std::string& reason) {
            if (!result.passed) return;
            result.passed = false;
            result.failure = where + ": " + reason;
        };

        // Must come before the start, because the launch itself may change the database.
        KeepBefore(game, before);
        std::vector<std::string> args = {
            config_.exe.string(), "--save-loop", "--seed",    std::to_string(childSeed),
            "--data-dir",         game.string(), "--content", config_.content.string()};
        if (last) args.insert(args.end(), {"--saves", "0"});
        ledger.BeginLaunch();
        ++result.launches;
        const auto started = Clock::now();
        // Empty until the moment is known: set now for a kill during the start, at the first write
        // for the others, and never for the check launch.
        std::optional<Clock::time_point> killAt;
        if (startupKill) killAt = started + std::chrono::milliseconds(startupDelay);
        Child child;
        if (!child.Start(args, errFile, why)) {
            fail(why);
            break;
        }
        bool ended = false, killed = false, writing = false;
        auto lastLine = Clock::now();
        // Runs on after the kill until the output ends, so that lines the child wrote just before
        // it died still reach the ledger.
        while (!ended) {
            // A stop signal ends the wait below (poll is not restarted) and the run here.
            if (!killed && Interrupt::Pending()) {
                child.Kill();
                killed = true;
            }
            // The endless wait remains only once the child has been killed, when its output is
            // about to end.
            int waitMs = -1;
            const auto now = Clock::now();
            if (!killed && killAt) {
                if (now >= *killAt) {
                    child.Kill();
                    killed = true;
                    // A kill planned at 700 ms may come after a first write at 650 ms, and then it
                    // does not count as one during the start.
                    if (!writing) ++result.startupKills;
                    continue;
                }
                // The cast drops the fraction, so 1 is added: with 4.6 ms left it waits 5 ms and
                // does not wake too early and go round again.
                waitMs = static_cast<int>(
                             std::chrono::duration_cast<std::chrono::milliseconds>(*killAt - now).count()) +
                         1;
            } else if (!killed) {
                const auto idle = std::chrono::seconds(config_.launchTimeoutSeconds) - (now - lastLine);
                if (idle <= Clock::duration::zero()) {
                    fail("no report line for " + std::to_string(config_.launchTimeoutSeconds) +
                         " s: the launch hangs");
                    child.Kill();
                    killed = true;
                    continue;
                }
                waitMs =
                    static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(idle).count()) + 1;
            }
            for (const std::string& line : child.Read(waitMs, ended)) {
                lastLine = Clock::now();
                if (std::string broken = ledger.Feed(line); !broken.empty()) fail(broken);
                const bool write = line.rfind("saving ", 0) == 0 || line.rfind("deleting ", 0) == 0;
                if (write && !writing) {
                    writing = true;
                    const double ms = std::chrono::duration<double, std::milli>(lastLine - started).count();
                    // A moving average that follows the machine's speed: from 800, a first write
                    // after 300 ms gives 640 + 60 = 700.
                    startupMs = startupMs * 0.8 + ms * 0.2;
                    if (!startupKill && !last) killAt = lastLine + std::chrono::milliseconds(loopDelay);
                }
            }
            if (!result.passed && !killed) {
                child.Kill();
                killed = true;
            }
        }
        const int status = child.Wait();
        // Tested before the exit status, because the loop above kills the child on a stop signal
        // and that death must not be blamed on the launch.
        if (int signal = Interrupt::Pending()) {
            result.interrupted = signal;
            result.passed = false;
            result.failure = "interrupted by " + Interrupt::Name(signal) + " during " + where;
            break;
        }
        // Keeps only this launch's own part; otherwise each message would carry the whole chain of
        // earlier kills.
        previousKill = where.substr(0, where.find(", the launch after "));
        // The insertion point is just before the closing parenthesis, so the keys join the details
        // inside it.
        if (std::string keys = ledger.InFlightKeys(); ledger.ready() && !keys.empty())
            previousKill.insert(previousKill.size() - 1, ", in a write of " + keys);
        ledger.EndLaunch();
        // The check launch must exit with code 0 and have been ready. Any other launch must have
        // died of the SIGKILL sent here; one that ended by itself fails, even with code 0.
        if (last) {
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                fail("the check launch " + DescribeStatus(status));
            else if (!ledger.ready())
                fail("the check launch ended without its ready line");
        } else if (!killed || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            fail("the launch " + DescribeStatus(status) + " before it was killed");
        }
        // Start empties the error file, so what is found here belongs to this launch. It is
        // searched even when the ledger found nothing wrong.
        std::string damage;
        const std::deque<std::string> tail = Tail(errFile, kErrTailLines, &damage);
        if (!damage.empty()) fail("the launch logged damage: " + damage);
        if (std::string file = DamagedFile(game); !file.empty())
            fail("a damaged database was moved aside: " + file);
        // The folders named here last only until the next run, which clears the game folder and
        // replaces the copy.
        if (!result.passed) {
            result.failure += "\nlast lines of its standard error (" + errFile.string() + "):";
            for (const auto& l : tail) result.failure += "\n  " + l;
            if (tail.empty()) result.failure += " (empty)";
            result.failure += "\nthe database before that launch: " + before.string() +
                              "/, after it: " + game.string() + "/";
        } else if (!last) {
            ++result.kills;
        }
    }
    result.ledger = ledger.stats();
    result.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    return result;
}

// The failure text is added outside the fixed buffer, since it can hold many lines of the child's
// error output. An interrupted run has passed false, so its reason is shown too.
std::string SaveKill::Summary(const SaveKillConfig& config, const SaveKillResult& r) {
    char buf[512];
    const auto& s = r.ledger;
    std::snprintf(
        buf, sizeof buf,
        "save-kill: seed %u: %s %d of %d kills (%d while starting, %d with a write in flight: it had "
        "landed %d times, not %d times), %d launches, %d checks, %llu writes committed, %.1f s\n",
        config.seed,
        r.passed        ? "passed"
        : r.interrupted ? "interrupted after"
                        : "FAILED after",
        r.kills, config.kills, r.startupKills, s.inFlightKills, s.inFlightLanded, s.inFlightNotLanded,
        r.launches, s.checkedLaunches, static_cast<unsigned long long>(s.committed), r.seconds);
    std::string out = buf;
    if (!r.passed) out += "save-kill: " + r.failure + "\n";
    return out;
}

}  // namespace eng
