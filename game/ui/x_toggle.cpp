/*
 * Wraps an engine toggle: mirrors its state in _isOn, picks the icon's sprite from that and tells
 * its own handlers. A tap arrives through the toggle's event, while SetIsOn flips the toggle
 * silently and calls onChange itself, so both paths end in one notice. The toggle must be set
 * before Awake, which subscribes to it and takes over its state.
 */
#include "game/ui/x_toggle.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "game/framework/audio_player.h"
#include "game/services/c.h"

namespace UI {

void XToggle::SetSceneData(Engine::Toggle* toggle, Engine::Image* icon, std::string spriteOn, std::string spriteOff,
                           Engine::Image* optImage) {
  _toggle = toggle;
  _icon = icon;
  _spriteOn = std::move(spriteOn);
  _spriteOff = std::move(spriteOff);
  _optImage = optImage;
}

void XToggle::Awake() {
  Engine::Toggle* toggle = _toggle.Get();
  if (!toggle) {
    // A fault in the scene data: without its switch this one can do nothing.
    Engine::Log::Error("The switch '" + gameObject()->Name() + "' has no toggle under it, so it cannot be used.");
    return;
  }
  Engine::Ref<XToggle> self(this);
  toggle->OnValueChanged.Add([self](bool isOn) {
    if (XToggle* t = self.Get()) t->onChange(isOn);
  });
  // The starting state is taken without telling the handlers.
  _isOn = toggle->IsOn();
  setSprite();
}

void XToggle::SetIsOn(bool isOn) {
  if (isOn == _isOn) return;
  _isOn = isOn;
  // Quietly: the switch's own notice would tell the handlers a second time.
  if (Engine::Toggle* toggle = _toggle.Get()) toggle->SetIsOnWithoutNotify(isOn);
  onChange(_isOn);
}

void XToggle::onChange(bool isOn) {
  // Stored before the handlers run, so a handler that calls SetIsOn with the same value stops at
  // its equality check instead of recursing.
  _isOn = isOn;
  setSprite();
  if (_realOnChanged.HasSubscribers()) _realOnChanged.Invoke(_isOn);
}

void XToggle::setSprite() {
  if (Engine::Image* icon = _icon.Get()) icon->Sprite = _isOn ? _spriteOn : _spriteOff;
}

Engine::SubscriptionId XToggle::AddOnChange(ChangeHandler handler) {
  Engine::SubscriptionId id = _realOnChanged.Add(std::move(handler));
  // The ids are kept because RemoveAllListeners removes handlers one by one by id.
  _delegates.push_back(id);
  return id;
}

void XToggle::RemoveOnChange(Engine::SubscriptionId id) {
  _realOnChanged.Remove(id);
  // Keeps ListenerCount in step with the event.
  std::erase(_delegates, id);
}

void XToggle::RemoveAllListeners() {
  for (Engine::SubscriptionId id : _delegates) _realOnChanged.Remove(id);
  _delegates.clear();
}

void XToggle::SetColor(Engine::Color color) {
  if (Engine::Image* image = _optImage.Get()) image->Tint = color;
}

void XToggle::OnPointerClick() {
  if (Vesk::AudioPlayer* player = Vesk::AudioPlayer::Instance()) player->PlaySound(C::AudioKeys::Touch);
}

}  // namespace UI
