#include "app/autoplay/run_end.h"

#include "app/autoplay/pointer_taps.h"
#include "app/game_app.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/framework/scene_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/screens/popups/omc.h"
#include "game/services/ad_service.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"
#include "stand_ins/stand_ins.h"

namespace App {
namespace {
using State = Gameplay::GameState::State;

// What only needs pressing for the run to go on, by the screen or popup on
// top: the menu's play, a milestone's continue, "not now" to the rating
// prompt, a new game rather than a saved run.
constexpr std::pair<const char*, const char*> kOnTheWay[] = {
    {C::Scenes::Menu, "PlayBtn"},
    {C::Scenes::Congratulation, "Congratulation/ContinueBtn"},
    {C::Scenes::Rating, "Rating/RatingNoBtn"},
    {C::Scenes::Messagebox, "Messagebox/MessageboxNoBtn"},
    {C::Scenes::Continue, "Continue/ReplayBtn"},
};

bool FullScreenAdUp(GameApp& app) {
  Sdk::AdKind kind = app.StandIns().Ads().Showing().Kind;
  return kind == Sdk::AdKind::Interstitial || kind == Sdk::AdKind::Rewarded;
}
}  // namespace

bool ParseOfferAnswer(const std::string& text, OfferAnswer& out) {
  for (OfferAnswer a : {OfferAnswer::Decline, OfferAnswer::Video, OfferAnswer::Rubies})
    if (text == ToString(a)) {
      out = a;
      return true;
    }
  return false;
}

const char* ToString(OfferAnswer answer) {
  switch (answer) {
    case OfferAnswer::Video:
      return "video";
    case OfferAnswer::Rubies:
      return "rubies";
    case OfferAnswer::Decline:
      break;
  }
  return "decline";
}

RunEnd::RunEnd(GameApp& app, OfferAnswer answer) : _app(app), _answer(answer) {}

Gameplay::GameController* RunEnd::Controller() {
  // A gameplay scene has one; a scene load makes a new one.
  if (!_controller) _controller = _app.World().FindObjectOfType<Gameplay::GameController>();
  return _controller.Get();
}

Vesk::SceneManager* RunEnd::manager() {
  if (!_manager) _manager = _app.World().FindObjectOfType<Vesk::SceneManager>();
  return _manager.Get();
}

std::string RunEnd::topPopup() {
  Vesk::SceneManager* screens = manager();
  return screens ? screens->Current() : std::string();
}

RunEnd::Phase RunEnd::Look(bool& pressed) {
  pressed = false;
  Gameplay::GameController* gc = Controller();
  const State state = gc ? gc->State().Current() : State::NONE;
  const Sdk::AdShowing ad = _app.StandIns().Ads().Showing();
  const bool adUp = ad.Kind == Sdk::AdKind::Interstitial || ad.Kind == Sdk::AdKind::Rewarded;
  if (state == State::PLAYING || state == State::BLOCKED) {
    // The offer closed and the run went on: it was taken.
    if (_offerOpen) ++_offersTaken;
    _offerOpen = false;
    if (!adUp) return Phase::Playing;
  }
  // A full-screen ad lies over everything else until it may be closed.
  if (adUp) {
    if (ad.CanClose) pressed = TapNamed(_app, "AdCloseBtn");
    return Phase::Waiting;
  }
  // Looked up by what is on top, so that a frame that waits searches nothing.
  const std::string top = topPopup();
  if (top == C::Scenes::GameOver) {
    _offerOpen = false;
    return Phase::Over;
  }
  if (top == C::Scenes::OMC) {
    if (!_offerOpen) ++_offers;
    _offerOpen = true;
    return Phase::Offer;
  }
  for (const auto& [screen, button] : kOnTheWay)
    if (top == screen) {
      pressed = TapNamed(_app, button);
      return Phase::Waiting;
    }
  if (gc && state == State::PAUSE && gc->StartBtn && gc->StartBtn->gameObject()->ActiveInHierarchy())
    pressed = TapNamed(_app, "StartBtn");
  return Phase::Waiting;
}

bool RunEnd::AnswerOffer() {
  Vesk::AdService* ads = G::AdService();
  const bool videoReady = ads && ads->IsRewardLoaded();
  switch (_answer) {
    case OfferAnswer::Video:
      if (!videoReady) return false;
      break;
    case OfferAnswer::Rubies: {
      const Vesk::ProfileService* profile = G::ProfileService();
      const bool canPay = profile && profile->Ruby() >= C::GameConfig::OMCPrice;
      if (videoReady || !canPay) return false;
      break;
    }
    case OfferAnswer::Decline:
      return closeShown() && TapNamed(_app, "OMC/CloseBtn");
  }
  // A press before the popup is fully shown does nothing; the next look
  // finds the offer still open and presses again.
  return TapNamed(_app, "OMC/WatchBtn");
}

// Asked before searching for the button by name: most frames of an offer
// are spent waiting for it to show.
bool RunEnd::closeShown() {
  Vesk::SceneManager* screens = manager();
  auto* omc = screens ? dynamic_cast<Scenes::Popups::OMC*>(screens->FindPopup(C::Scenes::OMC)) : nullptr;
  return omc && omc->CloseBtn && omc->CloseBtn->gameObject()->ActiveInHierarchy();
}

bool RunEnd::Replay() { return !FullScreenAdUp(_app) && TapNamed(_app, "GameOver/ReplayBtn"); }

bool RunEnd::AdOnScreen() const { return FullScreenAdUp(_app); }

std::string RunEnd::Describe() {
  Gameplay::GameController* gc = Controller();
  const Sdk::AdShowing ad = _app.StandIns().Ads().Showing();
  return std::string("state ") + (gc ? Gameplay::ToString(gc->State().Current()) : "none (no run)") + ", " +
         topPopup() + " on top, " + (ad.Kind == Sdk::AdKind::None ? "no" : Sdk::ToString(ad.Kind)) + " ad";
}

void RunEnd::NextRun() {
  _offers = 0;
  _offersTaken = 0;
  _offerOpen = false;
}

}  // namespace App
