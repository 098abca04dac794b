#include "app/autoplay/run_end.h"

#include <string>

#include "app/autoplay/pointer_taps.h"
#include "app/game_app.h"
#include "game/framework/scene_manager.h"
#include "game/gameplay/dead_zone.h"
#include "game/gameplay/game_controller.h"
#include "game/services/c.h"

namespace App {
namespace {
using State = Gameplay::GameState::State;

constexpr const char* kTakeOffer = "WatchBtn";
constexpr const char* kDeclineOffer = "CloseBtn";
constexpr const char* kReplay = "ReplayBtn";
// Pressed whenever shown, in this order: popups and ads on the way that
// only need to be closed for the run to go on.
constexpr const char* kOnTheWay[] = {"AdCloseBtn", "ContinueBtn", "NoBtn"};
}  // namespace

RunEnd::RunEnd(GameApp& app, Gameplay::GameController& controller) : _app(app), _controller(controller) {
  Gameplay::DeadZone* zone = controller.DeadZone.Get();
  if (!zone) return;
  // Subscribed after the controller, so the game has had its say first: a
  // game that ends runs itself has moved to GAMEOVER by now.
  Engine::Ref<Gameplay::GameController> ref(&controller);
  zone->OnDead.Add([flag = _deadWithoutGameOver, ref](Gameplay::Cell*) {
    Gameplay::GameController* gc = ref.Get();
    if (gc && gc->State().Current() != State::GAMEOVER) *flag = true;
  });
}

const char* RunEnd::topPopup() const {
  auto* manager = _app.World().FindObjectOfType<Vesk::SceneManager>();
  if (!manager || manager->OpenPopups().empty()) return nullptr;
  const std::string& top = manager->OpenPopups().back();
  if (top == C::Scenes::OMC) return C::Scenes::OMC;
  if (top == C::Scenes::GameOver) return C::Scenes::GameOver;
  return "";
}

RunEnd::Phase RunEnd::Look() {
  if (*_deadWithoutGameOver) return Phase::Over;
  State state = _controller.State().Current();
  if (state == State::PLAYING || state == State::BLOCKED) {
    if (_offerOpen) ++_offersTaken;  // the offer closed and the run goes on
    _offerOpen = false;
    return Phase::Playing;
  }
  const char* top = topPopup();
  if (top == C::Scenes::GameOver) {
    _offerOpen = false;
    return Phase::Over;
  }
  if (top == C::Scenes::OMC) {
    if (!_offerOpen) ++_offers;
    _offerOpen = true;
    return Phase::Offer;
  }
  for (const char* name : kOnTheWay)
    if (TapNamed(_app, name)) break;
  return Phase::Playing;
}

bool RunEnd::AnswerOffer(bool take) { return TapNamed(_app, take ? kTakeOffer : kDeclineOffer); }

bool RunEnd::Replay() {
  if (*_deadWithoutGameOver) {
    *_deadWithoutGameOver = false;
    _controller.Replay();
  } else if (!TapNamed(_app, kReplay)) {
    return false;
  }
  return _controller.State().Current() == State::PLAYING;
}

void RunEnd::NextRun() {
  _offers = 0;
  _offersTaken = 0;
  _offerOpen = false;
}

}  // namespace App
