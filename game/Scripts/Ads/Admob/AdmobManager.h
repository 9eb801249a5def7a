#pragma once
// The one place the game talks to the ads SDK (eng::AdsSdk, Engine::ads()). It initialises the
// SDK when it starts, loads and shows the top and/or bottom banner, keeps one interstitial loaded,
// and runs the rewarded-video flow through which the player unlocks a hint, an answer or the bonus
// mode. A rewarded video's outcome is published on three observables; the manager knows nothing
// of what a reward unlocks beyond passing back the RewardTargetType it was given. Around the
// rewarded video it shows the loading, network-error and failed-to-get-ad dialogs.
//
// A singleton that survives scene loads; it is expected in the first scene that loads.
//
// Threads: the SDK reports its callbacks and events on its own worker thread. Each handler does at
// once only its flag writes (the flags are atomic) and log lines, and hands all work on scene
// objects, audio, dialogs, observables and new requests to the next frame of the main loop
// (eng::Rx::NextFrame, which goes through the engine's MainThreadQueue). Timed retries run on the
// main loop. So every publication on the three observables happens on the main loop, one frame
// after the SDK event that caused it, in the order of the events.
//
// Rewarded loads: a failure is retried at most retryMaxCountOfRewardLoading (2) times, 3 s apart
// (a timed call of RequestRewardBasedVideo by name). The retry count returns to 0 only when the
// retries are used up or the network is found unreachable, so a count left over from earlier
// failures leaves fewer retries for the next one. Interstitial loads are retried every 10 s
// without limit; banner load failures are ignored.
//
// An ad replaced by a newer one while it still shows keeps its handlers until it closes (or fails
// to show), so a video that is playing while a retry starts a new load still reports its reward and
// its close; after that last event, or when the ad is destroyed, they are dropped.
//
// Music: a full-screen ad pauses the music and its end (a close, a failure to show) resumes it
// where it was, but only the music that was playing when the ad came: where none was playing (the
// rooms before the music box is turned), none starts afterwards.
//
// An interstitial that fails to show brings the music back (unless another of our full-screen ads
// is open) and is replaced by a new load at once, as a closed one is.
//
// Events may come late, from any of the SDK's threads, after the overlay has gone and the player
// has asked again. So: a reward is published with the type its video was shown for; a close ends
// the waiting only if no request has come since that video was shown; and until a shown video's
// close (or failure to show) has come back, a video loaded for a waiting player is kept loaded and
// shown afterwards, not on top; a load failing while a video is open is retried quietly.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Ads/Admob/BannerPos.h"
#include "Scripts/Ads/Admob/RewardTargetType.h"
#include "Scripts/Tools/SingletonMonoBehaviour.h"
#include "engine/ads/AdConnection.h"
#include "engine/ads/AdError.h"
#include "engine/ads/AdReward.h"
#include "engine/ads/AdapterStatusMap.h"
#include "engine/ads/BannerAd.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/content/Assets.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/rx/Subject.h"

namespace Trevalo::Scripts::Ads::Admob {

class AdmobManager : public Tools::SingletonMonoBehaviour<AdmobManager> {
public:
    AdmobManager();
    ~AdmobManager() override;

    // ---- observables ----
    eng::Subject<eng::Unit> failToLoadVideoAdSubject;
    eng::Subject<RewardTargetType> compWatchVideoAdSubject;
    eng::Subject<eng::Unit> closeVideoAdSubject;

    // ---- the SDK's ads (none until requested) ----
    std::shared_ptr<eng::BannerAd> topBanner;
    std::shared_ptr<eng::BannerAd> bottomBanner;
    std::shared_ptr<eng::InterstitialAd> interstitial;
    std::shared_ptr<eng::RewardedAd> rewardedAd;

    // ---- editor-set ----
    bool _isTest = false;           // use the test ad unit ids
    bool _isLoadErrorTest = false;  // load every ad with the invalid id "error_test" (wins over _isTest)
    bool _isErrorTest = false;      // bypass the SDK and simulate failures
    std::string _topBannerIdAndroid;
    std::string _bottomBannerIdAndroid;
    std::string _interstitialIdAndroid;
    std::string _videoIdAndroid;
    // The iOS counterparts: kept as content, not read on this platform.
    std::string _topBannerIdIos;
    std::string _bottomBannerIdIos;
    std::string _interstitialIdIos;
    std::string _videoIdIos;
    // The ad network's published sample ids; fixed, not editor values.
    std::string _bannerIdTestAndroid;
    std::string _interstitialIdTestAndroid;
    std::string _videoIdTestAndroid;
    bool _doUseTopBanner = false;
    bool _doUseBottomBanner = false;
    bool _doUseInterstitial = false;
    bool _doUseVideo = false;

