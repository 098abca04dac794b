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

// Sliced keeps the sprite's border at its size and stretches the middle.
enum class ImageType { Simple, Filled, Sliced };
// How a filled image shows its fill amount: a bar across or up, or a pie.
// Origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0
// bottom, 1 right, 2 top, 3 left.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public ComponentOf<Image, Graphic> {
 public:
  std::string Sprite;
  ImageType Type = ImageType::Simple;
  bool PreserveAspect = false;
  FillMethod Fill = FillMethod::Radial360;
  int FillOrigin = 0;
  bool FillClockwise = true;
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
