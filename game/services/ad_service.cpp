/*
 * Loads and shows the banner, interstitial and rewarded video, and passes their events on.
 * Init(GameData) stores the identifiers, gets the three handles, subscribes and then loads, in
 * that order, so the result of the first load is heard. A failed banner or video load is repeated
 * while its counter is above 0, and a successful one refills the counter. The close handlers tell
 * subscribers first and then ask for the next ad. A null handle means not started or destroyed,
 * and the public methods check for it.
 */
#include "game/services/ad_service.h"

#include "engine/core/log.h"

namespace Vesk {

AdService::AdService(Sdk::AdNetwork& network) : _network(network) {}

// The listeners capture this as a plain pointer, so they must be removed before the object goes
// away.
AdService::~AdService() { unsubscribe(); }

Engine::Routine AdService::Init() { co_await Engine::WaitNextFrame{}; }

Engine::Routine AdService::Init(GameData data) {
  // A second start-up would make a second banner and hear every event twice.
  if (!_banner && !_interstitial && !_rewardBasedVideo) {
    _appId = data.Android.AppId;
    _bannerId = data.Android.BannerId;
    _interstitialId = data.Android.InterstitialId;
    _rewardVideoId = data.Android.RewardVideoId;
    _network.Initialize(_appId);

    _banner = _network.CreateBanner(_bannerId, Sdk::AdPosition::Bottom);
    _interstitial = _network.CreateInterstitial(_interstitialId);
    // The network lends one video object instead of creating one for an identifier, so the
    // identifier goes with each Load call.
    _rewardBasedVideo = &_network.Rewarded();
    subscribe();

    // Each counter is filled before the load it covers, so even a failure reported during that
    // call finds all its retries.
    _numberToRetry = kLoadRetries;
    loadBanner();
    PreloadInterstitial();
    _numberToRetryLoadReward = kLoadRetries;
    PreloadRewardAd();
  }
  co_await Engine::WaitEndOfFrame{};
}

void AdService::subscribe() {
  // Each id is kept because unsubscribe and Destroy remove exactly these listeners and leave those
  // of others on the shared handles.
  _subscriptions.BannerLoaded = _banner->OnAdLoaded.Add([this] { onBannerLoaded(); });
  _subscriptions.BannerFailed = _banner->OnAdFailedToLoad.Add([this](const std::string&) { onBannerFailedToLoad(); });
  _subscriptions.InterstitialClosed = _interstitial->OnAdClosed.Add([this] { onInterstitialClosed(); });
  _subscriptions.RewardLoaded = _rewardBasedVideo->OnAdLoaded.Add([this] { onRewardLoaded(); });
  _subscriptions.RewardFailed =
      _rewardBasedVideo->OnAdFailedToLoad.Add([this](const std::string&) { onRewardFailedToLoad(); });
  _subscriptions.Rewarded = _rewardBasedVideo->OnAdRewarded.Add([this](const Sdk::AdReward& r) { onRewarded(r); });
  _subscriptions.RewardClosed = _rewardBasedVideo->OnAdClosed.Add([this] { onRewardClosed(); });
}

// The handles belong to the network and outlive this service.
void AdService::unsubscribe() {
  // After Destroy the banner and interstitial are null and their listeners already gone, so only
  // the video's are left to remove.
  if (_banner) {
    _banner->OnAdLoaded.Remove(_subscriptions.BannerLoaded);
    _banner->OnAdFailedToLoad.Remove(_subscriptions.BannerFailed);
  }
  if (_interstitial) _interstitial->OnAdClosed.Remove(_subscriptions.InterstitialClosed);
  if (_rewardBasedVideo) {
    _rewardBasedVideo->OnAdLoaded.Remove(_subscriptions.RewardLoaded);
    _rewardBasedVideo->OnAdFailedToLoad.Remove(_subscriptions.RewardFailed);
    _rewardBasedVideo->OnAdRewarded.Remove(_subscriptions.Rewarded);
    _rewardBasedVideo->OnAdClosed.Remove(_subscriptions.RewardClosed);
  }
}

void AdService::ShowBanner() {
  if (_banner) _banner->Show();
}

void AdService::HideBanner() {
  if (_banner) _banner->Hide();
}

// Listeners come off before a handle is destroyed, and clearing the pointer keeps unsubscribe and
// later loads away from it. The video stays in use, and because its handle stays set, a later
// Init(GameData) skips the set-up.
void AdService::Destroy() {
  if (_banner) {
    _banner->OnAdLoaded.Remove(_subscriptions.BannerLoaded);
    _banner->OnAdFailedToLoad.Remove(_subscriptions.BannerFailed);
    _banner->Destroy();
    _banner = nullptr;
  }
  if (_interstitial) {
    _interstitial->OnAdClosed.Remove(_subscriptions.InterstitialClosed);
    _interstitial->Destroy();
    _interstitial = nullptr;
  }
}

void AdService::loadBanner() {
  if (_banner) _banner->Load();
}

void AdService::onBannerLoaded() {
  Engine::Log::Info("banner load success.");
  _numberToRetry = kLoadRetries;
}

void AdService::onBannerFailedToLoad() {
  Engine::Log::Warning("banner load failed.");
  // With 5 retries, the first failure lowers the counter to 4 and loads again, and the fifth
  // lowers it to 0 and loads once more. A sixth failure in a row stops here, after six loads in
  // all.
  if (_numberToRetry <= 0) return;
  --_numberToRetry;
  loadBanner();
}

void AdService::PreloadInterstitial() {
  if (_interstitial) _interstitial->Load();
}

bool AdService::IsInterstitialLoaded() const { return _interstitial && _interstitial->IsLoaded(); }

void AdService::ShowInterstitial() {
  if (IsInterstitialLoaded()) _interstitial->Show();
}

void AdService::onInterstitialClosed() {
  if (OnInterstitialAdClosed.HasSubscribers()) OnInterstitialAdClosed.Invoke();
  PreloadInterstitial();
}

void AdService::PreloadRewardAd() {
  if (!_rewardBasedVideo || _rewardBasedVideo->IsLoaded()) return;
  Engine::Log::Info("Request video reward");
  _rewardBasedVideo->Load(_rewardVideoId);
}

bool AdService::IsRewardLoaded() const { return _rewardBasedVideo && _rewardBasedVideo->IsLoaded(); }

bool AdService::IsVideoReward() {
  if (IsRewardLoaded()) return true;
  PreloadRewardAd();
  return false;
}

void AdService::ShowReward(std::function<void(bool)> callback) {
  if (!IsRewardLoaded()) return;
  // Reached only when a video is loaded; otherwise the new callback is dropped and the one kept
  // earlier stays.
  videoCallback = std::move(callback);
  Engine::Log::Info("Show Video Reward");
  _rewardBasedVideo->Show();
}

// The callback is taken by value because the coroutine outlives the call that starts it, and a
// reference could dangle across the waits.
Engine::Routine AdService::RequestVideoAds(std::function<void(bool)> callback) {
  co_await Engine::WaitEndOfFrame{};
  co_await Engine::WaitForSeconds{2};
  // A false answer has already asked for a video, so the warning branch needs no load of its own.
  if (IsVideoReward())
    ShowReward(std::move(callback));
  else
    Engine::Log::Warning("Error! No Ads Avalible!");
}

void AdService::onRewardLoaded() {
  _numberToRetryLoadReward = kLoadRetries;
  Engine::Log::Info("HandleRewardBasedVideoLoaded()");
  if (OnRewardAdLoaded.HasSubscribers()) OnRewardAdLoaded.Invoke();
}

void AdService::onRewardFailedToLoad() {
  Engine::Log::Warning("HandleRewardBasedVideoFailedToLoad()");
  // Works like the banner's limit but with its own counter, so failures of one format do not use
  // up the other's retries.
  if (_numberToRetryLoadReward <= 0) return;
  --_numberToRetryLoadReward;
  PreloadRewardAd();
}

void AdService::onRewarded(const Sdk::AdReward& reward) {
  if (OnRewarded.HasSubscribers()) OnRewarded.Invoke(reward);
}

void AdService::onRewardClosed() {
  if (OnRewardAdClosed.HasSubscribers()) OnRewardAdClosed.Invoke();
  // Asks for a new video only if the closed one no longer reports itself as loaded.
  PreloadRewardAd();
}

}  // namespace Vesk
