/*
 * Builds the window options by starting from the defaults in SdlWindowOptions, replacing those
 * that settings.json gives validly, then letting a size from the command line win. A bad value
 * costs only its own setting: Bad logs it and the field stays as it was.
 */
#include "engine/platform/sdl/SdlWindowOptions.h"

#include "engine/platform/App.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {
void Bad(const std::string& key, const nlohmann::ordered_json& v, const std::string& want,
         const std::string& used) {
    Log::Error("settings.json: window." + key + " should be " + want + ", got " + v.dump() + "; using " +
               used);
}

// On entry out holds the default, and it is written only when the value passes, so the number Bad
// reports as used is the one in force. Both 540.0 and "540" are refused, as neither is stored as
// an integer.
void ReadInt(const nlohmann::ordered_json& w, const char* key, int lo, int hi, int& out) {
    // operator[] on a const object must not be given a missing key, so contains comes first.
    if (!w.contains(key)) return;
    const auto& v = w[key];
    // Compared as long long before narrowing: 4294967360 is refused, while cut to 32 bits it would
    // become 64 and pass.
    if (v.is_number_integer() && v.get<long long>() >= lo && v.get<long long>() <= hi) {
        out = v.get<int>();
        return;
    }
    Bad(key, v, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi),
        std::to_string(out));
}
}  // namespace

SdlWindowOptions SdlWindowOptions::From(const nlohmann::ordered_json& settings, const AppOptions& app) {
    SdlWindowOptions o;
    if (settings.is_object() && settings.contains("window")) {
        const auto& w = settings["window"];
        if (!w.is_object()) {
            Log::Error("settings.json: window should be an object, got " + w.dump() + "; using the defaults");
        } else {
            ReadInt(w, "width", 64, 16384, o.width);
            ReadInt(w, "height", 64, 16384, o.height);
            ReadInt(w, "maxFps", 1, 1000, o.maxFps);
            if (w.contains("title")) {
                if (w["title"].is_string())
                    o.title = w["title"].get<std::string>();
                else
                    Bad("title", w["title"], "a string", "\"" + o.title + "\"");
            }
            if (w.contains("icon")) {
                if (w["icon"].is_string() && !w["icon"].get<std::string>().empty())
                    o.icon = app.contentRoot / w["icon"].get<std::string>();
                else
                    Bad("icon", w["icon"], "a file name under the content root", "no icon");
            }
            if (w.contains("renderer")) {
                const auto& r = w["renderer"];
                std::string s = r.is_string() ? r.get<std::string>() : "";
                if (s == "auto" || s == "software" || s == "accelerated")
                    o.renderer = s;
                else
                    Bad("renderer", r, "\"auto\", \"software\" or \"accelerated\"", "\"auto\"");
            }
            if (w.contains("vsync")) {
                if (w["vsync"].is_boolean())
                    o.vsync = w["vsync"].get<bool>();
                else
                    Bad("vsync", w["vsync"], "true or false", "true");
            }
        }
    }
    // Both numbers must be positive or the pair is ignored. The flag keeps SdlWindow::Open from
    // shrinking the size to fit the screen.
    if (app.width > 0 && app.height > 0) {
        o.width = app.width;
        o.height = app.height;
        o.sizeFromCommandLine = true;
    }
    return o;
}

}  // namespace eng
