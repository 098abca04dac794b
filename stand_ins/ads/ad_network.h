#pragma once
// The advertising network as the game talks to it: initialise with the application's
// id, then one handle per format (a banner, an interstitial, the shared rewarded
// video), each loaded, shown and reporting through its events. The events arrive on
// the game's main loop, never from inside the call that caused them.
#include <string>

#include "engine/core/event.h"

namespace Sdk {

// What a rewarded video pays; the network decides its content.
struct AdReward {
  std::string Type;
  double Amount = 0;
};

enum class AdPosition { Top, Bottom };

// A strip as wide as the screen; it appears once loaded unless hidden.
class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // The handle stays valid and does nothing more.
  virtual void Destroy() = 0;

  Engine::Event<> OnAdLoaded;
  Engine::Event<const std::string&> OnAdFailedToLoad;  // the network's reason
  Engine::Event<> OnAdLeavingApplication;
};

// A full-screen ad between screens; loaded again by the game after each showing.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  // Does nothing unless loaded.
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  Engine::Event<> OnAdLoaded;
  Engine::Event<const std::string&> OnAdFailedToLoad;
  Engine::Event<> OnAdOpening;
  Engine::Event<> OnAdClosed;
  Engine::Event<> OnAdLeavingApplication;
};

// The network's one rewarded-video object. OnAdRewarded comes only for a video watched
// to its end, and always before OnAdClosed.
class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;
  virtual void Load(const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  // Does nothing unless loaded.
  virtual void Show() = 0;

  Engine::Event<> OnAdLoaded;
  Engine::Event<const std::string&> OnAdFailedToLoad;
  Engine::Event<> OnAdOpening;
  Engine::Event<> OnAdStarted;
  Engine::Event<const AdReward&> OnAdRewarded;
  Engine::Event<> OnAdClosed;
  Engine::Event<> OnAdLeavingApplication;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void Initialize(const std::string& appId) = 0;
  // Handles belong to the network and stay valid as long as it lives.
  virtual BannerAd* CreateBanner(const std::string& unitId, AdPosition position) = 0;
  virtual InterstitialAd* CreateInterstitial(const std::string& unitId) = 0;
  virtual RewardedVideoAd& Rewarded() = 0;
};

}  // namespace Sdk
