/*
 * Simulates loading and showing ads as a state machine advanced by Tick. A load request fixes its
 * outcome at once and starts a timer; when the timer runs out, the handle becomes loaded or goes
 * back to idle. Showing a loaded full-screen ad occupies the single screen slot until it is
 * closed, skipped or destroyed. None of these steps calls the game directly: they queue events,
 * which Tick delivers at its end. SaveState and RestoreState write and read the same sequence of
 * words, so a change to one needs the same change to the other.
 */
#include "stand_ins/ads/simulated_ad_network.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace Sdk {
namespace {
// Sums of frame intervals miss round numbers by a hair; a countdown of 5 s must end
// on the frame that reaches 5 s.
constexpr double kSlack = 1e-9;

// The reasons a load fails, so that a saved state names one by its number.
constexpr const char* kFailures[] = {"", "The ad network has not been initialised.", "Network error.", "No fill."};
constexpr const char* kStateTag = "ads1";

// The text must match an entry of kFailures exactly: an unlisted one would be saved as 0, which on
// restore means a load that finds an ad.
uint64_t FailureCode(const std::string& reason) {
  for (uint64_t i = 0; i < std::size(kFailures); ++i)
    if (reason == kFailures[i]) return i;
  return 0;
}

// Keeps the exact bit pattern, so a restored timer ends on the same tick. With 64-bit IEEE
// doubles, 0.5 becomes 3fe0000000000000 in hex.
uint64_t Bits(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double FromBits(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Reads the words of a saved state one at a time; Ok() turns false at the
// first that is missing or out of `most`.
class StateWords {
 public:
  explicit StateWords(std::string_view text) : _text(text) {}
  uint64_t Next(uint64_t most = UINT64_MAX) {
    while (!_text.empty() && _text.front() == ' ') _text.remove_prefix(1);
    uint64_t value = 0;
    auto [at, ec] = std::from_chars(_text.data(), _text.data() + _text.size(), value, 16);
    // Failure is sticky: later calls return 0, so the caller can go on using results as counts and
    // indexes and check Ok() at the end.
    if (ec != std::errc() || value > most) _ok = false;
    _text.remove_prefix(static_cast<std::size_t>(at - _text.data()));
    return _ok ? value : 0;
  }
  bool Ok() const { return _ok; }
  bool AtEnd() const { return _text.empty(); }

 private:
  std::string_view _text;
  bool _ok = true;
};
}  // namespace

// The state every handle shares: its load under way and whether it has an ad.
class SimulatedAdNetwork::Unit {
 public:
  // A request moves Idle or Loaded to Loading, which ends in Loaded or Idle; show() moves Loaded
  // to Showing, and closing returns to Idle.
  enum class Phase { Idle, Loading, Loaded, Showing };

  Unit(SimulatedAdNetwork& network, AdKind format, std::string unitId)
      : Network(network), Format(format), UnitId(std::move(unitId)) {}
  virtual ~Unit() = default;

  // Runs down the load timer. With 0.5 s left, ticks of 0.25 s finish it on the second; a latency
  // of 0 finishes on the next tick.
  void Advance(double seconds) {
    if (State != Phase::Loading) return;
    Remaining -= seconds;
    if (Remaining > kSlack) return;
    if (Failure.empty()) {
      State = Phase::Loaded;
      HasAd = true;
      Network.post(*this, Raise::Loaded);
    } else {
      State = Phase::Idle;  // a banner keeps showing the ad it had
      Network.post(*this, Raise::Failed, Failure);
    }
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
  // A banner that is reloading, or whose reload failed, still counts, as neither clears HasAd.
  // Show() before the first load ends takes effect when the ad arrives.
  bool Visible() const { return !Destroyed && HasAd && !Hidden; }

  AdPosition Position;
  bool Hidden = false;
};

class SimulatedAdNetwork::Interstitial final : public InterstitialAd, public Unit {
 public:
  Interstitial(SimulatedAdNetwork& network, std::string unitId)
      : Unit(network, AdKind::Interstitial, std::move(unitId)) {}
  void Load() override { Network.requestLoad(*this, UnitId); }
  // Asking for another load while an ad is ready makes this false until the new load succeeds; if
  // it fails, the earlier ad is gone.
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

// Defined here because the unique_ptr members need the complete handle classes to delete them, and
// the header only declares those.
SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::Initialize(const std::string& appId) {
  _initialized = true;
  _appId = appId;
}

// The network keeps ownership, so callers must not delete the result. Each handle is allocated on
// its own, so the pointer stays valid when the vector grows, and also after Destroy(), which only
// marks it.
BannerAd* SimulatedAdNetwork::CreateBanner(const std::string& unitId, AdPosition position) {
  _banners.push_back(std::make_unique<Banner>(*this, unitId, position));
  return _banners.back().get();
}

InterstitialAd* SimulatedAdNetwork::CreateInterstitial(const std::string& unitId) {
  _interstitials.push_back(std::make_unique<Interstitial>(*this, unitId));
  return _interstitials.back().get();
}

// Made on first use. From then on it counts as a handle, so a state saved before this call no
// longer fits.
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
  // The first matching reason wins. With Fail 0.2 and Fill 0.5, draws of 0.1 and 0.3 give a
  // network error although an ad was found. The outcome is fixed now and reported when the timer
  // ends, so later settings do not alter it.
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

// Refuses while another full-screen ad is up, and the refused ad stays loaded. The length is
// copied into _screen so that SetSettings cannot change an ad already showing.
bool SimulatedAdNetwork::show(Unit& unit) {
  if (unit.Destroyed || unit.State != Unit::Phase::Loaded || _screen.Ad) return false;
  unit.State = Unit::Phase::Showing;
  const bool rewarded = unit.Format == AdKind::Rewarded;
  _screen = {&unit, unit.Format, 0, rewarded ? _settings.VideoSeconds : _settings.InterstitialSeconds, false};
  post(unit, Raise::Opening);
  if (rewarded) post(unit, Raise::Started);
  return true;
}

// The caller must have checked that an ad is up. The handle is read before the slot is cleared,
// since the Closed event still needs it. The ad is spent: showing again needs a new load.
void SimulatedAdNetwork::closeScreen() {
  Unit* unit = _screen.Ad;
  _screen = {};
  unit->State = Unit::Phase::Idle;
  unit->HasAd = false;
  post(*unit, Raise::Closed);
}

// The handle is marked, not freed, because queued events may still point to it; deliver() drops
// them. An ad destroyed on screen goes away without a Closed event.
void SimulatedAdNetwork::onDestroyed(Unit& unit) {
  unit.Destroyed = true;
  unit.State = Unit::Phase::Idle;
  unit.HasAd = false;
  if (_screen.Ad == &unit) _screen = {};
}

void SimulatedAdNetwork::Tick(double realSeconds) {
  // The negated test also turns NaN into 0. A tick of 0 still delivers waiting events.
  if (!(realSeconds > 0)) realSeconds = 0;
  for (auto& banner : _banners) banner->Advance(realSeconds);
  for (auto& interstitial : _interstitials) interstitial->Advance(realSeconds);
  if (_rewarded) _rewarded->Advance(realSeconds);
  if (_screen.Ad) {
    _screen.Elapsed += realSeconds;
    // The flag makes the reward fire once per showing, and Close() waits for it, so Rewarded is
    // queued ahead of Closed. The slack lets ten ticks of 0.1 s end a 1 s video although their sum
    // falls just short.
    if (_screen.Kind == AdKind::Rewarded && !_screen.Rewarded && _screen.Elapsed + kSlack >= _screen.Length) {
      _screen.Rewarded = true;
      post(*_screen.Ad, Raise::Rewarded);
    }
  }
  deliver();
}

void SimulatedAdNetwork::post(Unit& unit, Raise raise, std::string reason) {
  _pending.push_back({&unit, raise, std::move(reason)});
}

// What was raised before this call, in order; what those handlers cause waits
// for the next tick, so a handler that asks again cannot loop in one frame.
void SimulatedAdNetwork::deliver() {
  std::vector<Pending> now;
  now.swap(_pending);
  for (const Pending& p : now) {
    Unit& unit = *p.unit;
    // Checked for each event, since a handler earlier in this batch may have destroyed the handle.
    if (unit.Destroyed) continue;
    switch (p.raise) {
      case Raise::Loaded:
        unit.RaiseLoaded();
        break;
      case Raise::Failed:
        unit.RaiseFailed(p.reason);
        break;
      case Raise::Opening:
        unit.RaiseOpening();
        break;
      case Raise::Started:
        unit.RaiseStarted();
        break;
      case Raise::Rewarded:
        unit.RaiseRewarded();
        break;
      case Raise::Closed:
        unit.RaiseClosed();
        break;
    }
  }
}

std::string SimulatedAdNetwork::SaveState() const {
  std::string out = kStateTag;
  auto word = [&out](uint64_t value) {
    char text[17];
    auto end = std::to_chars(text, text + sizeof text, value, 16).ptr;
    out += ' ';
    out.append(text, end);
  };
  const std::vector<Unit*> all = units();
  auto number = [&all](const Unit* unit) {
    return static_cast<uint64_t>(std::find(all.begin(), all.end(), unit) - all.begin());
  };
  word(_random.State());
  word(_initialized);
  word(all.size());
  for (const Unit* unit : all) {
    word(static_cast<uint64_t>(unit->Format));
    word(static_cast<uint64_t>(unit->State));
    word(Bits(unit->Remaining));
    word(FailureCode(unit->Failure));
    word(unit->HasAd);
    word(unit->Destroyed);
    word(unit->Format == AdKind::Banner && static_cast<const Banner*>(unit)->Hidden);
  }
  word(_screen.Ad ? number(_screen.Ad) + 1 : 0);
  word(Bits(_screen.Elapsed));
  word(Bits(_screen.Length));
  word(_screen.Rewarded);
  word(_pending.size());
  for (const Pending& p : _pending) {
    word(number(p.unit));
    word(static_cast<uint64_t>(p.raise));
    word(FailureCode(p.reason));
  }
  return out;
}

// Reads everything into locals first and assigns only after the checks pass, so a rejected state
// leaves the network untouched.
bool SimulatedAdNetwork::RestoreState(std::string_view state) {
  if (state.substr(0, std::strlen(kStateTag)) != kStateTag) return false;
  StateWords in(state.substr(std::strlen(kStateTag)));
  const std::vector<Unit*> all = units();
  const uint64_t random = in.Next();
  const bool initialized = in.Next(1);
  if (in.Next() != all.size() || !in.Ok()) return false;
  struct Saved {
    Unit::Phase phase;
    double remaining;
    uint64_t failure;
    bool hasAd, destroyed, hidden;
  };
  std::vector<Saved> saved;
  for (const Unit* unit : all) {
    if (in.Next() != static_cast<uint64_t>(unit->Format)) return false;
    Saved s;
    s.phase = static_cast<Unit::Phase>(in.Next(static_cast<uint64_t>(Unit::Phase::Showing)));
    s.remaining = FromBits(in.Next());
    s.failure = in.Next(std::size(kFailures) - 1);
    s.hasAd = in.Next(1);
    s.destroyed = in.Next(1);
    s.hidden = in.Next(1);
    saved.push_back(s);
  }
  const uint64_t onScreen = in.Next(all.size());
  Screen screen;
  screen.Elapsed = FromBits(in.Next());
  screen.Length = FromBits(in.Next());
  screen.Rewarded = in.Next(1);
  if (onScreen) {
    screen.Ad = all[onScreen - 1];
    screen.Kind = screen.Ad->Format;
  }
  // A count above 1000 is refused, so a damaged text cannot cause a huge allocation.
  std::vector<Pending> pending(in.Next(1000));
  for (Pending& p : pending) {
    // With no handles the limit is 0 and p.unit stays null; the check after the loop then refuses
    // any queued event.
    const uint64_t unit = in.Next(all.empty() ? 0 : all.size() - 1);
    p.raise = static_cast<Raise>(in.Next(static_cast<uint64_t>(Raise::Closed)));
    p.reason = kFailures[in.Next(std::size(kFailures) - 1)];
    if (!all.empty()) p.unit = all[unit];
  }
  if (!in.Ok() || !in.AtEnd() || (!pending.empty() && all.empty())) return false;
  _random.Reseed(random);
  _initialized = initialized;
  for (std::size_t i = 0; i < all.size(); ++i) {
    Unit& unit = *all[i];
    unit.State = saved[i].phase;
    unit.Remaining = saved[i].remaining;
    unit.Failure = kFailures[saved[i].failure];
    unit.HasAd = saved[i].hasAd;
    unit.Destroyed = saved[i].destroyed;
    if (unit.Format == AdKind::Banner) static_cast<Banner&>(unit).Hidden = saved[i].hidden;
  }
  _screen = screen;
  _pending = std::move(pending);
  return true;
}

// Saved states number the handles by this order, and destroyed ones keep their place, so the
// numbers do not shift.
std::vector<SimulatedAdNetwork::Unit*> SimulatedAdNetwork::units() const {
  std::vector<Unit*> all;
  for (const auto& banner : _banners) all.push_back(banner.get());
  for (const auto& interstitial : _interstitials) all.push_back(interstitial.get());
  if (_rewarded) all.push_back(_rewarded.get());
  return all;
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
  // With a length of 10 s and 2.5 s elapsed, 7.5 s are left and progress is 0.25. A length of 0
  // counts as fully played, which avoids dividing by zero.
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
  // The same conditions as CanClose in Showing(); if the two differed, a visible close button
  // could do nothing.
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
