#pragma once
// Clickable interface elements. A click needs the press and the release on
// the same handler; listeners run in the order they were added.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref_remap.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable_colors.h"

namespace Engine {

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick() = 0;
  virtual bool AcceptsClicks() const { return true; }
};

class Button : public ComponentOf<Button>, public PointerClickHandler {
 public:
  bool Interactable = true;
  Event<> OnClick;
  // The graphic tinted by state; when empty, the first one on this object.
  Ref<Graphic> TargetGraphic;
  SelectableColors Colors;
  void RemapRefs(RefRemap& remap) override { remap(TargetGraphic); }
  void OnPointerClick() override;
  bool AcceptsClicks() const override;
};

// Toggles between on and off on click; setting IsOn from code to a new value
// notifies too, SetIsOnWithoutNotify does not.
class Toggle : public ComponentOf<Toggle>, public PointerClickHandler {
 public:
  bool Interactable = true;
  Event<bool> OnValueChanged;
  Ref<Graphic> TargetGraphic;  // as Button's
  SelectableColors Colors;
  // Shown only while the toggle is on (a check mark, the "on" icon).
  Ref<Graphic> CheckGraphic;
  void RemapRefs(RefRemap& remap) override {
    remap(TargetGraphic);
    remap(CheckGraphic);
  }
  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { _isOn = on; }
  void OnPointerClick() override;
  bool AcceptsClicks() const override;

 private:
  bool _isOn = false;
};

}  // namespace Engine
