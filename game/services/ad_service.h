#pragma once
// The game's one contact with the advertising network: a bottom banner, interstitials
// between screens and rewarded videos for one more chance. Loads every format at
// start-up, loads an interstitial or video again after each one closes, retries failed
// banner and video loads a bounded number of times, and passes the network's events on
// to the popups. Main thread only: the network reports on the main loop.
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "game/services/game_config.h"
#include "stand_ins/ads/ad_network.h"

namespace Vesk {

class AdService {
 public:
  // How many times in a row a failed banner or video load is asked for again.
  static constexpr int kLoadRetries = 5;

  // network must outlive the service.
  explicit AdService(Sdk::AdNetwork& network);
  ~AdService();
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  // The service start-up routine: waits one frame and sets nothing up.
  Engine::Routine Init();
  // The start-up used by the game: takes the identifiers of data.Android, starts the
  // network, creates and loads every format, and ends at the end of the frame.
  Engine::Routine Init(GameData data);

  // The banner shows itself once loaded; these hide it and bring it back.
  void ShowBanner();
  void HideBanner();
  // Destroys the banner and the interstitial; later calls on them do nothing.
  void Destroy();

  void PreloadInterstitial();
  bool IsInterstitialLoaded() const;
  void ShowInterstitial();  // only when loaded

  // Asks for a video unless one is loaded.
  void PreloadRewardAd();
  bool IsRewardLoaded() const;
  // True when a video is loaded; otherwise asks for one and answers false.
  bool IsVideoReward();
  // Shows a loaded video. The callback is kept but never called: the outcome comes
  // through OnRewarded (earned) and then OnRewardAdClosed.
  void ShowReward(std::function<void(bool)> callback);
  // Waits the end of the frame and 2 s of game time, then shows a video if one is loaded.
  Engine::Routine RequestVideoAds(std::function<void(bool)> callback);

  Engine::Event<const Sdk::AdReward&> OnRewarded;
  Engine::Event<> OnRewardAdClosed;  // watched to the end or not
  Engine::Event<> OnInterstitialAdClosed;
  Engine::Event<> OnRewardAdLoaded;

  int BannerRetriesLeft() const { return _numberToRetry; }
  int RewardRetriesLeft() const { return _numberToRetryLoadReward; }
  // Puts the counts back as a recorded run found them.
  void SetRetriesLeft(int banner, int reward) {
    _numberToRetry = banner;
    _numberToRetryLoadReward = reward;
  }

 private:
  void subscribe();
  void unsubscribe();
  void loadBanner();
  void onBannerLoaded();
  void onBannerFailedToLoad();
  void onInterstitialClosed();
  void onRewardLoaded();
  void onRewardFailedToLoad();
  void onRewarded(const Sdk::AdReward& reward);
  void onRewardClosed();

  Sdk::AdNetwork& _network;
  Sdk::BannerAd* _banner = nullptr;
  Sdk::InterstitialAd* _interstitial = nullptr;
  Sdk::RewardedVideoAd* _rewardBasedVideo = nullptr;
  std::string _appId;
  std::string _bannerId;
  std::string _interstitialId;
  std::string _rewardVideoId;
  std::function<void(bool)> videoCallback;
  int _numberToRetry = kLoadRetries;
  int _numberToRetryLoadReward = kLoadRetries;

  struct Subscriptions {
    Engine::SubscriptionId BannerLoaded = 0, BannerFailed = 0, InterstitialClosed = 0;
    Engine::SubscriptionId RewardLoaded = 0, RewardFailed = 0, Rewarded = 0, RewardClosed = 0;
  } _subscriptions;
};

}  // namespace Vesk
