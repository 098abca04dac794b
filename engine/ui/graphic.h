#pragma once
// Visible interface elements: a plain graphic, an image with a fill amount
// and a text label. Only graphics take part in the hit test.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

class Graphic : public Component {
 public:
  Color Tint{1, 1, 1, 1};
  bool RaycastTarget = true;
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
};

enum class TextAlign { Left, Center, Right };

class Label : public ComponentOf<Label, Graphic> {
 public:
  Label() { RaycastTarget = false; }
  std::string Text;
  float FontSize = 48;
  TextAlign Align = TextAlign::Center;
};

}  // namespace Engine
