#pragma once
// World-space drawing: a named sprite, tinted, at a size in world units, and
// text. Both sit on their object (the sprite by its pivot, the text centred);
// higher sorting layers, then higher orders, draw on top, then nearer z.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/text_layout.h"
#include "engine/render/tracked.h"

namespace Engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer>, public Tracked<SpriteRenderer> {
 public:
  // A name of the sprite registry. Empty draws nothing; a name with no
  // sprite draws a plain rectangle of the tint, so it is seen to be missing.
  std::string Sprite;
  Color Tint{1, 1, 1, 1};
  Vector2 Size{1, 1};  // world units, before the object's scale
  int SortingLayer = 0;
  int SortingOrder = 0;
};

class TextRenderer : public ComponentOf<TextRenderer>, public Tracked<TextRenderer> {
 public:
  std::string Text;
  Color Tint{1, 1, 1, 1};
  float CharacterSize = 0.4f;  // the font size (em) in world units, before the object's scale
  TextAlignment Alignment = TextAlignment::Center;
  // Text wider or taller than this (world units, centred on the object)
  // shrinks to fit; a side of 0 does not limit.
  Vector2 BoxSize{0, 0};
  int SortingLayer = 0;
  int SortingOrder = 1;
};

}  // namespace Engine
