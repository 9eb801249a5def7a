// Save and load of a 96-entry int dictionary (the size of the game's largest progress record)
// through the SQLite save store, each save a fully synced transaction.
// Usage: SaveStoreBench [folder]   (default: a fresh folder under the system temp folder)
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "BenchUtil.h"
#include "engine/platform/Log.h"
#include "engine/save/SaveStore.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    constexpr int kRuns = 200;
    constexpr int kEntries = 96;

    std::random_device rd;
    const fs::path base = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
    const fs::path dir = base / ("xe-savestore-bench-" + std::to_string(rd()));
    const fs::path file = dir / "save.db";

    {
        eng::SaveStore store(file);
        if (!store.Persistent()) {
            std::fprintf(stderr, "SaveStoreBench: cannot use %s\n", file.string().c_str());
            return 1;
        }
        eng::SaveStore::IntDict dict;
        for (int i = 0; i < kEntries; ++i) dict.emplace_back(i, i * 37 - 1000);

        int run = 0;
        bool ok = true;
        const auto saves = bench::TimeRuns(kRuns, [&] {
            dict[run % kEntries].second = run;  // a different value each run, as in play
            ok = store.SaveIntDict("bench.dict", dict) && ok;
            ++run;
        });
        size_t loaded = 0;
        const auto loads = bench::TimeRuns(kRuns, [&] {
            const auto d = store.LoadIntDict("bench.dict");
            loaded += d ? d->size() : 0;
        });
        if (!ok || loaded != static_cast<size_t>(kRuns) * kEntries) {
            std::fprintf(stderr, "SaveStoreBench: saves or loads failed\n");
            return 1;
        }
        std::printf("SaveStore bench on %s\n", file.string().c_str());
        bench::Report("SaveStore: save 96-entry int dict (synced)", bench::Summarise(saves), "us");
        bench::Report("SaveStore: load 96-entry int dict", bench::Summarise(loads), "us");
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
