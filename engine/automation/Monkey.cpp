/*
 * Plays a launched game through a Driver with seeded random actions, one per Step, until the frame
 * target, a failure or a stop signal ends the loop in Run. An action becomes a script line that is
 * executed and then written, so the script grows in step with the play. The checks come from the
 * other side: a launch hook puts a frame observer on the new engine, and that observer notes the
 * first failure in result_, which the actions see through failed(). The line under way is kept in
 * inFlight_, so an exception or a dying process can still report it.
 */
#include "engine/automation/Monkey.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <set>

#include "engine/automation/Driver.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Engine.h"
#include "engine/input/Collider2D.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/Interrupt.h"
#include "engine/render/RenderSystem.h"

// Sanitizer builds end a run that trips them through this callback (absent otherwise).
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace eng {

// The monkey whose run is under way, or null. The launch hook, the frame observer and the death
// report all find the run through it, so one run at a time is followed.
Monkey* Monkey::running_ = nullptr;

namespace {

constexpr double kReferenceWidth = 1080.0;
constexpr double kReferenceHeight = 1920.0;

// Built on the first call, so a hook registered by another file's static initialiser finds the
// vector ready whatever the order of initialisation.
std::vector<std::function<void(Monkey&)>>& GameHooks() {
    static std::vector<std::function<void(Monkey&)>> hooks;
    return hooks;
}

// Every monkey run has a number of its own: a frame observer left on an engine that outlives its
// run (a test keeping the app) must not reach a finished monkey.
uint64_t& CurrentRun() {
    // Run raises this before it launches. An observer keeps the number it was attached under and
    // does nothing once the two differ.
    static uint64_t run = 0;
    return run;
}

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s);
    return buf;
}

// An object a finger could aim at: it carries an enabled event trigger, or an enabled collider
// whose events reach a trigger above it.
bool Tappable(GameObject* g) {
    if (!g->activeInHierarchy() || g->IsDestroyPending()) return false;
    if (auto* t = g->GetComponent<EventTrigger>(); t && t->enabled()) return true;
    bool collider = false;
    // One enabled collider is enough. The walk below starts at the parent because the object's own
    // trigger was already tried.
    for (auto* c : g->GetComponents<Collider2D>())
        if (c->enabled()) collider = true;
    if (!collider) return false;
    for (GameObject* p = g->parent(); p; p = p->parent())
        if (auto* t = p->GetComponent<EventTrigger>(); t && t->enabled()) return true;
    return false;
}

}  // namespace

// What a dying process says: the run's seed and its last actions, so that a crash or a
// sanitizer report can be replayed like any other failure.
struct MonkeyDeathReport {
    // Clears running_ before the text is built, so a second entry, such as the SIGABRT that
    // follows the terminate handler's abort, returns at once instead of printing again.
    static void Print() {
        Monkey* m = Monkey::running_;
        if (!m) return;
        Monkey::running_ = nullptr;  // once
        std::string text = "monkey: seed " + std::to_string(m->config_.seed) + " died at frame " +
                           std::to_string(m->result_.frames) + " of the run; the last actions:\n" +
                           m->result_.Tail(m->config_.tailActions);
        // The action under way is not in the actions list yet, since a line is written only after
        // it has run.
        if (!m->inFlight_.empty()) text += "# in flight when it died:\n" + m->inFlight_ + "\n";
        ssize_t ignored = ::write(2, text.data(), text.size());
        (void)ignored;
        if (m->record_) {
            if (!m->inFlight_.empty()) std::fputs((m->inFlight_ + "\n").c_str(), m->record_.get());
            std::fflush(m->record_.get());
        }
    }
    // With the default action restored and the signal raised again, the process still ends by that
    // signal, and whoever waits for it sees the true cause.
    static void OnSignal(int sig) {
        Print();
        ::signal(sig, SIG_DFL);
        ::raise(sig);
    }
    static void Install() {
        static bool installed = false;
        if (installed) return;
        installed = true;
        // The weak declaration leaves this address null unless a sanitizer runtime is linked in,
        // so the branch is chosen at run time.
        if (__sanitizer_set_death_callback) {
            __sanitizer_set_death_callback(&Print);  // the sanitizer keeps its own signal handlers
        } else {
            for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(sig, &OnSignal);
        }
        // Reports an uncaught exception before handing on to the earlier handler. That handler is
        // held in a static because a function passed to set_terminate cannot capture anything.
        static std::terminate_handler previous = std::set_terminate([] {
            Print();
            if (previous) previous();
            std::abort();
        });
    }
};

