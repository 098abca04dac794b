#pragma once
// An on/off switch for the interface: shows one of two icons, keeps its own
// list of change handlers so that all of them can be removed at once, and
// plays the click sound when touched. The engine's toggle underneath takes
// the touch and flips.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_fields.h"
#include "engine/ui/button.h"

namespace Engine {
class Image;
}

namespace UI {

class XToggle : public Engine::ComponentOf<XToggle>, public Engine::PointerClickHandler {
 public:
  using ChangeHandler = std::function<void(bool isOn)>;

  // Scene data: the switch underneath (required), the icon and its two
  // sprites, and an optional image that SetColor tints.
  void SetSceneData(Engine::Toggle* toggle, Engine::Image* icon, std::string spriteOn, std::string spriteOff,
                    Engine::Image* optImage = nullptr);

  bool IsOn() const { return _isOn; }
  // A new value flips the switch and tells the handlers once; the same value does nothing.
  void SetIsOn(bool isOn);
  // Handlers run in the order they were added; the id takes one out again.
  Engine::SubscriptionId AddOnChange(ChangeHandler handler);
  void RemoveOnChange(Engine::SubscriptionId id);
  // Removes every handler added through AddOnChange.
  void RemoveAllListeners();
  size_t ListenerCount() const { return _delegates.size(); }
  void SetColor(Engine::Color color);

  // The click sound, on every touch.
  void OnPointerClick() override;

  void Awake() override;

 private:
  void onChange(bool isOn);
  void setSprite();

  std::vector<Engine::SubscriptionId> _delegates;
  Engine::Event<bool> _realOnChanged;
  Engine::Ref<Engine::Image> _optImage;
  Engine::Ref<Engine::Toggle> _toggle;
  Engine::Ref<Engine::Image> _icon;
  std::string _spriteOn;
  std::string _spriteOff;
  bool _isOn = false;

 public:
  static constexpr auto SceneFields = Engine::Fields(&XToggle::_optImage, &XToggle::_toggle, &XToggle::_icon,
                                                     &XToggle::_spriteOn, &XToggle::_spriteOff);
};

}  // namespace UI
