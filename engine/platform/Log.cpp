/*
 * Sends log lines to standard error and an optional file, and keeps recent entries in memory for
 * readers. All of it shares one LogState behind a mutex, and entries are stamped with the time and
 * frame last given to SetClock. Captured entries have absolute indices, base plus position, so a
 * reader's index stays meaningful after old entries are dropped.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <deque>

namespace eng {
namespace {

struct LogState {
    // Not recursive: code holding it must not call a Log function that locks. Format and LevelName
    // do not, which is why Write can use them.
    std::mutex mutex;
    std::deque<LogEntry> capture;
    size_t base = 0;  // absolute index of capture.front()
    size_t limit = 200000;
    std::ofstream file;
    bool echo = true;
    double gameTime = 0.0;
    int64_t frame = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

std::string Log::Format(const LogEntry& e) {
    char head[64];
    // Fixed widths align the lines: 12.5 s at frame 750 gives "[   12.500 s | frame    750] ".
    std::snprintf(head, sizeof head, "[%9.3f s | frame %6lld] ", e.gameTime, static_cast<long long>(e.frame));
    return std::string(head) + LevelName(e.level) + ": " + e.text;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    LogEntry entry{level, std::string(text), s.gameTime, s.frame};
    if (s.echo || s.file.is_open()) {
        std::string line = Format(entry);
        line += '\n';
        if (s.echo) std::fwrite(line.data(), 1, line.size(), stderr);
        if (s.file.is_open()) {
            s.file.write(line.data(), static_cast<std::streamsize>(line.size()));
            // Flushed line by line, so what was logged has left the stream's buffer if the process
            // dies.
            s.file.flush();
        }
    }
    s.capture.push_back(std::move(entry));
    // A limit of 0 keeps everything. With limit 3, the fourth entry pushes out index 0 and base
    // becomes 1; the newest is still found at index 3.
    if (s.limit != 0 && s.capture.size() > s.limit) {
        s.capture.pop_front();
        ++s.base;
    }
}

bool Log::SetFile(const std::filesystem::path& path) {
    constexpr std::uintmax_t kMaxBytes = 4u << 20;
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed first, so an empty path simply ends file logging and counts as
    // success.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    std::error_code ec;
    // Above 4194304 bytes the file is set aside before opening. The ec test is needed because
    // file_size returns the largest possible value on failure, as for a file that does not exist
    // yet.
    if (std::filesystem::file_size(path, ec) > kMaxBytes && !ec) {
        auto old = path;
        old += ".old";
        std::filesystem::rename(path, old, ec);
    }
    s.file.open(path, std::ios::app | std::ios::binary);
    if (!s.file.is_open()) {
        std::fprintf(stderr, "log: cannot write %s; logging to standard error only\n", path.string().c_str());
        return false;
    }
    return true;
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

std::vector<LogEntry> Log::Captured() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.capture.begin(), s.capture.end()};
}

size_t Log::CapturedCount() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.base + s.capture.size();
}

LogEntry Log::CapturedAt(size_t index) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The first test keeps the unsigned subtraction from wrapping. An index already dropped or not
    // yet written yields a default entry.
    if (index < s.base || index - s.base >= s.capture.size()) return {};
    return s.capture[index - s.base];
}

size_t Log::CaptureBase() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.base;
}

void Log::ClearCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Moves base past the cleared entries so the count never falls back: base 10 with 5 entries
    // gives 15 before and after.
    s.base += s.capture.size();
    s.capture.clear();
}

void Log::SetCaptureLimit(size_t lines) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.limit = lines;
}

void Log::SetClock(double gameTime, int64_t frame) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.gameTime = gameTime;
    s.frame = frame;
}

}  // namespace eng