// With 120 actions and n = 50, from is 70: a note about 70 earlier actions, then entries 70 to
// 119. The size is compared before subtracting, as the unsigned difference would wrap for a short
// list.
std::string MonkeyResult::Tail(size_t n) const {
    std::string out;
    size_t from = actions.size() > n ? actions.size() - n : 0;
    if (from > 0) out += "# ... " + std::to_string(from) + " earlier actions\n";
    for (size_t i = from; i < actions.size(); ++i) out += actions[i] + "\n";
    return out;
}

// The hooks run when every member is built, so they may add invariants and excuses at once. A hook
// added later does not reach this monkey.
Monkey::Monkey(App& app, MonkeyConfig config)
    : app_(app), config_(std::move(config)), rng_(config_.seed), driver_(std::make_unique<Driver>(app)) {
    for (auto& hook : GameHooks()) hook(*this);
}

Monkey::~Monkey() {
    if (running_ == this) running_ = nullptr;
}

void Monkey::AddGameHook(std::function<void(Monkey&)> hook) {
    GameHooks().push_back(std::move(hook));
}

void Monkey::AddInvariant(std::string name, Invariant check) {
    invariants_.push_back({std::move(name), std::move(check)});
}

void Monkey::AddLockExcuses(LockExcuses excuses) {
    excuses_.push_back(std::move(excuses));
}

// Scales each axis by itself: on a 540x960 screen, (270, 480) becomes (540, 960). The result is
// not clamped, so callers that need a point on the screen must check or clamp it.
Vec2 Monkey::ToReference(Engine& engine, Vec2 screen) {
    Vec2 size = engine.render().screenSize();
    return {static_cast<float>(screen.x * kReferenceWidth / size.x),
            static_cast<float>(screen.y * kReferenceHeight / size.y)};
}

