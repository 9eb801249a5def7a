#include "Scripts/Ads/Admob/AdmobManager.h"

#include <stdexcept>
#include <utility>

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/DoTween/DOTweenSetting.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdsSdk.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/rx/Rx.h"

namespace Trevalo::Scripts::Ads::Admob {

namespace {

constexpr const char* kErrorTestId = "error_test";
constexpr const char* kAdLoadingTag = "AdLoadingCanvas";
constexpr const char* kNetworkErrorTag = "NetworkErrorCanvas";
constexpr const char* kFailedToGetAdTag = "FailedToGetAdCanvas";

void ValidateBannerPos(BannerPos bannerPos) {
    if (bannerPos != BannerPos::Top && bannerPos != BannerPos::Bottom) throw std::out_of_range("bannerPos");
}

}  // namespace

AdmobManager::AdmobManager()
    : _bannerIdTestAndroid("ca-app-pub-3940256099942544/6300978111"),
      _interstitialIdTestAndroid("ca-app-pub-3940256099942544/1033173712"),
      _videoIdTestAndroid("ca-app-pub-3940256099942544/5224354917") {}

// The engine may free the manager without its destroy step; its handlers must still go before
// anything they reach does.
AdmobManager::~AdmobManager() {
    DropAllHandlers();
}

// ---------------------------------------------------------------- hooks

void AdmobManager::Awake() {
    registered_ = CreateDontDestroyOnLoad();
}

void AdmobManager::Start() {
    // A second copy is on its way out with its scene object; it must not initialise anything.
    if (!registered_ || gameObject()->IsDestroyPending()) return;
    InitMobileAds(-1);
}

void AdmobManager::OnDestroy() {
    DropAllHandlers();
    for (auto* banner : {&topBanner, &bottomBanner})
        if (*banner) {
            (*banner)->Destroy();
            banner->reset();
        }
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
}

// ---------------------------------------------------------------- helpers

void AdmobManager::NextFrame(std::function<void(AdmobManager&)> step) {
    // Only the pointer and the id are copied here: the liveness test runs on the main loop.
    eng::Ref<AdmobManager> self(this);
    eng::Rx::NextFrame([self, step = std::move(step)] {
        if (AdmobManager* m = self.Get()) step(*m);
    });
}

std::string AdmobManager::ChooseId(const std::string& releaseId, const std::string& testId) const {
    if (_isLoadErrorTest) return kErrorTestId;
    if (_isTest) return testId;
    return releaseId;
}

bool AdmobManager::IsNetworkReachable() const {
    return eng::Engine::Get().platform().internetReachability() != eng::NetworkReachability::NotReachable;
}

void AdmobManager::BGMPause() {
    auto* audio = Audio::AudioManager::Instance();
    if (!audio) return;
    // Pausing a stopped source does nothing, and the audio manager's BGMPlay would then start the
    // clip still assigned (in the rooms: the title's). So remember whether there was music to
    // pause. A second ad shown over the first finds it paused already: the first answer stands.
    if (audio->IsPlayBGM()) musicPausedForAd_ = true;
    audio->BGMPause();
}

void AdmobManager::BGMPlay() {
    if (!std::exchange(musicPausedForAd_, false)) return;  // no music before the ad: none after it
    auto* audio = Audio::AudioManager::Instance();
    if (!audio) return;
    // The game may have set the music itself while the ad showed (a scene that stopped it or
    // started its own): that stands, and resuming would restart it.
    if (eng::AudioSource* source = audio->BGMSource.Get(); source && !source->isPaused()) return;
    audio->BGMPlay();
}

std::shared_ptr<eng::BannerAd>& AdmobManager::Banner(BannerPos bannerPos) {
    ValidateBannerPos(bannerPos);
    return bannerPos == BannerPos::Top ? topBanner : bottomBanner;
}

void AdmobManager::Retire(HandlerSet& current, std::shared_ptr<void> ad) {
    HandlerSet old = std::move(current);
    current = HandlerSet{};
    if (!ad || !old.keepAlive) return;  // nothing more can come from it: `old` disconnects here
    old.keepAlive = std::move(ad);
    retired_.push_back(std::move(old));
}

void AdmobManager::Forget(AdKey ad) {
    if (shown_.erase(ad) && shown_.empty()) {
        // A request made after the overlay went but before its close came back may have a video
        // loaded and waiting for this moment.
        ShowToWaitingPlayer();
    }
    for (size_t i = 0; i < retired_.size(); ++i)
        if (retired_[i].ad == ad) {
            // Moved out first: disconnecting may wait for a handler that is still running.
            HandlerSet gone = std::move(retired_[i]);
            retired_.erase(retired_.begin() + static_cast<long>(i));
            return;
        }
    // Still the current ad: it has ended, so a later replacement need not keep its handlers.
    for (HandlerSet* set : {&interstitialHandlers_, &rewardedHandlers_})
        if (set->ad == ad) set->keepAlive.reset();
}

void AdmobManager::ForgetNextFrame(AdKey ad) {
    NextFrame([ad](AdmobManager& m) { m.Forget(ad); });
}

void AdmobManager::DropAllHandlers() {
    auto drop = [](HandlerSet& s) {
        HandlerSet gone = std::move(s);
        s = HandlerSet{};
    };
    drop(topBannerHandlers_);
    drop(bottomBannerHandlers_);
    drop(interstitialHandlers_);
    drop(rewardedHandlers_);
    auto retired = std::move(retired_);
    retired_.clear();
}

// ---------------------------------------------------------------- start-up

void AdmobManager::InitMobileAds(int32_t status) {
    if (status != -1) eng::Log::Info("ATT最新状況 --> " + std::to_string(status));
    eng::AdsSdk* sdk = &eng::Engine::Get().ads();
    eng::Ref<AdmobManager> self(this);
    sdk->Initialize([sdk, self](const eng::AdapterStatusMap& map) {
        // The SDK's thread: everything goes through the SDK's main-loop executor.
        sdk->RunOnMainLoop([self, map] {
            AdmobManager* m = self.Get();
            if (!m) return;
            eng::Log::Info("map");
            eng::Log::Info(map.ToString());
            for (auto& [adapter, state] : map.states()) {
                eng::Log::Info("-----------------------------");
                if (state != eng::AdapterState::Ready)
                    eng::Log::Info("Adapter: " + adapter + " not ready.");
                else
                    eng::Log::Info("Adapter: " + adapter + " is initialized.");
            }
            if (m->_doUseTopBanner) m->RequestTopBanner();
            if (m->_doUseBottomBanner) m->RequestBottomBanner();
            if (m->_doUseInterstitial) m->RequestInterstitial();
            if (m->_doUseVideo) m->RequestRewardBasedVideo();
        });
    });
}

// ---------------------------------------------------------------- banners

void AdmobManager::RequestTopBanner() {
    std::string id = ChooseId(_topBannerIdAndroid, _bannerIdTestAndroid);
    if (topBanner) {
        topBannerHandlers_ = HandlerSet{};
        topBanner->Destroy();
    }
    auto& sdk = eng::Engine::Get().ads();
    topBanner =
        sdk.CreateBanner(id, sdk.AnchoredAdaptiveBannerSize(eng::AdSize::kFullWidth), eng::AdPosition::Top);
    topBannerHandlers_.ad = ++lastAdKey_;
    topBannerHandlers_.connections.push_back(
        topBanner->onLoaded.Subscribe([this] { HandleOnTopBannerLoaded(); }));
    topBanner->Load(eng::AdRequest::Build());
}

void AdmobManager::RequestBottomBanner() {
    std::string id = ChooseId(_bottomBannerIdAndroid, _bannerIdTestAndroid);
    if (bottomBanner) {
        bottomBannerHandlers_ = HandlerSet{};
        bottomBanner->Destroy();
    }
    auto& sdk = eng::Engine::Get().ads();
    bottomBanner = sdk.CreateBanner(id, sdk.AnchoredAdaptiveBannerSize(eng::AdSize::kFullWidth),
                                    eng::AdPosition::Bottom);
    bottomBannerHandlers_.ad = ++lastAdKey_;
    bottomBannerHandlers_.connections.push_back(
        bottomBanner->onLoaded.Subscribe([this] { HandleOnBottomBannerLoaded(); }));
    bottomBanner->Load(eng::AdRequest::Build());
}

void AdmobManager::HandleOnTopBannerLoaded() {
    NextFrame([](AdmobManager& m) { m.ShowBanner(BannerPos::Top); });
}

void AdmobManager::HandleOnTopBannerFailedToLoad(const eng::AdError& error) {
    std::string message = error.message;
    NextFrame([message](AdmobManager&) { eng::Log::Info("Top Banner ad failed to load: " + message); });
}

void AdmobManager::HandleOnBottomBannerLoaded() {
    NextFrame([](AdmobManager& m) { m.ShowBanner(BannerPos::Bottom); });
}

void AdmobManager::HandleOnBottomBannerFailedToLoad(const eng::AdError& error) {
    std::string message = error.message;
    NextFrame([message](AdmobManager&) { eng::Log::Info("Bottom Banner ad failed to load: " + message); });
}

void AdmobManager::ShowBanner(BannerPos bannerPos) {
    ValidateBannerPos(bannerPos);
    if (_isErrorTest) {
        if (bannerPos == BannerPos::Top)
            HandleOnTopBannerFailedToLoad(eng::AdError{});
        else
            HandleOnBottomBannerFailedToLoad(eng::AdError{});
        return;
    }
    if (bannerPos == BannerPos::Top) {
        eng::Log::Info("Show Top Banner");
        if (topBanner) topBanner->Show();
    } else {
        eng::Log::Info("Show Bottomm Banner");
        if (bottomBanner) bottomBanner->Show();
    }
}

void AdmobManager::BannerViewHide(BannerPos bannerPos) {
    eng::Log::Info("Hide Banner");
    if (auto& banner = Banner(bannerPos)) banner->Hide();
}

void AdmobManager::BannerDestory(BannerPos bannerPos) {
    eng::Log::Info("Destroy Banner");
    auto& banner = Banner(bannerPos);
    if (!banner) return;
    (bannerPos == BannerPos::Top ? topBannerHandlers_ : bottomBannerHandlers_) = HandlerSet{};
    banner->Destroy();
    banner.reset();
}

// ---------------------------------------------------------------- interstitial

void AdmobManager::RequestInterstitial() {
    if (isLoadingInterstitial) return;
    std::string id = ChooseId(_interstitialIdAndroid, _interstitialIdTestAndroid);
    // A replaced ad that still shows keeps its handlers until it closes.
    bool mayStillReport = interstitial && !interstitial->IsLoaded();
    Retire(interstitialHandlers_, mayStillReport ? std::shared_ptr<void>(interstitial) : nullptr);
    interstitial = eng::Engine::Get().ads().CreateInterstitial(id);
    const AdKey key = ++lastAdKey_;
    auto& h = interstitialHandlers_;
    h.ad = key;
    h.interstitial = true;
    h.keepAlive = interstitial;
    h.connections.push_back(interstitial->onLoaded.Subscribe([this] { HandleOnInterstitialAdLoaded(); }));
    h.connections.push_back(interstitial->onFailedToLoad.Subscribe([this, key](const eng::AdError& e) {
        HandleOnInterstitialAdFailedToLoaded(e);
        ForgetNextFrame(key);
    }));
    h.connections.push_back(interstitial->onOpening.Subscribe([this] { HandleOnAdOpened(); }));
    h.connections.push_back(interstitial->onFailedToShow.Subscribe([this, key](const eng::AdError& e) {
        HandleInterstitialFailedToShow(e);
        NextFrame([key](AdmobManager& m) { m.EndFailedInterstitialShow(key); });
        ForgetNextFrame(key);
    }));
    h.connections.push_back(interstitial->onClosed.Subscribe([this, key] {
        HandleInterstitialClosed();
        ForgetNextFrame(key);
    }));
    isLoadingInterstitial = true;
    interstitial->Load(eng::AdRequest::Build());
}

void AdmobManager::InterstitialDestroy() {
    if (!interstitial) return;
    eng::Log::Info("Destroy Interstitial");
    interstitialHandlers_ = HandlerSet{};
    interstitial->Destroy();
    interstitial.reset();
    // A destroyed ad never reports: a load it had in flight is over.
    isLoadingInterstitial = false;
    RequestInterstitial();
}

void AdmobManager::InterstitialShow() {
    if (_isErrorTest) return;
    if (!interstitial) return;
    if (interstitial->IsLoaded()) {
        eng::Log::Info("Show Interstitial");
        BGMPause();
        interstitial->Show();
    } else {
        eng::Log::Info("Can't Show Interstitial");
        RequestInterstitial();
    }
}

void AdmobManager::HandleOnInterstitialAdLoaded() {
    eng::Log::Info("Interstitial ad succeed to load");
    isLoadingInterstitial = false;
}

void AdmobManager::HandleOnInterstitialAdFailedToLoaded(const eng::AdError&) {
    eng::Log::Info("Interstitial ad failed to load");
    isLoadingInterstitial = false;
    NextFrame([](AdmobManager& m) { m.Invoke("RequestInterstitial", 10); });
}

void AdmobManager::HandleOnAdOpened() {
    eng::Log::Info("Interstitial ad opened");
    isWatchingAd = true;
}

void AdmobManager::HandleInterstitialFailedToShow(const eng::AdError& error) {
    eng::Log::Info("Interstitial ad failed to show: " + error.message);
}

void AdmobManager::EndFailedInterstitialShow(AdKey ad) {
    // InterstitialShow paused the music for an ad that never came. Another full-screen ad of ours
    // may be what stood in its way: its close brings the music back, not this.
    bool otherAdOpen = !shown_.empty();
    for (const HandlerSet& set : retired_) otherAdOpen |= set.interstitial && set.ad != ad;
    if (!otherAdOpen) BGMPlay();
    // The failed show used the ad up: replace it now, as a close does, so the next return to the
    // game has one to show. A replaced ad failing late leaves its replacement alone.
    if (interstitial && interstitialHandlers_.ad == ad) InterstitialDestroy();
}

void AdmobManager::HandleInterstitialClosed() {
    NextFrame([](AdmobManager& m) {
        eng::Log::Info("Close Interstitial");
        m.BGMPlay();
        m.InterstitialDestroy();
    });
}

// ---------------------------------------------------------------- rewarded video

void AdmobManager::RewardBasedVideoShow(RewardTargetType rtt) {
    rewardTargetType = rtt;
    doDisplayLoadingRewardedAd = true;
    ++requestSerial_;
    if (_isErrorTest) {
        HandleRewardedAdFailedToShow(eng::AdError{});
        return;
    }
    if (rewardedAd && rewardedAd->IsLoaded()) {
        BGMPause();
        shown_[rewardedHandlers_.ad] = ShownVideo{rtt, requestSerial_};
        rewardedAd->Show();
        return;
    }
    eng::Log::Info("Didn't Load Reward Ad... Requesting...");
    if (IsNetworkReachable()) {
        DisplayAdLoadingCanvas();
        RequestRewardBasedVideo();
    } else {
        eng::Log::Info("Network is not reachable");
        DisplayNetworkErrorCanvas();
        doDisplayLoadingRewardedAd = false;
        retryCountOfRewardLoading = 0;
    }
}

void AdmobManager::RequestRewardBasedVideo() {
    eng::Log::Info("RequestRewardBasedVideo");
    if (_isErrorTest) {
        HandleRewardedAdFailedToLoad(eng::AdError{});
        return;
    }
    if (isLoadingReward) return;
    if (rewardedAd && rewardedAd->IsLoaded()) return;
    videoId = ChooseId(_videoIdAndroid, _videoIdTestAndroid);
    // Not loaded and not loading: the old ad is used up; if it still shows, its reward and close
    // must still arrive.
    Retire(rewardedHandlers_, rewardedAd);
    rewardedAd = eng::Engine::Get().ads().CreateRewarded(videoId);
    const AdKey key = ++lastAdKey_;
    auto& h = rewardedHandlers_;
    h.ad = key;
    h.keepAlive = rewardedAd;
    h.connections.push_back(rewardedAd->onLoaded.Subscribe([this] { HandleRewardedAdLoaded(); }));
    h.connections.push_back(rewardedAd->onFailedToLoad.Subscribe([this, key](const eng::AdError& e) {
        HandleRewardedAdFailedToLoad(e);
        ForgetNextFrame(key);
    }));
    h.connections.push_back(rewardedAd->onOpening.Subscribe([this] { HandleRewardedAdOpening(); }));
    h.connections.push_back(rewardedAd->onFailedToShow.Subscribe([this, key](const eng::AdError& e) {
        HandleRewardedAdFailedToShow(e);
        ForgetNextFrame(key);
    }));
    h.connections.push_back(rewardedAd->onUserEarnedReward.Subscribe(
        [this, key](const eng::AdReward&) { NextFrame([key](AdmobManager& m) { m.PublishReward(key); }); }));
    h.connections.push_back(rewardedAd->onClosed.Subscribe([this, key] {
        HandleRewardedAdClosed();
        NextFrame([key](AdmobManager& m) { m.EndWaitingFor(key); });
        ForgetNextFrame(key);
    }));
    isLoadingReward = true;
    rewardedAd->Load(eng::AdRequest::Build());
}

void AdmobManager::HandleRewardedAdLoaded() {
    eng::Log::Info("Reward ad Succeeded to load");
    isLoadingReward = false;
    NextFrame([](AdmobManager& m) { m.ShowToWaitingPlayer(); });
}

void AdmobManager::ShowToWaitingPlayer() {
    if (!doDisplayLoadingRewardedAd) return;  // a preload
    // A video is still open (its close has not come back yet): the player may be watching what
    // they asked for, and a second show would fail. Forget tries again when it has closed.
    if (!shown_.empty()) return;
    // The player's request may have come between the SDK's event and this frame and shown the
    // video already: then nobody is waiting for it any more.
    if (!rewardedAd || !rewardedAd->IsLoaded()) return;
    doDisplayLoadingRewardedAd = false;
    DeleteAdLoadingCanvas();
    RewardBasedVideoShow(rewardTargetType);
}

void AdmobManager::HandleRewardedAdFailedToLoad(const eng::AdError& error) {
    eng::Log::Info("Reward ad failed to load: " + error.message);
    isLoadingReward = false;
    NextFrame([](AdmobManager& m) { m.RetryAfterRewardLoadFailure(); });
}

void AdmobManager::RetryAfterRewardLoadFailure() {
    // While a video is open the player watches it and waits for no load: a load failing then (a
    // timed retry left over from earlier) is retried quietly, like a preload.
    if (doDisplayLoadingRewardedAd && shown_.empty()) {
        if (!IsNetworkReachable()) {
            eng::Log::Info("Network is not reachable");
            DeleteAdLoadingCanvas();
            DisplayNetworkErrorCanvas();
            doDisplayLoadingRewardedAd = false;
            retryCountOfRewardLoading = 0;
        } else if (retryCountOfRewardLoading >= retryMaxCountOfRewardLoading) {
            eng::Log::Info("No more retry");
            doDisplayLoadingRewardedAd = false;
            failToLoadVideoAdSubject.OnNext(eng::Unit{});
            DeleteAdLoadingCanvas();
            DisplayFailedToGetAdCanvas();
            retryCountOfRewardLoading = 0;
        } else {
            DisplayAdLoadingCanvas();
            ++retryCountOfRewardLoading;
            Invoke("RequestRewardBasedVideo", 3);
        }
        return;
    }
    // A preload failed: retry quietly, then give up until the player asks.
    if (retryCountOfRewardLoading >= retryMaxCountOfRewardLoading) {
        eng::Log::Info("No more retry");
        retryCountOfRewardLoading = 0;
    } else {
        ++retryCountOfRewardLoading;
        Invoke("RequestRewardBasedVideo", 3);
    }
}

void AdmobManager::HandleRewardedAdOpening() {
    isWatchingAd = true;
}

void AdmobManager::HandleRewardedAdFailedToShow(const eng::AdError& error) {
    std::string message = error.message;
    NextFrame([message](AdmobManager& m) {
        eng::Log::Info("Reward ad failed to Show: " + message);
        m.BGMPlay();
        // Nobody waits any more once the waiting has ended (a video closed meanwhile): a loading
        // dialog shown then would never be taken down.
        if (m.doDisplayLoadingRewardedAd) m.DisplayAdLoadingCanvas();
        m.RequestRewardBasedVideo();
    });
}

void AdmobManager::HandleUserEarnedReward(const eng::AdReward&) {
    NextFrame([](AdmobManager& m) { m.PublishReward(0); });
}

void AdmobManager::PublishReward(AdKey ad) {
    eng::Log::Info("Finish reward ad");
    // The type the video was shown for: a request made since (the overlay goes before its events
    // are heard) must not take this reward.
    auto it = shown_.find(ad);
    compWatchVideoAdSubject.OnNext(it != shown_.end() ? it->second.target : rewardTargetType);
}

void AdmobManager::EndWaitingFor(AdKey ad) {
    // The waiting for this video ends here, on the main loop, unless the player has asked again
    // since it was shown: that request waits on.
    auto it = shown_.find(ad);
    if (it == shown_.end() || it->second.request != requestSerial_) return;
    doDisplayLoadingRewardedAd = false;
    // Nobody waits now: a loading dialog left up would cover the game for good.
    if (eng::Engine::Get().FindWithTag(kAdLoadingTag)) DeleteAdLoadingCanvas();
}

void AdmobManager::HandleRewardedAdClosed() {
    eng::Log::Info("Close reward ad");
    // The waiting ends on the main loop (EndWaitingFor), not here: the event may come after the
    // player has asked again.
    NextFrame([](AdmobManager& m) {
        m.BGMPlay();
        m.closeVideoAdSubject.OnNext(eng::Unit{});
        m.RequestRewardBasedVideo();
    });
}

// ---------------------------------------------------------------- dialogs

void AdmobManager::DisplayCanvas(const char* logLine, const char* tag, const eng::TemplateRef& prefab,
                                 const char* field) {
    eng::Log::Info(logLine);
    auto& engine = eng::Engine::Get();
    if (engine.FindWithTag(tag)) return;  // at most one dialog of each kind
    if (!prefab) {
        eng::Log::Error("AdmobManager on '" + gameObject()->Path() + "': field '" + field +
                        "' is not set; the dialog is not shown");
        return;
    }
    engine.Instantiate(prefab);
}

void AdmobManager::DisplayAdLoadingCanvas() {
    DisplayCanvas("広告読み込み中ダイアログ表示", kAdLoadingTag, _adLoadingCanvasPrefab,
                  "_adLoadingCanvasPrefab");
}

void AdmobManager::DisplayNetworkErrorCanvas() {
    DisplayCanvas("ネットワークに接続して下さいダイアログ表示", kNetworkErrorTag, _networkErrorCanvasPrefab,
                  "_networkErrorCanvasPrefab");
}

void AdmobManager::DisplayFailedToGetAdCanvas() {
    DisplayCanvas("動画広告取得失敗ダイアログ表示", kFailedToGetAdTag, _failedToGetAdCanvasPrefab,
                  "_failedToGetAdCanvasPrefab");
}

void AdmobManager::DeleteAdLoadingCanvas() {
    eng::Log::Info("広告読み込み中ダイアログ削除");
    auto& engine = eng::Engine::Get();
    eng::GameObject* dialog = engine.FindWithTag(kAdLoadingTag);
    if (!dialog) return;
    eng::Ref<eng::GameObject> target(dialog);
    auto destroy = [target] {
        if (eng::GameObject* go = target.Get()) eng::Engine::Get().Destroy(go);
    };
    DoTween::DOTweenSetting* tween =
        dialog->childCount() > 0 ? dialog->GetChild(0)->GetComponent<DoTween::DOTweenSetting>() : nullptr;
    if (!tween) {
        // Content without the panel's preset: the dialog still goes, at once.
        eng::Log::Error(
            "AdmobManager: the ad-loading dialog '" + dialog->Path() +
            "' has no DOTweenSetting on its first child; it is removed without its hiding animation");
        destroy();
        return;
    }
    tween->StartHidingTweens(destroy);
}

}  // namespace Trevalo::Scripts::Ads::Admob

XE_COMPONENT(Trevalo::Scripts::Ads::Admob::AdmobManager, "Trevalo.Scripts.Ads.Admob.AdmobManager")
