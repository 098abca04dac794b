#pragma once
// Visible interface elements: a plain graphic, an image with a fill amount
// and a text label. Only graphics take part in the hit test.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/text_layout.h"

namespace Engine {

class Graphic : public ComponentBase<Graphic> {
 public:
  Color Tint{1, 1, 1, 1};
  bool RaycastTarget = true;
  static constexpr auto SceneFields = Fields(&Graphic::Tint, &Graphic::RaycastTarget);

  // Enabled on an active object: drawn, and hit if it is a raycast target.
  bool IsLive() const { return _live; }

 private:
  friend class CanvasDrawer;
  void JoinSystems() override { _live = true; }
  void LeaveSystems() override { _live = false; }
  bool _live = false;
  // The state colours the buttons and toggles that target it gave it in
  // the drawer's pass of that number: kept here, so drawing finds them at once.
  mutable Color _look{1, 1, 1, 1};
  mutable std::uint32_t _lookPass = 0;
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

 public:
  static constexpr auto SceneFields =
      Fields(Graphic::SceneFields, &Image::Sprite, &Image::Type, &Image::PreserveAspect, &Image::Fill,
             &Image::FillOrigin, &Image::FillClockwise, &Image::_fillAmount);
};

enum class TextAlign { Left, Center, Right };

class Label : public ComponentOf<Label, Graphic> {
 public:
  std::string Text;
  float FontSize = 48;
  TextAlign Align = TextAlign::Center;
  static constexpr auto SceneFields = Fields(Graphic::SceneFields, &Label::Text, &Label::FontSize, &Label::Align);

 private:
  friend class CanvasDrawer;
  // Its text's last layout: a label drawn unchanged is not looked up again.
  mutable RememberedLayout _laidOut;
};

}  // namespace Engine
