#pragma once
// The ads fixture (tests/fixtures/ads) launched headless with the simulated network, plus what
// the ad tests read: the manager, the network, the log with its frame stamps, and the three
// observables recorded with the frame of each publication.
//
// The fixture's manager preloads a bottom banner, an interstitial and a rewarded video, with the
// test ad unit ids. Launch runs one frame; the SDK's initialisation answers in frame 2 and the
// manager requests its placements in frame 3, so a test may change the manager's editor flags or
// the network right after construction, before anything loads.
#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/Ads/Admob/AdmobManager.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/rx/Disposable.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::Ads::Admob::test {

struct Publication {
    std::string what;  // "reward WatchHint", "close", "fail"
    int64_t frame;
};

class AdsHarness {
public:
    AdsHarness() {
        m = AdmobManager::Instance();
        subs.push_back(m->OnCompWatchVideoAd().Subscribe(
            [this](const RewardTargetType& t) { Record("reward " + eng::EnumName(t)); }));
        subs.push_back(m->OnCloseVideoAd().Subscribe([this](const eng::Unit&) { Record("close"); }));
        subs.push_back(m->OnFailToLoadWatchVideoAd().Subscribe([this](const eng::Unit&) { Record("fail"); }));
    }
    ~AdsHarness() {
        for (auto& s : subs) s->Dispose();
    }

    eng::Engine& engine() { return h.engine(); }
    eng::SimulatedAdNetwork& net() { return dynamic_cast<eng::SimulatedAdNetwork&>(engine().ads()); }
    int64_t frame() { return engine().time().frameCount; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().Frame();
    }
    void Wait(double seconds) { h.driver().Wait(seconds); }
    void SetReachable(bool reachable) { engine().platform().SetNetworkOverride(reachable); }
    bool Exists(const std::string& path) { return engine().FindByPath(path) != nullptr; }
    bool Tap(const std::string& path) { return h.Tap(path); }
    bool MusicPlaying() {
        auto* src = engine().FindByPath("AudioManager/BGM")->GetComponent<eng::AudioSource>();
        return src->isPlaying() && !src->isPaused();
    }

    // Log lines with this text (or starting with it), with their frames.
    static std::vector<eng::LogEntry> Lines(const std::string& text, bool prefix = false) {
        std::vector<eng::LogEntry> out;
        for (auto& e : eng::Log::Captured())
            if (prefix ? e.text.rfind(text, 0) == 0 : e.text == text) out.push_back(e);
        return out;
    }
    static size_t Count(const std::string& text, bool prefix = false) { return Lines(text, prefix).size(); }
    // The texts of the captured lines that start with one of `keep`, in log order.
    static std::vector<std::string> Sequence(const std::vector<std::string>& keep) {
        std::vector<std::string> out;
        for (auto& e : eng::Log::Captured())
            for (auto& k : keep)
                if (e.text.rfind(k, 0) == 0) {
                    out.push_back(e.text);
                    break;
                }
        return out;
    }

    // Brings the rewarded video the fixture preloads to the screen and runs to its reward.
    void WatchPreloadedVideoToTheEnd(RewardTargetType type) {
        m->RewardBasedVideoShow(type);
        Frames(301);
    }

    gametest::GameHarness h{"ads"};
    AdmobManager* m = nullptr;
    std::vector<Publication> publications;
    std::vector<eng::DisposablePtr> subs;

private:
    void Record(const std::string& what) { publications.push_back({what, frame()}); }
};

}  // namespace Trevalo::Scripts::Ads::Admob::test
