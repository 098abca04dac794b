#pragma once
// The pause screen, opened by the gameplay screen's pause button once the run is
// halted and saved: resume, replay (the saved run is dropped), home (it stays
// saved) or the leaderboard.
#include <memory>

#include "engine/core/object.h"
#include "engine/core/scene_fields.h"
#include "game/framework/controller.h"
#include "game/framework/scene_animation.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace Scenes::Popups {

class Pause : public Engine::ComponentOf<Pause, Vesk::Controller> {
 public:
  struct Data : Vesk::Data {
    int Score = 0;  // the run's score when the popup was opened
    Vesk::Action OnReplay;
    Vesk::Action OnResume;
  };

  // Scene data.
  Engine::Ref<Engine::Button> HomeBtn;
  Engine::Ref<Engine::Button> ReplayBtn;
  Engine::Ref<Engine::Button> LeaderboardBtn;
  Engine::Ref<Engine::Button> ResumeBtn;
  Engine::Ref<Engine::Label> ScoreText;

  void OnShown(Vesk::DataPtr data) override;
  void OnHidden() override;
  // Resumes, as the resume button does.
  void OnBack() override;
  static constexpr auto SceneFields = Engine::Fields(Controller::SceneFields, &Pause::HomeBtn, &Pause::ReplayBtn,
                                                     &Pause::LeaderboardBtn, &Pause::ResumeBtn, &Pause::ScoreText);

 private:
  void onCloseClick();
  void onHomeClick();
  void onReplayClick();
  void onLeaderboardClick();
  // Resume, replay and home leave the popup; once one has been pressed the
  // others are ignored until the next opening (a double tap acts once).
  bool leave();

  std::shared_ptr<Data> _data;
  bool _left = true;
};

}  // namespace Scenes::Popups
