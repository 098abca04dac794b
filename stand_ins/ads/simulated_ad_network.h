#pragma once
// The ad network's stand-in: no network and no real ad. Loads take the configured
// time and find an ad or fail at the configured rates, drawn from a seeded source;
// the full-screen ads it shows are placeholders a person closes (an interstitial after
// its countdown) or watches to the end (a rewarded video, which pays only then).
// Everything happens on Tick, from the game's main loop.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stand_ins/ads/ad_network.h"
#include "stand_ins/ads/ad_settings.h"
#include "stand_ins/ads/ad_showing.h"
#include "stand_ins/support/random_source.h"
#include "stand_ins/support/tickable.h"

namespace Sdk {

class SimulatedAdNetwork final : public AdNetwork, public Tickable {
 public:
  explicit SimulatedAdNetwork(AdSettings settings = {}, uint64_t seed = 1);
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  void Initialize(const std::string& appId) override;
  BannerAd* CreateBanner(const std::string& unitId, AdPosition position) override;
  InterstitialAd* CreateInterstitial(const std::string& unitId) override;
  RewardedVideoAd& Rewarded() override;

  // For loads requested from now on and ads shown from now on. Fails with one
  // sentence when a value is out of range (nothing is changed then).
  Engine::Status SetSettings(const AdSettings& settings);
  const AdSettings& Settings() const { return _settings; }

  // Finishes loads whose time has come, plays the ad on screen, then delivers every
  // event raised since the last tick, in order.
  void Tick(double realSeconds) override;

  AdShowing Showing() const;
  AdPosition BannerPosition() const;
  // The close button: an interstitial once its countdown is over, a rewarded video once
  // it has ended. False when there is none to press.
  bool Close();
  // Gives up a rewarded video before its end: it closes and pays nothing.
  bool Skip();

  // Everything what happens next depends on, as text: each handle's load under way
  // (its time left and outcome) or ad, the ad on screen and its time, the events
  // waiting for the next tick, the random stream. A game's run holds it as it begins.
  std::string SaveState() const;
  // Takes a state saved from a network with the same handles (the same game
  // started them); false, changing nothing, for one that does not fit.
  bool RestoreState(std::string_view state);

  bool IsInitialized() const { return _initialized; }
  const std::string& AppId() const { return _appId; }
  // Every load asked for, also those the network ignored (one already under way).
  int LoadRequestCount(AdKind format) const;
  const std::string& LastRequestedUnit(AdKind format) const;

 private:
  class Unit;
  class Banner;
  class Interstitial;
  class RewardedVideo;
  friend class Unit;

  struct Screen {
    Unit* Ad = nullptr;  // the full-screen ad up, or null
    AdKind Kind = AdKind::None;
    double Elapsed = 0;
    double Length = 0;  // countdown or video length, fixed when shown
    bool Rewarded = false;
  };

  // What a handle raises on the main loop: kept as data rather than calls, so
  // that those waiting for the next tick are part of the saved state.
  enum class Raise : uint8_t { Loaded, Failed, Opening, Started, Rewarded, Closed };
  struct Pending {
    Unit* unit = nullptr;
    Raise raise = Raise::Loaded;
    std::string reason;
  };

  // Every handle, in the order they were made (banners, interstitials, the video).
  std::vector<Unit*> units() const;
  void post(Unit& unit, Raise raise, std::string reason = {});
  void deliver();
  void requestLoad(Unit& unit, const std::string& unitId);
  bool show(Unit& unit);
  void closeScreen();
  void onDestroyed(Unit& unit);
  static size_t index(AdKind format);

  AdSettings _settings;
  RandomSource _random;
  std::vector<Pending> _pending;
  bool _initialized = false;
  std::string _appId;
  std::vector<std::unique_ptr<Banner>> _banners;
  std::vector<std::unique_ptr<Interstitial>> _interstitials;
  std::unique_ptr<RewardedVideo> _rewarded;
  Screen _screen;
  int _requestCounts[4] = {};
  std::string _lastUnits[4];
};

}  // namespace Sdk
