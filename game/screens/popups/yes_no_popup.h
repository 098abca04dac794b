#pragma once
// What the quit confirmation and the rating prompt share: a "yes" and a "no"
// button, connected while the popup is shown, and the opener's record saying
// what each answer does.
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_fields.h"
#include "game/framework/controller.h"
#include "game/framework/data.h"

namespace Engine {
class Button;
}

namespace Scenes::Popups {

struct YesNoData : Vesk::Data {
  std::function<void()> OnNo;
  std::function<void()> OnYes;
};

class YesNoPopup : public Engine::ComponentBase<YesNoPopup, Vesk::Controller> {
 public:
  using Data = YesNoData;

  // Scene data.
  Engine::Ref<Engine::Button> YesBtn;
  Engine::Ref<Engine::Button> NoBtn;
  static constexpr auto SceneFields = Engine::Fields(Controller::SceneFields, &YesNoPopup::YesBtn, &YesNoPopup::NoBtn);

  void OnShown(Vesk::DataPtr data) override;
  void OnHidden() override;
  // The back key says "no".
  void OnBack() override;

 protected:
  // Each runs the opener's action for the answer, if any.
  virtual void onYes();
  virtual void onNo();
  // Held while an action runs: it may open this popup again with a new record.
  std::shared_ptr<Data> _data;

 private:
  // One answer per opening: a double tap, or a tap and the back key, answer
  // once (a second "yes" would close the popup beneath, or open the store again).
  void answer(bool yes);
  bool _answered = true;
};

}  // namespace Scenes::Popups
