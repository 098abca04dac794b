#pragma once
// A yes/no confirmation. The question and the labels are in its template; the
// opener says what "yes" and "no" do, and those actions close the box.
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/scene_fields.h"
#include "game/framework/controller.h"
#include "game/framework/data.h"

namespace Engine {
class Button;
}

namespace Scenes::Popups {

class Messagebox : public Engine::ComponentOf<Messagebox, Vesk::Controller> {
 public:
  struct Data : Vesk::Data {
    std::function<void()> OnNo;
    std::function<void()> OnYes;
  };

  // Scene data.
  Engine::Ref<Engine::Button> YesBtn;
  Engine::Ref<Engine::Button> NoBtn;
  static constexpr auto SceneFields = Engine::Fields(Controller::SceneFields, &Messagebox::YesBtn, &Messagebox::NoBtn);

  void OnShown(Vesk::DataPtr data) override;
  void OnHidden() override;

 private:
  void onYes();
  void onNo();

  std::shared_ptr<Data> _data;
};

}  // namespace Scenes::Popups
