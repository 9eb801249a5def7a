#include "engine/automation/Driver.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/content/ObjectBuilder.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/save/SaveStore.h"

namespace eng {

namespace {

std::map<std::string, Driver::Command>& Commands() {
    static std::map<std::string, Driver::Command> commands;
    return commands;
}
std::function<std::string()>& LockDescriber() {
    static std::function<std::string()> d;
    return d;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

bool ParseNumber(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

std::string Need(const Driver::Args& a, size_t n, const char* usage) {
    if (a.words.size() != n) return std::string("usage: ") + usage;
    return "";
}

std::string FormatLine(const LogEntry& e) {
    char head[64];
    std::snprintf(head, sizeof head, "[%9.3f s | frame %6lld] ", e.gameTime, static_cast<long long>(e.frame));
    return std::string(head) + Log::LevelName(e.level) + ": " + e.text;
}

// Runs frames until `done` or `max` game seconds; returns whether it became true.
bool WaitUntil(Driver& d, double max, const std::function<bool()>& done) {
    Engine& e = d.engine();
    double end = e.time().time + max;
    while (!done()) {
        if (e.time().time >= end - 1e-9) return false;
        e.Frame();
    }
    return true;
}

std::string LockReason() {
    std::string why = Driver::DescribeLock();
    return "input is locked" + (why.empty() ? std::string() : " (" + why + ")");
}

void RegisterBuiltins() {
    auto& c = Commands();
    auto tapLike = [](bool mustLand) {
        return [mustLand](Driver& d, const Driver::Args& a) -> std::string {
            if (a.rest.empty()) return "usage: tap PATH";
            std::string err;
            GameObject* go = d.Resolve(a.rest, err);
            if (!go) return err;
            Vec2 p;
            if (!d.TapPoint(go, p, err)) return err;
            bool down = d.PointerDown(p);
            bool up = d.PointerUp(p);
            if (mustLand && !(down && up)) return "tap on '" + a.rest + "' did not land: " + LockReason();
            return "";
        };
    };
    c["tap"] = tapLike(true);
    c["tap-any"] = tapLike(false);
    c["press"] = [](Driver& d, const Driver::Args& a) -> std::string {
        std::string err;
        GameObject* go = d.Resolve(a.rest, err);
        if (!go) return err;
        Vec2 p;
        if (!d.TapPoint(go, p, err)) return err;
        if (!d.PointerDown(p)) return "press on '" + a.rest + "' did not land: " + LockReason();
        return "";
    };
    c["release"] = [](Driver& d, const Driver::Args& a) -> std::string {
        std::string err;
        GameObject* go = d.Resolve(a.rest, err);
        if (!go) return err;
        Vec2 p;
        if (!d.TapPoint(go, p, err)) return err;
        if (!d.PointerUp(p)) return "release on '" + a.rest + "' did not land: " + LockReason();
        return "";
    };
    c["tap-at"] = [](Driver& d, const Driver::Args& a) -> std::string {
        double x, y;
        if (a.words.size() != 2 || !ParseNumber(a.words[0], x) || !ParseNumber(a.words[1], y))
            return "usage: tap-at X Y (reference pixels, 1080x1920, origin top-left)";
        Vec2 screen = d.engine().render().screenSize();
        Vec2 p{static_cast<float>(x * screen.x / 1080.0), static_cast<float>(y * screen.y / 1920.0)};
        d.PointerDown(p);
        d.PointerUp(p);
        return "";
    };
    c["wait"] = [](Driver& d, const Driver::Args& a) -> std::string {
        double s;
        if (a.words.size() != 1 || !ParseNumber(a.words[0], s) || s < 0) return "usage: wait SECONDS";
        d.Wait(s);
        return "";
    };
    c["frames"] = [](Driver& d, const Driver::Args& a) -> std::string {
        double n;
        if (a.words.size() != 1 || !ParseNumber(a.words[0], n) || n < 0 || n != std::floor(n)) return "usage: frames N";
        for (int i = 0; i < static_cast<int>(n); ++i) d.engine().Frame();
        return "";
    };
    c["load-scene"] = [](Driver& d, const Driver::Args& a) -> std::string {
        if (auto e = Need(a, 1, "load-scene NAME"); !e.empty()) return e;
        d.engine().LoadScene(a.words[0]);
        d.engine().Frame();
        return "";
    };
    c["expect-scene"] = [](Driver& d, const Driver::Args& a) -> std::string {
        if (auto e = Need(a, 1, "expect-scene NAME"); !e.empty()) return e;
        std::string cur = d.engine().currentScene()->name();
        return cur == a.words[0] ? "" : "expected scene '" + a.words[0] + "', current scene is '" + cur + "'";
    };
    c["log"] = [](Driver& d, const Driver::Args&) -> std::string {
        for (auto& e : Log::Captured()) d.Print(FormatLine(e));
        return "";
    };
    auto exists = [](const char* what) {
        return [what](Driver& d, const Driver::Args& a) -> std::string {
            std::string w = what;
            if (a.rest.empty()) return "usage: " + w + " PATH";
            bool amb = false;
            GameObject* go = d.engine().FindByPath(a.rest, &amb);
            if (w == "expect-absent") return go ? "expected no object '" + a.rest + "', found " + go->Path() : "";
            if (!go) return "no object '" + a.rest + "'";
            if (w == "expect-active" && !go->activeInHierarchy()) return "object '" + go->Path() + "' is not active";
            return "";
        };
    };
    c["expect-exists"] = exists("expect-exists");
    c["expect-active"] = exists("expect-active");
    c["expect-absent"] = exists("expect-absent");
    c["expect-inactive"] = [](Driver& d, const Driver::Args& a) -> std::string {
        GameObject* go = d.engine().FindByPath(a.rest);
        if (!go) return "no object '" + a.rest + "'";
        return go->activeInHierarchy() ? "object '" + go->Path() + "' is active" : "";
    };
    c["objects"] = [](Driver& d, const Driver::Args&) -> std::string {
        d.engine().ForEachObject([&](GameObject* g) {
            if (g->activeInHierarchy()) d.Print(g->Path());
        });
        return "";
    };
    c["wait-input-free"] = [](Driver& d, const Driver::Args& a) -> std::string {
        double max;
        if (a.words.size() != 1 || !ParseNumber(a.words[0], max)) return "usage: wait-input-free MAX";
        if (!WaitUntil(d, max, [&] { return d.engine().input().DispatcherActive(); }))
            return "timed out after " + a.words[0] + " s waiting for input to be free: " + LockReason();
        return "";
    };
    c["wait-scene"] = [](Driver& d, const Driver::Args& a) -> std::string {
        double max;
        if (a.words.size() != 2 || !ParseNumber(a.words[1], max)) return "usage: wait-scene NAME MAX";
        if (!WaitUntil(d, max, [&] { return d.engine().currentScene()->name() == a.words[0]; }))
            return "timed out after " + a.words[1] + " s waiting for scene '" + a.words[0] + "' (current: '" +
                   d.engine().currentScene()->name() + "')";
        return "";
    };
    auto waitObj = [](bool wantExists) {
        return [wantExists](Driver& d, const Driver::Args& a) -> std::string {
            double max;
            if (a.words.size() != 2 || !ParseNumber(a.words[1], max))
                return wantExists ? "usage: wait-exists PATH MAX" : "usage: wait-absent PATH MAX";
            const std::string& path = a.words[0];
            if (!WaitUntil(d, max, [&] { return (d.engine().FindByPath(path) != nullptr) == wantExists; }))
                return "timed out after " + a.words[1] + " s waiting for '" + path + "' to " +
                       (wantExists ? "exist" : "be gone");
            return "";
        };
    };
    c["wait-exists"] = waitObj(true);
    c["wait-absent"] = waitObj(false);
    c["expect-log"] = nullptr;  // handled in Execute (it needs the cursor)
    c["save-get"] = [](Driver& d, const Driver::Args& a) -> std::string {
        if (auto e = Need(a, 1, "save-get KEY"); !e.empty()) return e;
        auto v = d.engine().save().LoadJson(a.words[0]);
        d.Print(a.words[0] + " = " + (v ? v->dump() : std::string("(missing)")));
        return "";
    };
    c["save-set"] = [](Driver& d, const Driver::Args& a) -> std::string {
        auto sp = a.rest.find_first_of(" \t");
        if (sp == std::string::npos) return "usage: save-set KEY JSON";
        std::string key = a.rest.substr(0, sp);
        std::string text = Trim(a.rest.substr(sp));
        nlohmann::json v;
        try {
            v = nlohmann::json::parse(text);
        } catch (const std::exception& e) {
            return "save-set: not JSON: " + text;
        }
        return d.engine().save().SaveJson(key, v) ? "" : "save-set: the store refused the value";
    };
    c["save-delete"] = [](Driver& d, const Driver::Args& a) -> std::string {
        if (auto e = Need(a, 1, "save-delete KEY"); !e.empty()) return e;
        return d.engine().save().Delete(a.words[0]) ? "" : "save-delete: failed";
    };
    c["restart"] = [](Driver& d, const Driver::Args&) -> std::string {
        d.app().Relaunch();
        d.engine().Frame();
        return "";
    };
    c["pause"] = [](Driver& d, const Driver::Args&) -> std::string {
        d.engine().NotifyPause(true);
        return "";
    };
    c["resume"] = [](Driver& d, const Driver::Args&) -> std::string {
        d.engine().NotifyPause(false);
        return "";
    };
    c["screenshot"] = [](Driver& d, const Driver::Args& a) -> std::string {
        if (a.rest.empty()) return "usage: screenshot FILE";
        std::filesystem::path f(a.rest);
        if (f.is_relative()) f = d.engine().config().dataDir / f;
        std::error_code ec;
        std::filesystem::create_directories(f.parent_path(), ec);
        return d.engine().render().Screenshot(f.string()) ? "" : "screenshot: could not write " + f.string();
    };
    c["echo"] = [](Driver& d, const Driver::Args& a) -> std::string {
        d.Print(a.rest);
        return "";
    };
}

}  // namespace

Driver::Driver(App& app) : app_(app) {
    if (Commands().find("tap") == Commands().end()) RegisterBuiltins();
    logCursor_ = Log::CapturedCount();
    // The launch's own lines count as "since the last expectation" for the first expect-log.
    logCursor_ = Log::CaptureBase();
}

Engine& Driver::engine() { return app_.engine(); }

void Driver::Register(const std::string& name, Command command) {
    if (Commands().find("tap") == Commands().end()) RegisterBuiltins();
    Commands()[name] = std::move(command);
}

void Driver::SetLockDescriber(std::function<std::string()> describer) { LockDescriber() = std::move(describer); }
std::string Driver::DescribeLock() { return LockDescriber() ? LockDescriber()() : ""; }

void Driver::Print(const std::string& text) { std::printf("%s\n", text.c_str()), std::fflush(stdout); }

GameObject* Driver::Resolve(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no object named";
        return nullptr;
    }
    bool ambiguous = false;
    GameObject* go = engine().FindByPath(path, &ambiguous);
    if (!go) {
        error = "no object '" + path + "'";
        return nullptr;
    }
    if (ambiguous) {
        error = "'" + path + "' names several objects; give a longer path";
        return nullptr;
    }
    return go;
}

bool Driver::TapPoint(GameObject* go, Vec2& out, std::string& error) {
    Rect r;
    if (!engine().render().ScreenRectOf(go, r)) {
        error = "object '" + go->Path() + "' has no collider or rectangle to tap";
        return false;
    }
    out = r.Center();
    return true;
}

void Driver::Wait(double seconds) {
    Engine& e = engine();
    double end = e.time().time + seconds - 1e-9;
    do {
        e.Frame();
    } while (e.time().time < end);
}

bool Driver::PointerDown(Vec2 p) {
    engine().input().Push({PointerPhase::Down, p, 0});
    engine().Frame();
    return engine().input().lastReport().dropped == 0;
}

bool Driver::PointerUp(Vec2 p) {
    engine().input().Push({PointerPhase::Up, p, 0});
    engine().Frame();
    return engine().input().lastReport().dropped == 0;
}

std::string Driver::Execute(const std::string& rawLine) {
    std::string line = Trim(rawLine);
    if (line.empty() || line[0] == '#') return "";
    auto sp = line.find_first_of(" \t");
    std::string cmd = line.substr(0, sp);
    Args args;
    args.rest = sp == std::string::npos ? "" : Trim(line.substr(sp));
    std::istringstream ws(args.rest);
    for (std::string w; ws >> w;) args.words.push_back(w);
    if (cmd == "quit") {
        engine().NotifyQuit();
        quit_ = true;
        return "";
    }
    if (cmd == "expect-log") {
        if (args.rest.empty()) return "usage: expect-log TEXT";
        size_t n = Log::CapturedCount();
        for (size_t i = std::max(logCursor_, Log::CaptureBase()); i < n; ++i)
            if (Log::CapturedAt(i).text == args.rest) {
                logCursor_ = i + 1;
                return "";
            }
        std::string tail;
        for (size_t i = n > 8 ? n - 8 : 0; i < n; ++i) tail += "\n    " + FormatLine(Log::CapturedAt(i));
        return "expected the log line '" + args.rest + "' since the last expectation; the last lines are:" + tail;
    }
    auto it = Commands().find(cmd);
    if (it == Commands().end() || !it->second) return "unknown command '" + cmd + "'";
    return it->second(*this, args);
}

int Driver::RunFile(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "cannot read script %s\n", file.c_str());
        return 2;
    }
    return Run(in, file);
}

int Driver::Run(std::istream& in, const std::string& name) {
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::string failure;
        try {
            failure = Execute(line);
        } catch (const ContentError& e) {
            failure = std::string("content error: ") + e.what();
        } catch (const std::exception& e) {
            failure = std::string("exception escaped a frame: ") + e.what();
        }
        if (!failure.empty()) {
            std::fprintf(stderr, "%s: line %d: %s\n", name.c_str(), n, failure.c_str());
            std::fprintf(stdout, "line %d: %s\n", n, failure.c_str());
            return 1;
        }
        if (quit_) break;
    }
    return 0;
}

}  // namespace eng
