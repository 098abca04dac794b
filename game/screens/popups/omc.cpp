#include "game/screens/popups/omc.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/screens/popups/popup_buttons.h"
#include "game/services/ad_service.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"

namespace Scenes::Popups {
namespace {
void Show(Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (Engine::GameObject* o = object.Get()) o->SetActive(shown);
}
void ShowButton(Engine::Ref<Engine::Button>& button, bool shown) {
  if (Engine::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}
int Rubies() { return G::ProfileService() ? G::ProfileService()->Ruby() : 0; }
bool VideoReady() {
  Vesk::AdService* ads = G::AdService();
  return ads && ads->IsRewardLoaded();
}
}  // namespace

void OMC::OnActived(Vesk::DataPtr /*data*/) {
  // The countdown starts full: the bar left by the last offer never shows.
  if (Engine::Image* bar = CounteProgress.Get()) bar->SetFillAmount(1);
  // From the first frame of its zoom the offer says what PLAY ON does and
  // shows only the buttons it has.
  showWhatItAnswers();
}

void OMC::showWhatItAnswers() {
  if (Engine::Label* cost = CostText.Get()) cost->Text = std::to_string(C::GameConfig::OMCPrice);
  const bool video = VideoReady();
  Show(Cost, !video);
  ShowButton(CloseBtn, !video && Rubies() < C::GameConfig::OMCPrice);
}

void OMC::OnShown(Vesk::DataPtr data) {
  _data = Vesk::As<Data>(data);
  _answered = false;
  _watching = false;
  _timer = C::GameConfig::OMCTimer;
  updateUI();
  Connect(WatchBtn, [this] { onWatchClicked(); });
  Connect(CloseBtn, [this] { onSkipClicked(); });
  if (Vesk::AdService* ads = G::AdService()) {
    _rewardedSub = ads->OnRewarded.Add([this](const Sdk::AdReward& reward) { onRewarded(reward); });
    _closedSub = ads->OnRewardAdClosed.Add([this] { OnRewardAdClosed(); });
    _loadedSub = ads->OnRewardAdLoaded.Add([this] { onRewardedLoaded(); });
  }
  // Again: a video may have come in while the offer zoomed in.
  showWhatItAnswers();
  Vesk::AdService* ads = G::AdService();
  if (ads && !ads->IsRewardLoaded()) ads->PreloadRewardAd();
}

void OMC::updateUI() {
  if (Engine::Image* bar = CounteProgress.Get()) bar->SetFillAmount(_timer / C::GameConfig::OMCTimer);
}

void OMC::Update() {
  if (_answered || _watching || !(_timer > 0)) return;
  // Unscaled time, because the game clock is stopped while the offer is open.
  _timer -= world().Time().UnscaledDeltaTime();
  updateUI();
  Engine::Button* close = CloseBtn.Get();
  // With a 10 second countdown, for example, the button would appear once less than 5 seconds are
  // left.
  if (close && !close->gameObject()->ActiveSelf() && _timer < C::GameConfig::OMCTimer * kCloseShownBelow)
    close->gameObject()->SetActive(true);
  if (_timer <= 0) {
    _timer = 0;
    updateUI();
    answer(_data ? _data->OnSkip : nullptr);
  }
}

void OMC::onWatchClicked() {
  if (_answered || _watching) return;
  Vesk::AdService* ads = G::AdService();
  if (ads && ads->IsRewardLoaded()) {
    // Cleared for each video, so a reward from an earlier one cannot accept the offer.
    _isReward = false;
    // Set before the video is shown: if it closed during that call, setting this afterwards would
    // leave the countdown halted.
    _watching = true;
    // Never called: the outcome comes through the ad service's events.
    ads->ShowReward([](bool) {});
    return;
  }
  // The same press asks for a video and tries to pay with rubies. With too few rubies the offer
  // stays open and the countdown goes on.
  if (ads) ads->PreloadRewardAd();
  Vesk::ProfileService* profile = G::ProfileService();
  if (!profile || profile->Ruby() < C::GameConfig::OMCPrice) return;
  profile->UseRuby(C::GameConfig::OMCPrice);
  answer(_data ? _data->OnWatchAd : nullptr);
}

// The reward is only noted here; the run is not continued until the video closes.
void OMC::onRewarded(const Sdk::AdReward& /*reward*/) { _isReward = true; }

void OMC::OnRewardAdClosed() {
  _watching = false;
  // A video given up halfway is spent: until the next one loads, PLAY ON
  // costs rubies again, and says so.
  Show(Cost, !VideoReady());
  if (_answered || !_isReward) return;
  answer(_data ? _data->OnWatchAd : nullptr);
}

// Hides the price, since the next watch press will find the video loaded and cost no rubies.
void OMC::onRewardedLoaded() { Show(Cost, false); }

void OMC::OnBack() {
  const Engine::Button* close = CloseBtn.Get();
  if (close && close->gameObject()->ActiveSelf()) onSkipClicked();
}

void OMC::onSkipClicked() {
  if (_answered || _watching) return;
  // Stops the countdown first, so that Update cannot decline as well before answer is reached.
  _timer = 0;
  InterstitialStep();
  answer(_data ? _data->OnSkip : nullptr);
}

// Does not test _answered itself, so a new caller must do that first or the callback could run
// twice.
void OMC::answer(const Vesk::Action& callback) {
  _answered = true;
  if (callback) callback();
}

void OMC::OnHidden() {
  Disconnect(WatchBtn);
  Disconnect(CloseBtn);
  // The handlers hold a plain pointer to this popup, so they must not stay subscribed once the
  // offer is over.
  if (Vesk::AdService* ads = G::AdService()) {
    ads->OnRewarded.Remove(_rewardedSub);
    ads->OnRewardAdClosed.Remove(_closedSub);
    ads->OnRewardAdLoaded.Remove(_loadedSub);
  }
  _rewardedSub = _closedSub = _loadedSub = 0;
  _watching = false;
}

}  // namespace Scenes::Popups