std::string Monkey::PointText(Vec2 p) {
    // Nine digits give back the same float when the script is read.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g %.9g", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

MonkeyResult Monkey::Run() {
    result_ = MonkeyResult{};
    // Sixty frames to a game second: 3 minutes give 10800 frames.
    targetFrames_ = static_cast<uint64_t>(std::llround(config_.gameMinutes * 60.0 * 60.0));
    if (!config_.recordFile.empty()) {
        record_.reset(std::fopen(config_.recordFile.c_str(), "w"));
        // Failing here skips both the launch and the loop below, so no frame is played.
        if (!record_) Fail("cannot write the record file " + config_.recordFile);
    }
    Write("# monkey seed " + std::to_string(config_.seed) + ", " + Seconds(config_.gameMinutes) +
              " game minutes: a driver script; replay with --script on the same content and starting saves",
          false);
    // The run's pointer and number must be set before LaunchStarted, because the launch hook looks
    // up the first and the observer it installs copies the second.
    running_ = this;
    ++CurrentRun();
    // The static registers the hook once per process. It reads running_ at each launch, so it
    // serves later monkeys too, and it passes over launches of any other App.
    static const bool hooked = [] {
        App::AddLaunchHook([](App& app) {
            if (running_ && &running_->app_ == &app) running_->Attach(app.engine());
        });
        return true;
    }();
    (void)hooked;
    MonkeyDeathReport::Install();
    // The script run's start: the first scene loaded and its start steps run.
    try {
        if (!failed()) app_.LaunchStarted();
        while (!failed() && result_.frames < targetFrames_ && !Interrupt::Pending()) Step();
        // A failure comes before the signal, so a failed run is not called interrupted. An
        // interrupted run keeps passed true, so callers must test interrupted first.
        if (int signal = Interrupt::Pending(); signal && !failed()) {
            result_.interrupted = signal;
            app_.engine().NotifyQuit();  // as when the player quits: the game saves
        }
    } catch (const ContentError& e) {
        Fail(std::string("content error: ") + e.what());
    } catch (const std::exception& e) {
        Fail(std::string("exception escaped a frame: ") + e.what());
    }
    if (!inFlight_.empty()) {
        // The action the failure interrupted, in the tolerant form, so the script still replays.
        std::string lines = inFlight_;
        inFlight_.clear();
        // One Write per line keeps one action to an entry. The last piece needs no newline after
        // it.
        for (size_t a = 0; a < lines.size();) {
            size_t b = lines.find('\n', a);
            if (b == std::string::npos) b = lines.size();
            Write(lines.substr(a, b - a), true);
            a = b + 1;
        }
    }
    // Cleared before the file is closed, so from here on the death report cannot reach record_.
    if (running_ == this) running_ = nullptr;
    record_.reset();
    return result_;
}

// The stuck-input times are in the launch's own game time, so they start over here, while
// result_.frames goes on counting across launches.
void Monkey::Attach(Engine& engine) {
    ++result_.launches;
    attachedGeneration_ = engine.generation();
    fingerDown_ = false;
    lastInput_ = 0;
    closedSince_ = -1;
    excuseSince_.clear();
    // Copied by value so that the observer remembers its own run. Its two tests use only statics
    // and the pointer's value, so nothing of a finished monkey is read.
    uint64_t run = CurrentRun();
    engine.AddFrameObserver([this, run, &engine] {
        if (CurrentRun() == run && running_ == this) AfterFrame(engine);
    });
}

// Counts the frame even after a failure, but runs no further checks then. Invariants run in the
// order they were added and stop at the first that breaks.
void Monkey::AfterFrame(Engine& engine) {
    ++result_.frames;
    if (failed()) return;
    CheckInput(engine);
    for (auto& inv : invariants_) {
        if (failed()) return;
        std::string why;
        // A check that throws is reported under its own name, not as an exception of the frame.
        try {
            why = inv.check(engine);
        } catch (const std::exception& e) {
            why = std::string("the check threw: ") + e.what();
        }
        if (!why.empty()) Fail(inv.name + ": " + why);
    }
}

void Monkey::CheckInput(Engine& engine) {
    const double now = engine.time().time;
    if (engine.input().DispatcherActive()) {
        closedSince_ = -1;
        excuseSince_.clear();
        return;
    }
    // Set on the first closed frame and kept until the dispatcher is active again; -1 means not
    // closed.
    if (closedSince_ < 0) closedSince_ = now;
    std::vector<LockExcuse> active;
    for (auto& e : excuses_)
        for (auto& x : e(engine)) active.push_back(x);
    std::set<std::string> names;
    for (auto& x : active) {
        names.insert(x.what);
        // emplace keeps the first time seen, so an excuse that stays active goes on aging. The
        // erase below forgets inactive ones, and one that returns starts afresh.
        excuseSince_.emplace(x.what, now);
    }
    std::erase_if(excuseSince_, [&](const auto& kv) { return !names.count(kv.first); });
    // The wait runs from the later event: with the lock closed at 40 s and the last input at 42 s,
    // frames up to 57 s pass without needing an excuse.
    const double since = std::max(lastInput_, closedSince_);
    if (now - since <= kInputFreeWithin) return;
    // One excuse within its length is enough. One first seen at 40 s with maxSeconds 30 covers
    // frames up to 70 s.
    for (auto& x : active)
        if (now - excuseSince_[x.what] <= x.maxSeconds) return;
    std::string held = Driver::DescribeLock();
    std::string excuses;
    for (auto& x : active)
        excuses += (excuses.empty() ? "" : ", ") + x.what + " for " + Seconds(now - excuseSince_[x.what]) +
                   " s (allowed " + Seconds(x.maxSeconds) + " s)";
    Fail("input stuck: the pointer dispatcher has been off for " + Seconds(now - closedSince_) + " s, " +
         Seconds(now - lastInput_) + " s after the last input" + (held.empty() ? "" : "; " + held) +
         (excuses.empty() ? "" : "; " + excuses));
}

// Keeps the first reason only. It stops nothing by itself: the loop in Run and the actions test
// failed() and return.
void Monkey::Fail(const std::string& reason) {
    if (failed()) return;
    result_.passed = false;
    Engine* e = Engine::Current();
    std::string where = "frame " + std::to_string(result_.frames) + " of the run";
    if (e)
        where += ", frame " + std::to_string(e->time().frameCount) + " (" + Seconds(e->time().time) +
                 " s) of launch " + std::to_string(result_.launches) + ", scene '" +
                 (e->currentScene() ? e->currentScene()->name() : std::string()) + "'";
    result_.failure = reason + " [" + where + "]";
}

void Monkey::Write(const std::string& line, bool action) {
    result_.script.push_back(line);
    if (action) result_.actions.push_back(line);
    if (record_) {
        std::fputs(line.c_str(), record_.get());
        std::fputc('\n', record_.get());
        std::fflush(record_.get());
    }
}

// Gives 0 to n - 1. Every draw moves the one generator, so adding, removing or reordering a call
// changes all that a seed plays afterwards.
uint32_t Monkey::Below(uint32_t n) {
    return n == 0 ? 0 : static_cast<uint32_t>(rng_() % n);
}

// A draw is 0 to 4294967295, so p = 0.5 holds for draws below 2147483648, p = 0 never holds and p
// = 1 always does.
bool Monkey::Chance(double p) {
    return rng_() < p * 4294967296.0;
}

void Monkey::Frames(uint64_t n) {
    inFlight_ = "frames " + std::to_string(n);
    uint64_t ran = 0;
    Engine& e = app_.engine();
    while (ran < n && !failed() && !Interrupt::Pending()) {
        // Counted before the frame runs, so a frame that throws is included in the line left
        // behind. If a check fails in the seventh of 30 frames, the script says 7.
        ++ran;
        inFlight_ = "frames " + std::to_string(ran);
        e.Frame();
    }
    inFlight_.clear();
    if (ran > 0) Write("frames " + std::to_string(ran), true);
}

void Monkey::Execute(const std::string& line) {
    inFlight_ = line;
    driver_->Execute(line);
    inFlight_.clear();
    Write(line, true);
}

// Does not write the line, because Tap chooses its wording from the outcome. A refusal throws and
// becomes a failure in Run, with the line still in inFlight_.
Input::Report Monkey::Raw(const std::string& line) {
    inFlight_ = line;
    std::string err = driver_->Execute(line);
    if (!err.empty()) throw std::logic_error("monkey: the driver refused '" + line + "': " + err);
    inFlight_.clear();
    Input::Report r = app_.engine().input().lastReport();
    // Only delivered input restarts the stuck-input wait; otherwise presses swallowed by the lock
    // would put the failure off again and again.
    if (r.delivered > 0) lastInput_ = app_.engine().time().time;
    return r;
}

bool Monkey::Finger(bool press, Vec2 reference) {
    std::string line = std::string(press ? "press-at " : "release-at ") + PointText(reference);
    Input::Report r = Raw(line);
    Write(line, true);
    if (press && r.delivered > 0) fingerDown_ = true;
    if (!press) fingerDown_ = false;
    return r.dropped == 0;
}

void Monkey::Tap(Vec2 reference) {
    // As the driver's tap-at: a press and a release, a frame each.
    const std::string at = PointText(reference);
    const std::string pressLine = "press-at " + at, releaseLine = "release-at " + at;
    Input::Report down = Raw(pressLine);
    // The release was never made, so the script must end with the press alone.
    if (failed()) {
        Write(pressLine, true);
        return;
    }
    Input::Report up = Raw(releaseLine);
    fingerDown_ = false;
    if (down.dropped == 0 && up.dropped == 0) {
        Write("tap-at " + at, true);  // landed: a replay checks that it lands again
    } else {
        Write(pressLine, true);
        Write(releaseLine, true);
    }
}

void Monkey::Hold(Vec2 reference) {
    Finger(true, reference);
    if (failed()) return;
    // 20 to 179 frames, up to about three seconds.
    Frames(20 + Below(160));
    if (failed()) return;
    Vec2 end = reference;
    // Below(121) less 60 moves each axis by -60 to 60. A draw of 110 at x = 1070 gives 1120, which
    // is clamped to 1080.
    if (Chance(0.3)) {
        // The finger slides a little before it lifts.
        end.x = std::clamp(end.x + static_cast<float>(Below(121)) - 60.0f, 0.0f,
                           static_cast<float>(kReferenceWidth));
        end.y = std::clamp(end.y + static_cast<float>(Below(121)) - 60.0f, 0.0f,
                           static_cast<float>(kReferenceHeight));
    }
    Finger(false, end);
}

void Monkey::Relaunch() {
    inFlight_ = "restart";
    driver_->Execute("restart");  // the launch hook attaches the checks to the new engine
    inFlight_.clear();
    Write("restart", true);
}

// The order of the points matters: RandomTarget picks by index, so a seed repeats its taps only if
// the objects are walked in the same order.
std::vector<Vec2> Monkey::TapTargets() {
    Engine& e = app_.engine();
    std::vector<GameObject*> objects;
    e.ForEachObject([&](GameObject* g) {
        if (Tappable(g)) objects.push_back(g);
    });
    std::vector<Vec2> points;
    Vec2 screen = e.render().screenSize();
    for (GameObject* g : objects) {
        Vec2 p;
        std::string err;
        if (!driver_->TapPoint(g, p, err)) continue;
        Vec2 r = ToReference(e, p);
        if (r.x < 0 || r.y < 0 || r.x > kReferenceWidth || r.y > kReferenceHeight || screen.x <= 0) continue;
        points.push_back(r);
    }
    return points;
}

Vec2 Monkey::RandomPoint() {
    float x = static_cast<float>(Below(static_cast<uint32_t>(kReferenceWidth) + 1));
    float y = static_cast<float>(Below(static_cast<uint32_t>(kReferenceHeight) + 1));
    return {x, y};
}

Vec2 Monkey::RandomTarget() {
    auto targets = TapTargets();
    if (targets.empty()) return RandomPoint();
    return targets[Below(static_cast<uint32_t>(targets.size()))];
}

void Monkey::Step() {
    // The bounds add up, so the shares are 45% taps on targets, 5% taps anywhere, 8% holds, 3%
    // lone presses, 3% lone releases, 31% waits, 4.5% pauses and 0.5% relaunches.
    const uint32_t roll = Below(1000);
    // Mostly taps on things that take taps (a random point mostly hits the backdrop), waits long
    // enough for sequences to play, and a relaunch about every two hundred actions.
    if (roll < 450) {
        Tap(RandomTarget());
    } else if (roll < 500) {
        Tap(RandomPoint());
    } else if (roll < 580) {
        Hold(Chance(0.5) ? RandomTarget() : RandomPoint());
    } else if (roll < 610) {
        Finger(true, Chance(0.5) ? RandomTarget() : RandomPoint());
    } else if (roll < 640) {
        Finger(false, fingerDown_ && Chance(0.5) ? RandomTarget() : RandomPoint());
    } else if (roll < 950) {
        // 65% of waits are 1 to 30 frames, 27% are 30 to 299 and 8% are 300 to 1199, each cut to
        // the frames left in the run.
        const uint32_t kind = Below(100);
        uint64_t n = kind < 65 ? 1 + Below(30) : kind < 92 ? 30 + Below(270) : 300 + Below(900);
        Frames(std::min<uint64_t>(n, targetFrames_ - result_.frames));  // the loop runs while frames < target
    } else if (roll < 995) {
        Execute("pause");
        // Pausing and resuming count as input for the stuck-input watch, so each starts its wait
        // anew.
        lastInput_ = app_.engine().time().time;
        if (Chance(0.5) && !failed()) Frames(1 + Below(120));
        if (failed()) return;
        Execute("resume");
        lastInput_ = app_.engine().time().time;
    } else {
        Relaunch();
    }
}

// With 12 actions and a tail of 50 it says the last 12 of 12. Without a script file the replay
// lines are left out.
std::string Monkey::FailureReport(const MonkeyConfig& config, const MonkeyResult& result,
                                  const std::string& fullScriptFile) {
    std::string r = "monkey: seed " + std::to_string(config.seed) + " failed: " + result.failure + "\n";
    r += "monkey: the last " + std::to_string(std::min(config.tailActions, result.actions.size())) + " of " +
         std::to_string(result.actions.size()) +
         " actions (a driver script, frame-stamped by its frames lines):\n";
    r += result.Tail(config.tailActions);
    if (!fullScriptFile.empty())
        r += "monkey: the whole run as a script: " + fullScriptFile +
             "\nmonkey: replay: xmas-escape --headless --script " + fullScriptFile +
             " --content <the same content> --data-dir <a copy of the data folder as the run found it>\n";
    return r;
}

}  // namespace eng
