#include "app/autoplay/run_end.h"

#include "app/autoplay/pointer_taps.h"
#include "app/game_app.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/framework/scene_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/services/ad_service.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"
#include "sdk/stand_ins.h"

namespace App {
namespace {
using State = Gameplay::GameState::State;

// Pressed whenever one can be, in this order: what only needs closing or
// going on for the run to continue. The ad's own button first, since a
// full-screen ad lies over everything else.
constexpr const char* kOnTheWay[] = {
    "AdCloseBtn", "Congratulation/ContinueBtn", "Rating/NoBtn", "Messagebox/NoBtn", "Continue/ReplayBtn",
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

std::string RunEnd::topPopup() const {
  auto* manager = Vesk::SceneManager::Instance();
  return manager ? manager->Current() : std::string();
}

RunEnd::Phase RunEnd::Look(bool& pressed) {
  pressed = false;
  Gameplay::GameController* gc = Controller();
  State state = gc ? gc->State().Current() : State::NONE;
  if (state == State::PLAYING || state == State::BLOCKED) {
    // The offer closed and the run went on: it was taken.
    if (_offerOpen) ++_offersTaken;
    _offerOpen = false;
    if (!FullScreenAdUp(_app)) return Phase::Playing;
  }
  const std::string top = topPopup();
  if (!FullScreenAdUp(_app)) {
    if (top == C::Scenes::GameOver) {
      _offerOpen = false;
      return Phase::Over;
    }
    if (top == C::Scenes::OMC) {
      if (!_offerOpen) ++_offers;
      _offerOpen = true;
      return Phase::Offer;
    }
    if (top == C::Scenes::Menu) {
      pressed = TapNamed(_app, "PlayBtn");
      return Phase::Waiting;
    }
    if (gc && state == State::PAUSE && gc->StartBtn && gc->StartBtn->gameObject()->ActiveInHierarchy()) {
      pressed = TapNamed(_app, "StartBtn");
      return Phase::Waiting;
    }
  }
  for (const char* name : kOnTheWay)
    if ((pressed = TapNamed(_app, name))) break;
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
      return TapNamed(_app, "OMC/CloseBtn");
  }
  // A press before the popup is fully shown does nothing; the next look
  // finds the offer still open and presses again.
  return TapNamed(_app, "OMC/WatchBtn");
}

bool RunEnd::Replay() { return !FullScreenAdUp(_app) && TapNamed(_app, "GameOver/ReplayBtn"); }

void RunEnd::NextRun() {
  _offers = 0;
  _offersTaken = 0;
  _offerOpen = false;
}

}  // namespace App
