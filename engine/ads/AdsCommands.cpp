// Driver commands and the launch step of the ads SDK:
//   network reachable|unreachable      overrides the platform's network reachability
//   ads next load-fail|no-fill|show-fail|ok [interstitial|rewarded]
//                                      queues an outcome for the simulated network's next load/show
//   ads latency SECONDS                replaces the load latency setting
//   ads status                         prints the queue, the latency and whether an ad shows
// and, at every launch, the setting "ads.networkReachable" (true/false) as the reachability
// override.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/automation/Driver.h"
#include "engine/core/Engine.h"
#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace eng {

namespace {

// Null when the engine runs another ads SDK, which has no outcome queue or latency to control.
SimulatedAdNetwork* Simulated(Driver& d) { return dynamic_cast<SimulatedAdNetwork*>(&d.engine().ads()); }

// Returns an empty string on success and the usage text otherwise; AdsCommand follows the same
// convention with its error messages.
std::string NetworkCommand(Driver& d, const Driver::Args& a) {
    if (a.words.size() != 1 || (a.words[0] != "reachable" && a.words[0] != "unreachable"))
        return "usage: network reachable|unreachable";
    d.engine().platform().SetNetworkOverride(a.words[0] == "reachable");
    return "";
}

// Picks the subcommand by the first word, and each branch checks its own word count. The network
// check comes before that choice, so without the simulated network even a misspelt subcommand gets
// the message about the SDK.
std::string AdsCommand(Driver& d, const Driver::Args& a) {
    const char* usage =
        "usage: ads next load-fail|no-fill|show-fail|ok [interstitial|rewarded], ads latency SECONDS, ads status";
    if (a.words.empty()) return usage;
    SimulatedAdNetwork* net = Simulated(d);
    if (!net) return "ads: the ads SDK of this run is not the simulated network";
    const std::string& sub = a.words[0];
    if (sub == "next") {
        if (a.words.size() != 2 && a.words.size() != 3) return usage;
        auto outcome = AdOutcomeFromName(a.words[1]);
        if (!outcome) return "ads next: unknown outcome '" + a.words[1] + "' (load-fail, no-fill, show-fail, ok)";
        AdFormat format = AdFormat::Any;
        if (a.words.size() == 3) {
            auto f = AdFormatFromName(a.words[2]);
            // "any" is a name AdFormatFromName accepts, but it is refused here: leaving the word
            // out is the way to cover both formats.
            if (!f || *f == AdFormat::Any)
                return "ads next: unknown ad format '" + a.words[2] + "' (interstitial, rewarded)";
            format = *f;
        }
        net->QueueOutcome(*outcome, format);
        return "";
    }
    if (sub == "latency") {
        if (a.words.size() != 2) return usage;
        char* end = nullptr;
        double s = std::strtod(a.words[1].c_str(), &end);
        // strtod stops at the first character it cannot use and also reads "inf" and "nan", hence
        // the separate tests: "abc" leaves `end` at the start, "2s" leaves it on the "s", and
        // "inf" fails isfinite. "0.5" passes, and so does 0.
        if (end == a.words[1].c_str() || *end != '\0' || !std::isfinite(s) || s < 0)
            return "ads latency: expected a number of seconds (0 or more), got '" + a.words[1] + "'";
        net->SetLoadLatency(s);
        return "";
    }
    if (sub == "status") {
        if (a.words.size() != 1) return usage;
        std::string queue;
        // Entries read like the arguments of `ads next`, with the format left out when it is Any:
        // a rewarded load failure followed by a plain ok prints as "load-fail rewarded, ok".
        for (const auto& o : net->queuedOutcomes()) {
            queue += (queue.empty() ? "" : ", ") + std::string(AdOutcomeName(o.outcome));
            if (o.format != AdFormat::Any) queue += std::string(" ") + AdFormatName(o.format);
        }
        bool reachable = d.engine().platform().internetReachability() != NetworkReachability::NotReachable;
        char latency[32];
        std::snprintf(latency, sizeof latency, "%g", net->loadLatency());
        d.Print("ads: next [" + queue + "], latency " + latency + " s, network " +
                (reachable ? "reachable" : "unreachable") + ", " + (net->IsOverlayShowing() ? "an ad shows" : "no ad shows"));
        return "";
    }
    return usage;
}

// Accepts the setting as one flat key, "ads.networkReachable", or as "networkReachable" inside an
// "ads" object. The flat key wins whenever it is present, even if its value is null, and the
// nested one is then not looked at.
void ApplyReachabilitySetting(App& app) {
    const auto& s = app.engine().settings();
    const nlohmann::ordered_json* v = nullptr;
    if (s.is_object()) {
        if (auto it = s.find("ads.networkReachable"); it != s.end())
            v = &*it;
        else if (auto ads = s.find("ads"); ads != s.end() && ads->is_object())
            if (auto it2 = ads->find("networkReachable"); it2 != ads->end()) v = &*it2;
    }
    // A missing or null setting leaves the override untouched, as does a value of the wrong type,
    // which also logs a warning. Only a real boolean sets it, so the string "true" does not count.
    if (!v || v->is_null()) return;
    if (!v->is_boolean()) {
        Log::Warning("settings.json: field 'ads.networkReachable': expected true or false, got " + v->dump() +
                     "; the device's network decides");
        return;
    }
    app.engine().platform().SetNetworkOverride(v->get<bool>());
}

// The file-level object below runs this constructor during static initialisation, so Register and
// AddLaunchHook must work without relying on globals of other source files being constructed
// already. The reachability setting is only read later, when the launch hook is called with an
// App.
struct Registrar {
    Registrar() {
        Driver::Register("network", NetworkCommand);
        Driver::Register("ads", AdsCommand);
        App::AddLaunchHook(ApplyReachabilitySetting);
    }
} registrar;

}  // namespace

}  // namespace eng
