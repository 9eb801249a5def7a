#pragma once
// The game's log: info, warning and error lines, written exactly as given (UTF-8, no escaping, no
// translation), to standard error, to a log file in the data folder, and to an in-memory capture
// that tests and the automation driver read. Each line carries the game time and frame it was
// written in; on standard error and in the file it reads
//   [    1.250 s | frame     75] warning: text
// Thread-safe: an SDK thread may log too (its lines get the stamp of the frame being run).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    double gameTime = 0.0;  // game seconds when the line was written
    int64_t frame = 0;      // frame number when the line was written
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Where lines go besides the capture. The file is appended to; "" closes it. False when it
    // cannot be opened (said on standard error; the capture and standard error go on).
    // A file that has reached the size limit, when opened or before a line that would take it
    // past the limit, is moved aside as "<file>.old" (replacing the previous one) and begun
    // afresh, so the log of a long session keeps at most about twice the limit on disk. A line is
    // never split; one longer than the limit gets a file of its own.
    static bool SetFile(const std::filesystem::path& path);
    static constexpr std::uintmax_t kDefaultFileLimit = 1u << 20;
    // The size limit of the log file, in bytes (tests make it small); 0 restores the default.
    static void SetFileLimit(std::uintmax_t bytes);
    static void SetEchoToStderr(bool echo);

    // The capture: every line since the last Clear. Thread-safe (an SDK thread may log).
    static std::vector<LogEntry> Captured();
    static size_t CapturedCount();
    static LogEntry CapturedAt(size_t index);
    static void ClearCapture();
    // The capture keeps at most this many lines (oldest dropped); 0 = unlimited.
    static void SetCaptureLimit(size_t lines);
    // Index of the first line still held (lines before it were dropped by the limit).
    static size_t CaptureBase();

    // Stamp given to new lines; the main loop sets it each frame.
    static void SetClock(double gameTime, int64_t frame);

    static const char* LevelName(LogLevel level);
    // The stamped form of a line, as standard error, the file and the driver's `log` show it.
    static std::string Format(const LogEntry& entry);
};

}  // namespace eng
