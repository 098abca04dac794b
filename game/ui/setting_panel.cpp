#include "game/ui/setting_panel.h"

#include "engine/ui/canvas.h"
#include "game/framework/audio_player.h"
#include "game/framework/group_fade.h"
#include "game/services/g.h"
#include "game/ui/x_toggle.h"

namespace UI {

void SettingPanel::Init() {
  Vesk::AudioPlayer* player = Vesk::AudioPlayer::Instance();
  XToggle* sound = SoundToggle.Get();
  XToggle* vibrate = VibrateToggle.Get();
  if (sound && player) sound->SetIsOn(player->IsEnableSound());
  if (vibrate) vibrate->SetIsOn(G::IsEnableViberate());
  Engine::Ref<SettingPanel> self(this);
  if (sound)
    sound->AddOnChange([self](bool isOn) {
      if (SettingPanel* panel = self.Get()) panel->onSoundChanged(isOn);
    });
  if (vibrate)
    vibrate->AddOnChange([self](bool isOn) {
      if (SettingPanel* panel = self.Get()) panel->onVibertateChanged(isOn);
    });
  if (Engine::CanvasGroup* group = Group.Get()) {
    Vesk::KillGroupTweens(group);
    group->Alpha = 0;
  }
  setShown(false);
}

void SettingPanel::Show() {
  fade(0, 1);
  setShown(true);
}

void SettingPanel::Hide() {
  fade(1, 0);
  setShown(false);
}

void SettingPanel::Toggle() {
  if (_isShow)
    Hide();
  else
    Show();
}

void SettingPanel::setShown(bool shown) {
  _isShow = shown;
  // Switches the player cannot see must not answer a tap meant for what lies
  // beside or beneath them; taken from the first frame of a fade in, given up
  // at the first of a fade out.
  if (Engine::CanvasGroup* group = Group.Get()) group->BlocksRaycasts = shown;
}

void SettingPanel::fade(float from, float to) {
  Engine::CanvasGroup* group = Group.Get();
  if (!group) return;
  // A fade still running from the last press would fight this one.
  Vesk::KillGroupTweens(group);
  // Starts from the given end, not the current opacity: Hide halfway through a Show jumps to 1,
  // then falls to 0.
  group->Alpha = from;
  Vesk::FadeGroup(group, to, kFadeTime)->SetUpdate(true);
}

void SettingPanel::OnHidden() {
  if (XToggle* sound = SoundToggle.Get()) sound->RemoveAllListeners();
  if (XToggle* vibrate = VibrateToggle.Get()) vibrate->RemoveAllListeners();
}

void SettingPanel::onSoundChanged(bool isOn) {
  if (Vesk::AudioPlayer* player = Vesk::AudioPlayer::Instance()) player->SetIsEnableSound(isOn);
}

void SettingPanel::onVibertateChanged(bool isOn) { G::SetIsEnableViberate(isOn); }

}  // namespace UI