    // ---- run-time state ----
    std::string videoId;  // ad unit id of the last rewarded load
    int32_t retryCountOfRewardLoading = 0;
    int32_t retryMaxCountOfRewardLoading = 2;  // fixed
    std::atomic<bool> isLoadingInterstitial{false};
    std::atomic<bool> isLoadingReward{false};
    // The player has asked for a rewarded video that has not been shown yet.
    std::atomic<bool> doDisplayLoadingRewardedAd{false};
    RewardTargetType rewardTargetType = RewardTargetType::WatchHint;
    // Set when a full-screen ad opens; cleared by InterstitialAdController at the next resume.
    std::atomic<bool> isWatchingAd{false};

    // ---- editor-set dialog templates ----
    eng::TemplateRef _networkErrorCanvasPrefab;
    eng::TemplateRef _adLoadingCanvasPrefab;
    eng::TemplateRef _failedToGetAdCanvasPrefab;
    eng::TemplateRef _attCanvasPrefab;  // held, never shown by the game

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_isTest", &C::_isTest)("_isLoadErrorTest", &C::_isLoadErrorTest)("_isErrorTest", &C::_isErrorTest);
        f("_topBannerIdAndroid", &C::_topBannerIdAndroid)("_bottomBannerIdAndroid",
                                                          &C::_bottomBannerIdAndroid);
        f("_interstitialIdAndroid", &C::_interstitialIdAndroid)("_videoIdAndroid", &C::_videoIdAndroid);
        f("_topBannerIdIos", &C::_topBannerIdIos)("_bottomBannerIdIos", &C::_bottomBannerIdIos);
        f("_interstitialIdIos", &C::_interstitialIdIos)("_videoIdIos", &C::_videoIdIos);
        f("_doUseTopBanner", &C::_doUseTopBanner)("_doUseBottomBanner", &C::_doUseBottomBanner);
        f("_doUseInterstitial", &C::_doUseInterstitial)("_doUseVideo", &C::_doUseVideo);
        f("_networkErrorCanvasPrefab", &C::_networkErrorCanvasPrefab);
        f("_adLoadingCanvasPrefab", &C::_adLoadingCanvasPrefab);
        f("_failedToGetAdCanvasPrefab", &C::_failedToGetAdCanvasPrefab);
        f("_attCanvasPrefab", &C::_attCanvasPrefab);
    }
    static void DeclareMethods(eng::Methods<AdmobManager>& m) {
        m("RequestInterstitial", &AdmobManager::RequestInterstitial)("RequestRewardBasedVideo",
                                                                     &AdmobManager::RequestRewardBasedVideo);
    }

    // The requested video failed to load after all retries.
    eng::Observable<eng::Unit>& OnFailToLoadWatchVideoAd() { return failToLoadVideoAdSubject; }
    // The reward was earned; the value is the type the video was shown for (the type of the last
    // RewardBasedVideoShow before its show). Every living
    // subscriber gets every reward: filter by the type you asked for.
    eng::Observable<RewardTargetType>& OnCompWatchVideoAd() { return compWatchVideoAdSubject; }
    // A rewarded video was closed.
    eng::Observable<eng::Unit>& OnCloseVideoAd() { return closeVideoAdSubject; }

    // ---- hooks ----
    void Awake() override;      // registers, surviving scene loads (a second copy destroys itself)
    void Start() override;      // InitMobileAds(-1)
    void OnDestroy() override;  // destroys its ads and drops every SDK handler

    // ---- operations ----
    // Initialises the SDK and, once it reports back, loads the configured placements. `status`: a
    // tracking-authorisation status to log, -1 for none.
    void InitMobileAds(int32_t status);
    // std::out_of_range("bannerPos") for a value other than Top or Bottom.
    void ShowBanner(BannerPos bannerPos);
    void BannerViewHide(BannerPos bannerPos);
    void BannerDestory(BannerPos bannerPos);
    // Shows the loaded interstitial, or starts loading one.
    void InterstitialShow();
    // The player asks for a rewarded video that unlocks `rtt`.
    void RewardBasedVideoShow(RewardTargetType rtt);

    // ---- dialogs (each logs its line on every call) ----
    void DisplayAdLoadingCanvas();
    void DeleteAdLoadingCanvas();
    void DisplayNetworkErrorCanvas();
    void DisplayFailedToGetAdCanvas();

