// libFuzzer target: the content loader on any bytes. Each input is loaded twice on a fresh engine,
// as a scene file (Scenes/Fuzz.json, through the engine's scene switch, then two frames) and as a
// template (Templates/Fuzz.json, built the way Instantiate and --check-content build one). Broken
// content must come back as content errors, each line naming the file first; anything else (a
// crash, a sanitizer report, another exception, an unnamed error) is a finding.
//
// The fixture components below give the fuzzer every field kind to aim at: references to objects
// and components (resolved, relative and dangling), enumerations and flag sets, nested records and
// lists of them, dictionaries, content paths into tests/fuzz/content (a good template, a malformed
// one, a list that is not an object, a sprite). The runtime's own components and the game's state
// and hint managers are registered too.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace fuzz {

enum class Mood : int32_t { Calm = 0, Busy = 1, Asleep = 7 };
enum class Lights : uint32_t { None = 0, Glow = 1, Blink = 2, Fade = 4 };

struct Leaf {
    int32_t count = 0;
    uint8_t small = 0;
    int64_t big = 0;
    std::string label;
    Mood mood = Mood::Calm;
    std::vector<eng::Vec2> points;
    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("count", &C::count)("small", &C::small)("big", &C::big)("label", &C::label)("mood", &C::mood)(
            "points", &C::points);
    }
};

// Records nest in records and in lists of themselves.
struct Branch {
    Leaf leaf;
    std::vector<Leaf> leaves;
    std::vector<Branch> branches;
    eng::Dict<Mood, int32_t> weights;
    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("leaf", &C::leaf)("leaves", &C::leaves)("branches", &C::branches)("weights", &C::weights);
    }
};

class Holder : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;
    eng::Ref<Holder> peer;
    std::vector<eng::Ref<eng::GameObject>> targets;
    eng::TemplateRef prefab;
    eng::SpriteRef sprite;
    eng::AudioClipRef clip;
    eng::FontRef font;
    eng::Color color;
    eng::Rect area;
    eng::Vec3 offset;
    bool flag = false;
    float ratio = 0;
    double weight = 0;
    uint16_t port = 0;
    Mood mood = Mood::Calm;
    Lights lights = Lights::None;
    Branch tree;
    eng::Dict<Mood, Branch> byMood;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("target", &C::target)("peer", &C::peer)("targets", &C::targets)("prefab", &C::prefab)(
            "sprite", &C::sprite)("clip", &C::clip)("font", &C::font)("color", &C::color)("area", &C::area)(
            "offset", &C::offset)("flag", &C::flag)("ratio", &C::ratio)("weight", &C::weight)(
            "port", &C::port)("mood", &C::mood)("flags", &C::lights)("tree", &C::tree)("byMood", &C::byMood);
    }

    // Follows every reference the loader handed out, so a stale one shows as a sanitizer report.
    void Awake() override { Touch(); }
    void Start() override {
        Touch();
        if (prefab && flag) eng::Engine::Get().Instantiate(prefab, gameObject());
    }

private:
    void Touch() {
        size_t n = 0;
        if (eng::GameObject* g = target.Get()) n += g->name().size();
        if (Holder* h = peer.Get()) n += h->gameObject()->name().size();
        for (auto& t : targets)
            if (eng::GameObject* g = t.Get()) n += g->Path().size();
        if (sprite) n += sprite->path.size();
        if (prefab) n += prefab.name().size();
        touched_ = n;
    }
    size_t touched_ = 0;
};

class Plain : public eng::Component {};

}  // namespace fuzz

XE_ENUM(fuzz::Mood, {"Calm", fuzz::Mood::Calm}, {"Busy", fuzz::Mood::Busy}, {"Asleep", fuzz::Mood::Asleep})
XE_FLAGS(fuzz::Lights, {"None", fuzz::Lights::None}, {"Glow", fuzz::Lights::Glow},
         {"Blink", fuzz::Lights::Blink}, {"Fade", fuzz::Lights::Fade})
XE_COMPONENT(fuzz::Holder, "Test.Fuzz.Holder")
XE_COMPONENT(fuzz::Plain, "Test.Fuzz.Plain")

namespace {

namespace fs = std::filesystem;

fs::path g_root;

// Every line of a content error names the file it is about: it starts with `prefix`.
void ExpectNamed(const std::string& message, const std::string& prefix) {
    std::istringstream lines(message);
    std::string line;
    bool any = false;
    while (std::getline(lines, line)) {
        any = true;
        if (line.rfind(prefix, 0) != 0) {
            std::fprintf(stderr, "content_loader_fuzz: an error line does not start with '%s':\n%s\n",
                         prefix.c_str(), line.c_str());
            std::abort();
        }
    }
    if (!any) {
        std::fprintf(stderr, "content_loader_fuzz: an empty content error (%s)\n", prefix.c_str());
        std::abort();
    }
}

void LoadAsScene(eng::Engine& engine) {
    try {
        engine.LoadSceneNow("Fuzz");
    } catch (const eng::ContentError& e) {
        ExpectNamed(e.what(), "Scenes/Fuzz.json: ");
        return;
    }
    // A scene that loads plays: start steps, updates, templates made by them, destruction.
    for (int i = 0; i < 2; ++i) {
        try {
            engine.Frame();
        } catch (const eng::ContentError& e) {
            // A template instantiated while playing is checked when it is built.
            ExpectNamed(e.what(), "Templates/Fuzz/");
        }
    }
}

void LoadAsTemplate(eng::Engine& engine, const std::string& text) {
    eng::Json doc;
    try {
        doc = eng::Json::parse(text);
    } catch (const nlohmann::json::exception&) {
        return;  // the scene load above went through the loader's own malformed-JSON message
    }
    if (!doc.is_object()) return;
    std::vector<std::string> errors;
    auto roots = eng::ObjectBuilder::Build({&doc}, "Templates/Fuzz.json", engine.assets(), errors);
    for (const std::string& e : errors) ExpectNamed(e, "Templates/Fuzz.json: ");
    if (!errors.empty()) return;
    for (auto& r : roots) {
        eng::GameObject* raw = r.get();
        engine.AddRoot(std::move(r));
        engine.Destroy(raw);
    }
    try {
        engine.Frame();
    } catch (const eng::ContentError& e) {
        ExpectNamed(e.what(), "Templates/Fuzz/");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetEchoToStderr(false);
    eng::Log::SetCaptureLimit(256);
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    g_root = base / ("xe-content-fuzz-" + std::to_string(getpid()));
    fs::remove_all(g_root);
    fs::create_directories(g_root / "Scenes");
    fs::copy(XE_FUZZ_CONTENT, g_root, fs::copy_options::recursive);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_root, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(g_root / "Scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc);
        out << text;
    }
    eng::EngineConfig config;
    config.contentRoot = g_root;
    config.dataDir = g_root / "data";
    {
        eng::Engine engine(config);
        LoadAsScene(engine);
    }
    {
        eng::Engine engine(config);
        LoadAsTemplate(engine, text);
    }
    eng::Log::ClearCapture();
    return 0;
}
