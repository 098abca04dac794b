#pragma once
// A draw command as triangles for SDL_RenderGeometry: a rectangle is two,
// a pie slice a fan from the centre through the rectangle's corners that lie
// in its sweep (so the slice is exact, not an approximated arc). Texture
// coordinates are fractions of the texture, from the command's source rect.
// A clip cuts the triangles to its rectangle (exactly) or to its rounded
// rectangle (each corner's arc in short straight steps), so SDL draws only
// inside it.
#include <SDL.h>

#include <vector>

#include "engine/backend/draw_list.h"

namespace Engine {

// Appends the command's triangles. `textureSize` is the size of the texture
// the command samples (ignored without one).
void AppendCommandGeometry(const DrawCommand& command, Vector2Int textureSize, std::vector<SDL_Vertex>& vertices,
                           std::vector<int>& indices, const ClipRect* clip = nullptr);

// The outline of a clip, clockwise on screen (y down). Exposed for tests.
void ClipOutline(const ClipRect& clip, std::vector<SDL_FPoint>& points);

// The outline of the part of dst a pie slice covers, in order around the
// centre, which comes first. Exposed for tests.
void PieSliceOutline(const DrawCommand& command, std::vector<SDL_FPoint>& points);

}  // namespace Engine
