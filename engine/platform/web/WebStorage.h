#pragma once
// The data folder in the browser's persistent storage: an IndexedDB database mirrored into a
// folder of the page's memory file system (emscripten's IDBFS). The folder is read in once,
// before the launch (Open); the save store writes its SQLite file there as on a desktop; every
// write that reached the file, and every pause, asks for the folder to be written back (Flush).
//
// Flushes are serialised in the page: one runs at a time, and asking while one runs makes
// exactly one more after it (which carries every write made meanwhile). A reload, a closed tab
// or a new visit sees the folder as of the last flush that finished. Each finished flush is
// counted on the page (xe.storage.flushed) for tests and said in the log when it fails.
//
// When IndexedDB cannot be used (a private window that forbids it, storage switched off), the
// folder stays in memory: the game plays on, the log and a notice on the page say that progress
// will not be kept. Two tabs of the game are two copies on one folder: each flush writes that
// tab's files, the last one wins.
//
// LIMITATIONS: only in the web build; Open once per page.
#include <filesystem>
#include <functional>
#include <string>

namespace eng {

class WebStorage {
public:
    // Mounts `dir` and reads it in; `ready(persistent)` runs once that is done (from a later
    // browser task), false when the folder only lives in memory.
    static void Open(const std::filesystem::path& dir, std::function<void(bool persistent)> ready);
    static void Flush();
    static bool persistent();
};

}  // namespace eng