    // ---- internal operations (public for tests and timed calls) ----
    void RequestTopBanner();
    void RequestBottomBanner();
    void RequestInterstitial();
    void InterstitialDestroy();
    void RequestRewardBasedVideo();

    // ---- SDK event handlers (worker thread: flags and log lines at once, the rest next frame) ----
    void HandleOnTopBannerLoaded();
    void HandleOnTopBannerFailedToLoad(const eng::AdError& error);
    void HandleOnBottomBannerLoaded();
    void HandleOnBottomBannerFailedToLoad(const eng::AdError& error);
    void HandleOnInterstitialAdLoaded();
    void HandleOnAdOpened();
    void HandleOnInterstitialAdFailedToLoaded(const eng::AdError& error);
    void HandleInterstitialFailedToShow(const eng::AdError& error);
    void HandleInterstitialClosed();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const eng::AdError& error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const eng::AdError& error);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(const eng::AdReward& reward);

    // Handlers still connected to ads that were replaced while they could still report (tests).
    size_t RetiredHandlerSetCount() const { return retired_.size(); }

private:
    // Names one ad this manager made, for the steps its events hand to the main loop. Not its
    // address: a replaced ad may be freed before those steps run and its successor made at the
    // same address, which would then take the old ad's end for its own. 0: none.
    using AdKey = uint64_t;

    // The handlers connected to one ad; dropping it disconnects them (waiting for a running one).
    struct HandlerSet {
        AdKey ad = 0;
        bool interstitial = false;  // the ad is an interstitial (else a video or a banner)
        std::shared_ptr<void> keepAlive;
        std::vector<eng::AdConnection> connections;
    };

    // Runs `step` on the main loop at the next frame, if this manager still lives then. Safe from
    // any thread.
    void NextFrame(std::function<void(AdmobManager&)> step);
    std::string ChooseId(const std::string& releaseId, const std::string& testId) const;
    bool IsNetworkReachable() const;
    void RetryAfterRewardLoadFailure();
    // Shows the loaded video to a player who waits for it, unless another video is still open.
    void ShowToWaitingPlayer();
    // Publishes the reward of `ad` (0: of no known show) with the type it was shown for.
    void PublishReward(AdKey ad);
    // The close of `ad` has reached the main loop: the player's waiting ends, unless they asked again.
    void EndWaitingFor(AdKey ad);
    // The failed show of interstitial `ad` has reached the main loop.
    void EndFailedInterstitialShow(AdKey ad);
    // Around a full-screen ad: BGMPause pauses the music, BGMPlay resumes it where it was, but
    // only if it was playing when an ad of ours paused it and nothing else has changed it since.
    void BGMPause();
    void BGMPlay();
    void DisplayCanvas(const char* logLine, const char* tag, const eng::TemplateRef& prefab,
                       const char* field);
    std::shared_ptr<eng::BannerAd>& Banner(BannerPos bannerPos);
    // Keeps the handlers of a replaced ad until it reports its end (`Forget`).
    void Retire(HandlerSet& current, std::shared_ptr<void> ad);
    void Forget(AdKey ad);
    // Hands the end of an ad to the main loop, where its retired handlers are dropped.
    void ForgetNextFrame(AdKey ad);
    void DropAllHandlers();

    bool registered_ = false;
    // The music was playing when an ad of ours paused it and has not been resumed yet.
    bool musicPausedForAd_ = false;
    // Each rewarded ad this manager showed, from its Show until its close or failure to show has
    // reached the main loop (Forget): the type it was shown for (its reward goes to that type) and
    // the request in force then (its close ends the waiting only if none has come since). While
    // one is listed, no loaded video is shown to a waiting player.
    struct ShownVideo {
        RewardTargetType target = RewardTargetType::WatchHint;
        uint64_t request = 0;
    };
    std::map<AdKey, ShownVideo> shown_;
    uint64_t requestSerial_ = 0;  // RewardBasedVideoShow calls so far
    AdKey lastAdKey_ = 0;         // ads made so far
    // Last: disconnected first when the manager goes, while everything the handlers reach lives.
    HandlerSet topBannerHandlers_;
    HandlerSet bottomBannerHandlers_;
    HandlerSet interstitialHandlers_;
    HandlerSet rewardedHandlers_;
    std::vector<HandlerSet> retired_;
};

}  // namespace Trevalo::Scripts::Ads::Admob
