/*
 * Stamps each line with the current clock and sends it to standard error, the log file and the
 * in-memory capture. All of it lives in one LogState behind one mutex, which every public function
 * that touches the state locks. The mutex is not recursive, so code holding it must not call back
 * into those functions; LevelName and Format take no lock, which lets Write use Format.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <deque>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> capture;
    // Grows as lines are dropped or cleared, so a line keeps its index for good.
    size_t base = 0;  // absolute index of capture.front()
    // Counted in lines, not bytes; 0 turns dropping off.
    size_t limit = 200000;
    std::ofstream file;
    std::filesystem::path filePath;
    std::uintmax_t fileBytes = 0;  // what the open file holds, as far as this process wrote it
    std::uintmax_t fileLimit = Log::kDefaultFileLimit;
    bool echo = true;
    double gameTime = 0.0;
    int64_t frame = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

// Moves the log file aside as "<file>.old" and opens a fresh one; false when it cannot be opened.
// Called with the mutex held; what fails goes to standard error only, since the log itself failed.
bool Rotate(LogState& s) {
    s.file.close();
    auto old = s.filePath;
    old += ".old";
    std::error_code ec;
    std::filesystem::rename(s.filePath, old, ec);
    if (ec)
        std::fprintf(stderr, "log: cannot move %s aside to %s (%s); appending to it\n",
                     s.filePath.string().c_str(), old.string().c_str(), ec.message().c_str());
    s.file.open(s.filePath, std::ios::app | std::ios::binary);
    // Counted from zero even when the move failed: the next try comes a whole limit later, not on
    // every line.
    s.fileBytes = 0;
    return s.file.is_open();
}

void SayCannotWrite(const std::filesystem::path& path) {
    std::fprintf(stderr, "log: cannot write %s; logging to standard error only\n", path.string().c_str());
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
        // The fileBytes > 0 test keeps an empty file from being rotated. With a limit of 100, 80
        // bytes held plus a 20-byte line still fits, while 90 plus 20 rotates first; a 150-byte
        // line goes whole into an empty file.
        if (s.file.is_open() && s.fileBytes > 0 && s.fileBytes + line.size() > s.fileLimit && !Rotate(s))
            SayCannotWrite(s.filePath);
        if (s.file.is_open()) {
            s.file.write(line.data(), static_cast<std::streamsize>(line.size()));
            // Flushed per line, so what was logged has left the process's buffer if it ends
            // abruptly.
            s.file.flush();
            s.fileBytes += line.size();
        }
    }
    // Done last because entry is moved from here, after Format has read it.
    s.capture.push_back(std::move(entry));
    if (s.limit != 0 && s.capture.size() > s.limit) {
        s.capture.pop_front();
        ++s.base;
    }
}

bool Log::SetFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.filePath = path;
    s.fileBytes = 0;
    if (path.empty()) return true;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Earlier runs' bytes count towards the limit. For a file that does not exist yet, file_size
    // sets ec and the count stays 0.
    if (!ec) s.fileBytes = size;
    if (!ec && size >= s.fileLimit) {
        // The result is not needed here, since the is_open test below covers both ways of opening.
        Rotate(s);
    } else {
        s.file.open(path, std::ios::app | std::ios::binary);
    }
    if (!s.file.is_open()) {
        SayCannotWrite(path);
        return false;
    }
    return true;
}

void Log::SetFileLimit(std::uintmax_t bytes) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.fileLimit = bytes == 0 ? kDefaultFileLimit : bytes;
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
    // Counts dropped and cleared lines too, so it is also the index the next line will get.
    return s.base + s.capture.size();
}

LogEntry Log::CapturedAt(size_t index) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The first test must come before the subtraction, which would wrap round for an unsigned
    // index below base. With base 5 and three lines held, 5 to 7 are valid and 7 reads slot 2;
    // anything else gives a default entry.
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
    // Must run before clear() empties the size. With base 5 and three lines, base becomes 8 and
    // CapturedCount stays 8, so a reader that remembered a count can go on from it.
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
