/*
 * Turns a button tap or the back key into a single answer. OnShown stores the record, clears the
 * guard and connects the buttons; both inputs then go through answer, which picks the virtual
 * onYes or onNo.
 */
#include "game/screens/popups/yes_no_popup.h"

#include "engine/ui/button.h"

namespace Scenes::Popups {

void YesNoPopup::OnShown(Vesk::DataPtr data) {
  _data = Vesk::As<Data>(data);
  _answered = false;
  Engine::Ref<YesNoPopup> self(this);
  if (Engine::Button* yes = YesBtn.Get())
    yes->OnClick.Add([self] {
      if (YesNoPopup* popup = self.Get()) popup->answer(true);
    });
  if (Engine::Button* no = NoBtn.Get())
    no->OnClick.Add([self] {
      if (YesNoPopup* popup = self.Get()) popup->answer(false);
    });
}

void YesNoPopup::OnBack() { answer(false); }

void YesNoPopup::answer(bool yes) {
  if (_answered) return;
  // Set before the action runs: if the action reopens this popup, OnShown clears the flag, and
  // setting it afterwards would block the new opening.
  _answered = true;
  if (yes)
    onYes();
  else
    onNo();
}

void YesNoPopup::OnHidden() {
  if (Engine::Button* yes = YesBtn.Get()) yes->OnClick.RemoveAll();
  if (Engine::Button* no = NoBtn.Get()) no->OnClick.RemoveAll();
}

void YesNoPopup::onYes() {
  if (std::shared_ptr<Data> data = _data; data && data->OnYes) data->OnYes();
}

void YesNoPopup::onNo() {
  if (std::shared_ptr<Data> data = _data; data && data->OnNo) data->OnNo();
}

}  // namespace Scenes::Popups
