// Loading a 500-object scene from JSON, and frames of that scene standing idle, headless.
// The scene is generated into a fresh folder under the system temp folder: 50 rooms of 10
// objects, each object with a sprite, a box collider and a small component that runs every frame.
// Usage: SceneBench [folder]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "BenchUtil.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"

namespace fs = std::filesystem;

namespace {

// Something for every frame to do: what a typical game component costs when nothing happens.
class Spinner : public eng::Component {
public:
    // Euler angle units added to z per second. WriteContent sets 10 to 90, so no spinner stands
    // still.
    float speed = 0;
    // The string is the key that sits beside a component's type in the scene file, so it must stay
    // equal to the one WriteContent writes.
    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("speed", &C::speed);
    }
    // Reads the local angles, adds speed times the frame's delta time to z and writes them back,
    // so an idle frame still pays for one read and one write per spinner.
    void Update() override {
        eng::Vec3 e = transform()->localEulerAngles();
        e.z += speed * eng::Engine::Get().time().deltaTime;
        transform()->SetLocalEulerAngles(e);
    }
};

constexpr int kRooms = 50;
constexpr int kPerRoom = 10;

void WriteContent(const fs::path& root) {
    fs::create_directories(root / "Scenes");
    fs::create_directories(root / "Sprites");
    std::ofstream(root / "Sprites/box.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><rect width="64" height="64"/></svg>)";
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    objects.push_back({{"name", "Main Camera"},
                       {"transform", {{"position", {0, 0, -10}}}},
                       {"components", {{{"type", "Camera"}, {"orthographicSize", 960}}}}});
    for (int r = 0; r < kRooms; ++r) {
        nlohmann::ordered_json children = nlohmann::ordered_json::array();
        // Starts at 1 because the room object itself is the first of its ten. Things 3, 6 and 9
        // get the Pickup tag, x runs from -160 to 160, and y is shared within a room, from -750
        // for room 0 to 720 for room 49.
        for (int i = 1; i < kPerRoom; ++i)
            children.push_back(
                {{"name", "Thing" + std::to_string(i)},
                 {"tag", i % 3 == 0 ? "Pickup" : "Untagged"},
                 {"transform", {{"position", {i * 40 - 200, r * 30 - 750, 0}}}},
                 {"components",
                  {{{"type", "SpriteRenderer"}, {"sprite", "Sprites/box"}, {"sortingOrder", i}},
                   {{"type", "BoxCollider2D"}, {"size", {64, 64}}},
                   {{"type", "Bench.Spinner"}, {"speed", i * 10}}}}});
        objects.push_back({{"name", "Room" + std::to_string(r)}, {"children", children}});
    }
    // The temporary stream closes at the end of this statement, so the scene is written out before
    // the engine is created and reads it.
    std::ofstream(root / "Scenes/Bench.json") << nlohmann::ordered_json{{"objects", objects}}.dump(1);
}

}  // namespace

// Ties the class to the type name used in the generated scene; the two strings have to match.
XE_COMPONENT(Spinner, "Bench.Spinner")

int main(int argc, char** argv) {
    std::random_device rd;
    const fs::path base = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
    const fs::path dir = base / ("xe-scene-bench-" + std::to_string(rd()));
    WriteContent(dir / "content");
    eng::Log::SetEchoToStderr(false);
    {
        eng::EngineConfig cfg;
        cfg.contentRoot = dir / "content";
        cfg.dataDir = dir / "data";
        // Lives in the inner block so that it is destroyed before remove_all deletes the folders
        // it was given.
        eng::Engine engine(cfg);

        const auto loads = bench::TimeRuns(50, [&] { engine.LoadSceneNow("Bench"); });
        // One camera plus 50 rooms of 10 gives 501. Checked after 50 loads, this also shows that
        // the loads replace the scene's objects and do not pile them up.
        if (engine.ObjectCount() != 1 + kRooms * kPerRoom) {
            std::fprintf(stderr, "SceneBench: expected %d objects, got %zu\n", 1 + kRooms * kPerRoom,
                         engine.ObjectCount());
            return 1;
        }
        engine.Frame();  // the start steps
        const auto frames = bench::TimeRuns(10000, [&] { engine.Frame(); });
        const auto drawLists = bench::TimeRuns(1000, [&] {
            auto list = engine.render().BuildDrawList();
            if (list.world.empty()) std::abort();
        });

        std::printf("Scene bench: %d objects (%d rooms of %d, all active), headless\n", 1 + kRooms * kPerRoom,
                    kRooms, kPerRoom);
        // Takes the samples by value, so the microsecond figures in loads stay unchanged; 2500 us
        // becomes 2.5 ms.
        auto ms = [](std::vector<double> us) {
            for (auto& v : us) v /= 1000.0;
            return bench::Summarise(std::move(us));
        };
        bench::Report("Scene: load 500-object scene from JSON", ms(loads), "ms");
        bench::Report("Scene: idle frame, 500 objects", bench::Summarise(frames), "us");
        bench::Report("Scene: draw list of the idle scene", bench::Summarise(drawLists), "us");
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
