/*
 * Connects the yes and no buttons to the actions in the opener's record while the box is shown.
 * The box does not close itself: that is left to the actions.
 */
#include "game/screens/popups/messagebox.h"

#include "engine/ui/button.h"

namespace Scenes::Popups {

void Messagebox::OnShown(Vesk::DataPtr data) {
  _data = Vesk::As<Data>(data);
  Engine::Ref<Messagebox> self(this);
  if (Engine::Button* yes = YesBtn.Get())
    yes->OnClick.Add([self] {
      if (Messagebox* box = self.Get()) box->onYes();
    });
  if (Engine::Button* no = NoBtn.Get())
    no->OnClick.Add([self] {
      if (Messagebox* box = self.Get()) box->onNo();
    });
}

void Messagebox::OnHidden() {
  // Clears the whole event, since no subscription ids are kept. Handlers left behind would make
  // one press act twice after the next opening.
  if (Engine::Button* yes = YesBtn.Get()) yes->OnClick.RemoveAll();
  if (Engine::Button* no = NoBtn.Get()) no->OnClick.RemoveAll();
}

void Messagebox::onYes() {
  // Held while it runs: the action may open this box again with a new record.
  if (std::shared_ptr<Data> data = _data; data && data->OnYes) data->OnYes();
}

void Messagebox::onNo() {
  if (std::shared_ptr<Data> data = _data; data && data->OnNo) data->OnNo();
}

}  // namespace Scenes::Popups
