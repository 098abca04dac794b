#include "stand_ins/ads/simulated_ad_network.h"

#include <algorithm>

namespace Sdk {
namespace {
// Sums of frame intervals miss round numbers by a hair; a countdown of 5 s must end
// on the frame that reaches 5 s.
constexpr double kSlack = 1e-9;
}  // namespace

// The state every handle shares: its load under way and whether it has an ad.
class SimulatedAdNetwork::Unit {
 public:
  enum class Phase { Idle, Loading, Loaded, Showing };

  Unit(SimulatedAdNetwork& network, AdKind format, std::string unitId)
      : Network(network), Format(format), UnitId(std::move(unitId)) {}
  virtual ~Unit() = default;

  void Advance(double seconds) {
    if (State != Phase::Loading) return;
    Remaining -= seconds;
    if (Remaining > kSlack) return;
    if (Failure.empty()) {
      State = Phase::Loaded;
      HasAd = true;
      post([this] { RaiseLoaded(); });
    } else {
      State = Phase::Idle;  // a banner keeps showing the ad it had
      post([this, reason = Failure] { RaiseFailed(reason); });
    }
  }
  void post(std::function<void()> raise) {
    Network._events.Post([this, raise = std::move(raise)] {
      if (!Destroyed) raise();
    });
  }

  virtual void RaiseLoaded() = 0;
  virtual void RaiseFailed(const std::string& reason) = 0;
  virtual void RaiseOpening() {}
  virtual void RaiseStarted() {}
  virtual void RaiseRewarded() {}
  virtual void RaiseClosed() {}

  SimulatedAdNetwork& Network;
  AdKind Format;
  std::string UnitId;
  Phase State = Phase::Idle;
  double Remaining = 0;
  std::string Failure;  // the outcome of the load under way; empty when it finds an ad
  bool HasAd = false;
  bool Destroyed = false;
};

class SimulatedAdNetwork::Banner final : public BannerAd, public Unit {
 public:
  Banner(SimulatedAdNetwork& network, std::string unitId, AdPosition position)
      : Unit(network, AdKind::Banner, std::move(unitId)), Position(position) {}
  void Load() override { Network.requestLoad(*this, UnitId); }
  void Show() override { Hidden = false; }
  void Hide() override { Hidden = true; }
  void Destroy() override { Network.onDestroyed(*this); }
  void RaiseLoaded() override { OnAdLoaded.Invoke(); }
  void RaiseFailed(const std::string& reason) override { OnAdFailedToLoad.Invoke(reason); }
  bool Visible() const { return !Destroyed && HasAd && !Hidden; }

