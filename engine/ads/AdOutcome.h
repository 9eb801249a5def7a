#pragma once
// A scripted outcome for the simulated network's interstitial and rewarded loads and shows (driver
// command `ads next ...`). LoadFail and NoFill apply to loads, ShowFail to shows, Ok to either
// (the operation then follows the network's usual rules); each may be kept for one ad format.
#include <optional>
#include <string>

namespace eng {

enum class AdOutcome { Ok = 0, LoadFail = 1, NoFill = 2, ShowFail = 3 };

// Which full-screen ads a scripted outcome is for.
enum class AdFormat { Any = 0, Interstitial = 1, Rewarded = 2 };

struct ScriptedAdOutcome {
    AdOutcome outcome = AdOutcome::Ok;
    AdFormat format = AdFormat::Any;
    bool AppliesTo(AdFormat f, bool load) const {
        if (format != AdFormat::Any && format != f) return false;
        if (outcome == AdOutcome::Ok) return true;
        return load ? outcome != AdOutcome::ShowFail : outcome == AdOutcome::ShowFail;
    }
};

inline const char* AdOutcomeName(AdOutcome o) {
    switch (o) {
        case AdOutcome::Ok: return "ok";
        case AdOutcome::LoadFail: return "load-fail";
        case AdOutcome::NoFill: return "no-fill";
        case AdOutcome::ShowFail: return "show-fail";
    }
    return "ok";
}

inline const char* AdFormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Any: return "any";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
    }
    return "any";
}

inline std::optional<AdFormat> AdFormatFromName(const std::string& name) {
    for (AdFormat f : {AdFormat::Any, AdFormat::Interstitial, AdFormat::Rewarded})
        if (name == AdFormatName(f)) return f;
    return std::nullopt;
}

inline std::optional<AdOutcome> AdOutcomeFromName(const std::string& name) {
    for (AdOutcome o : {AdOutcome::Ok, AdOutcome::LoadFail, AdOutcome::NoFill, AdOutcome::ShowFail})
        if (name == AdOutcomeName(o)) return o;
    return std::nullopt;
}

}  // namespace eng
