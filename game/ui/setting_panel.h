#pragma once
// The sound and vibration switches in a panel that fades in and out. The fades
// change only the panel's opacity; while hidden its switches take no taps.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene_fields.h"

namespace Engine {
class CanvasGroup;
}

namespace UI {

class XToggle;

class SettingPanel : public Engine::ComponentOf<SettingPanel> {
 public:
  // Scene data.
  Engine::Ref<XToggle> SoundToggle;
  Engine::Ref<XToggle> VibrateToggle;
  Engine::Ref<Engine::CanvasGroup> Group;
  static constexpr auto SceneFields =
      Engine::Fields(&SettingPanel::SoundToggle, &SettingPanel::VibrateToggle, &SettingPanel::Group);

  static constexpr float kFadeTime = 0.25f;

  // Whether the panel was last shown.
  bool IsShow() const { return _isShow; }

  // The switches set from the stored choices, then connected (so setting them
  // changes nothing), and the panel transparent.
  void Init();
  void Show();
  void Hide();
  // The settings button's press: shows the panel when hidden, hides it when shown.
  void Toggle();
  // Disconnects both switches.
  void OnHidden();

 private:
  void onSoundChanged(bool isOn);
  void onVibertateChanged(bool isOn);
  void fade(float from, float to);
  void setShown(bool shown);

  bool _isShow = false;
};

}  // namespace UI