  AdPosition Position;
  bool Hidden = false;
};

class SimulatedAdNetwork::Interstitial final : public InterstitialAd, public Unit {
 public:
  Interstitial(SimulatedAdNetwork& network, std::string unitId)
      : Unit(network, AdKind::Interstitial, std::move(unitId)) {}
  void Load() override { Network.requestLoad(*this, UnitId); }
  bool IsLoaded() const override { return State == Phase::Loaded; }
  void Show() override { Network.show(*this); }
  void Destroy() override { Network.onDestroyed(*this); }
  void RaiseLoaded() override { OnAdLoaded.Invoke(); }
  void RaiseFailed(const std::string& reason) override { OnAdFailedToLoad.Invoke(reason); }
  void RaiseOpening() override { OnAdOpening.Invoke(); }
  void RaiseClosed() override { OnAdClosed.Invoke(); }
};

class SimulatedAdNetwork::RewardedVideo final : public RewardedVideoAd, public Unit {
 public:
  explicit RewardedVideo(SimulatedAdNetwork& network) : Unit(network, AdKind::Rewarded, "") {}
  void Load(const std::string& unitId) override { Network.requestLoad(*this, unitId); }
  bool IsLoaded() const override { return State == Phase::Loaded; }
  void Show() override { Network.show(*this); }
  void RaiseLoaded() override { OnAdLoaded.Invoke(); }
  void RaiseFailed(const std::string& reason) override { OnAdFailedToLoad.Invoke(reason); }
  void RaiseOpening() override { OnAdOpening.Invoke(); }
  void RaiseStarted() override { OnAdStarted.Invoke(); }
  void RaiseRewarded() override { OnAdRewarded.Invoke(AdReward{"reward", 1}); }
  void RaiseClosed() override { OnAdClosed.Invoke(); }
};

SimulatedAdNetwork::SimulatedAdNetwork(AdSettings settings, uint64_t seed) : _random(seed) {
  if (ValidateAdSettings(settings)) _settings = settings;
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::Initialize(const std::string& appId) {
  _initialized = true;
  _appId = appId;
}

BannerAd* SimulatedAdNetwork::CreateBanner(const std::string& unitId, AdPosition position) {
  _banners.push_back(std::make_unique<Banner>(*this, unitId, position));
  return _banners.back().get();
}

InterstitialAd* SimulatedAdNetwork::CreateInterstitial(const std::string& unitId) {
  _interstitials.push_back(std::make_unique<Interstitial>(*this, unitId));
  return _interstitials.back().get();
}

RewardedVideoAd& SimulatedAdNetwork::Rewarded() {
  if (!_rewarded) _rewarded = std::make_unique<RewardedVideo>(*this);
  return *_rewarded;
}

Engine::Status SimulatedAdNetwork::SetSettings(const AdSettings& settings) {
  Engine::Status valid = ValidateAdSettings(settings);
  if (valid) _settings = settings;
  return valid;
}

size_t SimulatedAdNetwork::index(AdKind format) { return static_cast<size_t>(format); }

int SimulatedAdNetwork::LoadRequestCount(AdKind format) const { return _requestCounts[index(format)]; }

const std::string& SimulatedAdNetwork::LastRequestedUnit(AdKind format) const { return _lastUnits[index(format)]; }

void SimulatedAdNetwork::requestLoad(Unit& unit, const std::string& unitId) {
  ++_requestCounts[index(unit.Format)];
  _lastUnits[index(unit.Format)] = unitId;
  if (unit.Destroyed || unit.State == Unit::Phase::Loading || unit.State == Unit::Phase::Showing) return;
  unit.UnitId = unitId;
  // Both draws always happen, so one setting never shifts the outcomes of the other.
  const bool networkError = _random.Next01() < _settings.Fail;
  const bool filled = _random.Next01() < _settings.Fill;
  if (!_initialized)
    unit.Failure = "The ad network has not been initialised.";
  else if (networkError)
    unit.Failure = "Network error.";
  else if (!filled)
    unit.Failure = "No fill.";
  else
    unit.Failure.clear();
  unit.State = Unit::Phase::Loading;
  unit.Remaining = _settings.Latency;
}

bool SimulatedAdNetwork::show(Unit& unit) {
  if (unit.Destroyed || unit.State != Unit::Phase::Loaded || _screen.Ad) return false;
  unit.State = Unit::Phase::Showing;
  const bool rewarded = unit.Format == AdKind::Rewarded;
  _screen = {&unit, unit.Format, 0, rewarded ? _settings.VideoSeconds : _settings.InterstitialSeconds, false};
  unit.post([&unit] { unit.RaiseOpening(); });
  if (rewarded) unit.post([&unit] { unit.RaiseStarted(); });
  return true;
}

void SimulatedAdNetwork::closeScreen() {
  Unit* unit = _screen.Ad;
  _screen = {};
  unit->State = Unit::Phase::Idle;
  unit->HasAd = false;
  unit->post([unit] { unit->RaiseClosed(); });
}

void SimulatedAdNetwork::onDestroyed(Unit& unit) {
  unit.Destroyed = true;
  unit.State = Unit::Phase::Idle;
  unit.HasAd = false;
  if (_screen.Ad == &unit) _screen = {};
}

void SimulatedAdNetwork::Tick(double realSeconds) {
  if (!(realSeconds > 0)) realSeconds = 0;
  for (auto& banner : _banners) banner->Advance(realSeconds);
  for (auto& interstitial : _interstitials) interstitial->Advance(realSeconds);
  if (_rewarded) _rewarded->Advance(realSeconds);
  if (_screen.Ad) {
    _screen.Elapsed += realSeconds;
    if (_screen.Kind == AdKind::Rewarded && !_screen.Rewarded && _screen.Elapsed + kSlack >= _screen.Length) {
      _screen.Rewarded = true;
      Unit* unit = _screen.Ad;
      unit->post([unit] { unit->RaiseRewarded(); });
    }
  }
  _events.Deliver();
}

AdShowing SimulatedAdNetwork::Showing() const {
  AdShowing showing;
  showing.BannerVisible = std::any_of(_banners.begin(), _banners.end(), [](auto& b) { return b->Visible(); });
  if (!_screen.Ad) {
    if (showing.BannerVisible) showing.Kind = AdKind::Banner;
    return showing;
  }
  showing.Kind = _screen.Kind;
  const bool ended = _screen.Elapsed + kSlack >= _screen.Length;
  showing.SecondsLeft = ended ? 0 : _screen.Length - _screen.Elapsed;
  showing.Progress = _screen.Length > 0 ? std::min(1.0, _screen.Elapsed / _screen.Length) : 1.0;
  if (_screen.Kind == AdKind::Rewarded) {
    showing.CanClose = _screen.Rewarded;
    showing.CanSkip = !_screen.Rewarded;
  } else {
    showing.CanClose = ended;
  }
  return showing;
}

AdPosition SimulatedAdNetwork::BannerPosition() const {
  for (auto& banner : _banners)
    if (banner->Visible()) return banner->Position;
  return AdPosition::Bottom;
}

bool SimulatedAdNetwork::Close() {
  if (!_screen.Ad) return false;
  const bool open = _screen.Kind == AdKind::Rewarded ? _screen.Rewarded : _screen.Elapsed + kSlack >= _screen.Length;
  if (!open) return false;
  closeScreen();
  return true;
}

bool SimulatedAdNetwork::Skip() {
  if (!_screen.Ad || _screen.Kind != AdKind::Rewarded || _screen.Rewarded) return false;
  closeScreen();
  return true;
}

}  // namespace Sdk
