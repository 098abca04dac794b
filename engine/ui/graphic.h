#pragma once
// Visible interface elements: a plain graphic, an image with a fill amount
// and a text label. Only graphics take part in the hit test.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

class Graphic : public ComponentBase<Graphic> {
 public:
  Color Tint{1, 1, 1, 1};
  bool RaycastTarget = true;
  static constexpr auto SceneFields = Fields(&Graphic::Tint, &Graphic::RaycastTarget);

  // Enabled on an active object: drawn, and hit if it is a raycast target.
  bool IsLive() const { return _live; }

 private:
  void JoinSystems() override { _live = true; }
  void LeaveSystems() override { _live = false; }
  bool _live = false;
};

enum class ImageType { Simple, Filled };

class Image : public ComponentOf<Image, Graphic> {
 public:
  std::string Sprite;
  ImageType Type = ImageType::Simple;
  bool PreserveAspect = false;
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float v) { _fillAmount = v < 0 ? 0 : (v > 1 ? 1 : v); }

 private:
  float _fillAmount = 1;

 public:
  static constexpr auto SceneFields =
      Fields(Graphic::SceneFields, &Image::Sprite, &Image::Type, &Image::PreserveAspect, &Image::_fillAmount);
};

enum class TextAlign { Left, Center, Right };

class Label : public ComponentOf<Label, Graphic> {
 public:
  std::string Text;
  float FontSize = 48;
  TextAlign Align = TextAlign::Center;
  static constexpr auto SceneFields = Fields(Graphic::SceneFields, &Label::Text, &Label::FontSize, &Label::Align);
};

}  // namespace Engine
