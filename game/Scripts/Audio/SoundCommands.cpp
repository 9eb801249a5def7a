// Driver command on the sounds played (the headless audio backend records every play):
//   expect-sounds [CLIP ...]   exactly these clips (file names without extension, one-shots and
//                              source plays alike, in order) were played since the previous
//                              expect-sounds, or since the launch; no clips: nothing was played
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/automation/Driver.h"
#include "engine/core/Engine.h"

namespace Trevalo::Scripts::Audio {

namespace {

std::string LastSegment(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::vector<std::string>& words) {
    std::string s;
    for (auto& w : words) s += (s.empty() ? "" : " ") + w;
    return s.empty() ? "(nothing)" : s;
}

// Where the previous check stopped, per launch (a relaunch starts a new record).
struct Cursor {
    uint64_t generation = 0;
    size_t next = 0;
};

const bool kRegistered = [] {
    eng::Driver::Register("expect-sounds", [](eng::Driver& d, const eng::Driver::Args& a) -> std::string {
        static Cursor cursor;
        eng::Engine& e = d.engine();
        const auto& records = e.audio().records();
        if (cursor.generation != e.generation() || cursor.next > records.size()) cursor = {e.generation(), 0};
        std::vector<std::string> played;
        for (size_t i = cursor.next; i < records.size(); ++i) played.push_back(LastSegment(records[i].clip));
        cursor.next = records.size();
        if (played == a.words) return "";
        return "played " + Join(played) + ", expected " + Join(a.words);
    });
    return true;
}();

}  // namespace

}  // namespace Trevalo::Scripts::Audio
