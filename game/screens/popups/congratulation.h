#pragma once
// The milestone popup, opened when a number first reaches a new multiple of
// 2048 in a run: the number on its tile, drawn as the board draws it. Continuing may first show
// an interstitial; the run goes on when it closes.
#include <memory>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene_fields.h"
#include "game/framework/controller.h"
#include "game/framework/scene_animation.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace Scenes::Popups {

class Congratulation : public Engine::ComponentOf<Congratulation, Vesk::Controller> {
 public:
  struct Data : Vesk::Data {
    Vesk::Action OnContinue;
    int Number = 0;  // the milestone value
  };

  // Scene data.
  Engine::Ref<Engine::Button> ContinueBtn;
  Engine::Ref<Engine::Label> NumberText;
  Engine::Ref<Engine::Image> NumberImage;
  Engine::Ref<Engine::Image> NumberRings;  // over the tile: a high value's rings

  void OnActived(Vesk::DataPtr data) override;
  void OnShown(Vesk::DataPtr data) override;
  void OnHidden() override;
  static constexpr auto SceneFields =
      Engine::Fields(Controller::SceneFields, &Congratulation::ContinueBtn, &Congratulation::NumberText,
                     &Congratulation::NumberImage, &Congratulation::NumberRings);

 private:
  void onCountinue();
  void onInterstitialAdClosed();
  void callContinue();
  void showTile(int number);

  std::shared_ptr<Data> _data;
  Engine::SubscriptionId _interstitialClosed = 0;
  // OnContinue has been called for this opening: a second press, or a late
  // interstitial's closing, must not close a second popup.
  bool _continued = true;
};

}  // namespace Scenes::Popups
