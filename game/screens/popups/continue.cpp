/*
 * Connects three buttons to the opener's callbacks and passes on the first answer of an opening,
 * ignoring later presses.
 */
#include "game/screens/popups/continue.h"

#include "game/screens/popups/popup_buttons.h"

namespace Scenes::Popups {

void Continue::OnShown(Vesk::DataPtr data) {
  _data = Vesk::As<Data>(data);
  _answered = false;
  Connect(PlayBtn, [this] { onContinue(); });
  Connect(HomeBtn, [this] { onHome(); });
  Connect(ReplayBtn, [this] { onReplay(); });
}

void Continue::answer(const Vesk::Action& callback) {
  if (_answered) return;
  // Set before the callback runs, so a press arriving during it is ignored. An absent callback
  // still uses up the answer.
  _answered = true;
  if (callback) callback();
}

void Continue::onContinue() { answer(_data ? _data->OnContinue : nullptr); }
void Continue::onHome() { answer(_data ? _data->OnHome : nullptr); }
void Continue::onReplay() { answer(_data ? _data->OnReplay : nullptr); }

void Continue::OnHidden() {
  for (auto* button : {&PlayBtn, &HomeBtn, &ReplayBtn}) Disconnect(*button);
}

}  // namespace Scenes::Popups
