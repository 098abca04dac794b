#pragma once
// World-space drawing: a named sprite, tinted, at a size in world units, and
// text. Both sit on their object (the sprite by its pivot, the text centred);
// higher sorting layers, then higher orders, draw on top, then nearer z. A
// mask clips the renderers under the object it holds to its own shape.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/text_layout.h"

namespace Engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
 public:
  // A name of the sprite registry. Empty draws nothing; a name with no
  // sprite draws a plain rectangle of the tint, so it is seen to be missing.
  std::string Sprite;
  Color Tint{1, 1, 1, 1};
  Vector2 Size{1, 1};  // world units, before the object's scale
  int SortingLayer = 0;
  int SortingOrder = 0;
  static constexpr auto SceneFields = Fields(&SpriteRenderer::Sprite, &SpriteRenderer::Tint, &SpriteRenderer::Size,
                                             &SpriteRenderer::SortingLayer, &SpriteRenderer::SortingOrder);

  // The sprite Sprite names, found in `sprites` once and kept while neither
  // the name nor the registry changes (drawing looks it up every frame).
  const Engine::Sprite* ResolvedSprite(const SpriteRegistry& sprites) const {
    if (_resolvedVersion != sprites.Version() || _resolvedName != Sprite || _resolvedIn != &sprites) {
      _resolved = sprites.Find(Sprite);
      _resolvedName = Sprite;
      _resolvedIn = &sprites;
      _resolvedVersion = sprites.Version();
    }
    return _resolved;
  }

 private:
  // The world keeps the renderers it draws (see render_registry.h).
  void JoinSystems() override;
  void LeaveSystems() override;

  mutable const Engine::Sprite* _resolved = nullptr;
  mutable std::string _resolvedName;
  mutable const SpriteRegistry* _resolvedIn = nullptr;
  mutable std::uint64_t _resolvedVersion = 0;
};

class TextRenderer : public ComponentOf<TextRenderer> {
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
  static constexpr auto SceneFields =
      Fields(&TextRenderer::Text, &TextRenderer::Tint, &TextRenderer::CharacterSize, &TextRenderer::Alignment,
             &TextRenderer::BoxSize, &TextRenderer::SortingLayer, &TextRenderer::SortingOrder);

 private:
  friend class DrawListBuilder;
  void JoinSystems() override;
  void LeaveSystems() override;
  // Its text's last layout: text drawn unchanged is not looked up again.
  mutable RememberedLayout _laidOut;
};

// Clips every sprite and text renderer on the Contents object and under it
// to a rectangle centred on the mask's object: Size world units times that
// object's scale. Its corners are rounded as a rounded sprite stretched over
// it rounds them, by CornerFraction of each side; the clip takes the round
// corner that fits inside those, of that share of its longer side. What lies
// outside is not drawn (a board's numbers past its edges).
class SpriteMask : public ComponentOf<SpriteMask> {
 public:
  Ref<GameObject> Contents;
  Vector2 Size{1, 1};
  float CornerFraction = 0;
  static constexpr auto SceneFields = Fields(&SpriteMask::Contents, &SpriteMask::Size, &SpriteMask::CornerFraction);

 private:
  void JoinSystems() override;
  void LeaveSystems() override;
};

}  // namespace Engine
