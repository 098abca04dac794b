/*
 * Enters each sprite renderer, text renderer and mask in its own list of the world's rendering
 * registry on joining, and takes it out of that same list on leaving.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace Engine {

void SpriteRenderer::JoinSystems() { world().Rendering().Sprites.Add(*this); }

void SpriteRenderer::LeaveSystems() { world().Rendering().Sprites.Remove(*this); }

void TextRenderer::JoinSystems() { world().Rendering().Texts.Add(*this); }

void TextRenderer::LeaveSystems() { world().Rendering().Texts.Remove(*this); }

void SpriteMask::JoinSystems() { world().Rendering().Masks.Add(*this); }

void SpriteMask::LeaveSystems() { world().Rendering().Masks.Remove(*this); }

}  // namespace Engine
