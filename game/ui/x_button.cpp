/*
 * Plays the touch sound on a click, or does nothing without an audio player.
 */
#include "game/ui/x_button.h"

#include "game/framework/audio_player.h"
#include "game/services/c.h"

namespace UI {

void XButton::OnPointerClick() {
  if (Vesk::AudioPlayer* player = Vesk::AudioPlayer::Instance()) player->PlaySound(C::AudioKeys::Touch);
}

}  // namespace UI
