#pragma once
// Draws a named sprite in the world, tinted, at a size in world units,
// centred on its object. Higher sorting orders draw on top.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
 public:
  std::string Sprite;
  Color Tint{1, 1, 1, 1};
  Vector2 Size{1, 1};
  int SortingOrder = 0;
  static constexpr auto SceneFields =
      Fields(&SpriteRenderer::Sprite, &SpriteRenderer::Tint, &SpriteRenderer::Size, &SpriteRenderer::SortingOrder);
};

class TextRenderer : public ComponentOf<TextRenderer> {
 public:
  std::string Text;
  Color Tint{1, 1, 1, 1};
  float CharacterSize = 0.4f;  // world units per line
  int SortingOrder = 1;
  static constexpr auto SceneFields =
      Fields(&TextRenderer::Text, &TextRenderer::Tint, &TextRenderer::CharacterSize, &TextRenderer::SortingOrder);
};

}  // namespace Engine
