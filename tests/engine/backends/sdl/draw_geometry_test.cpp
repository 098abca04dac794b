// Draw commands as SDL triangles: rectangles as two, pie slices as a fan
// that covers exactly the pixels the software renderer fills.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/backends/sdl/draw_geometry.h"
#include "engine/render/software_renderer.h"

namespace Engine {
namespace {

// The sign tells on which side of the line from a to b the point p lies; zero means on the line.
float Cross(SDL_FPoint a, SDL_FPoint b, SDL_FPoint p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }
float DistanceToSegment(SDL_FPoint a, SDL_FPoint b, SDL_FPoint p) {
  float dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
  // Clamping t keeps the nearest point on the segment instead of on the endless line through it.
  // Where a and b coincide, len is 0 and the distance is taken to a, which avoids dividing by
  // zero.
  float t = len > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0f, 1.0f) : 0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Pixel centres inside the triangles, and those too near an edge to judge.
struct Coverage {
  // Both are stored row by row, pixel (x, y) at y * w + x. An edge shared by two triangles counts
  // as an edge too, so pixels along the spokes of a fan are left unjudged as well.
  std::vector<bool> inside, nearEdge;
};
Coverage Rasterise(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, int w, int h) {
  Coverage c{std::vector<bool>(static_cast<std::size_t>(w * h)), std::vector<bool>(static_cast<std::size_t>(w * h))};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixels are judged at their centres, hence the half.
      SDL_FPoint p{x + 0.5f, y + 0.5f};
      std::size_t at = static_cast<std::size_t>(y * w + x);
      for (std::size_t t = 0; t + 2 < idx.size() + 0; t += 3) {
        SDL_FPoint a = v[static_cast<std::size_t>(idx[t])].position,
                   b = v[static_cast<std::size_t>(idx[t + 1])].position,
                   d = v[static_cast<std::size_t>(idx[t + 2])].position;
        float c1 = Cross(a, b, p), c2 = Cross(b, d, p), c3 = Cross(d, a, p);
        // Either sign will do as long as all three agree, so the winding of a triangle does not
        // matter. A centre exactly on an edge counts as inside.
        if ((c1 >= 0 && c2 >= 0 && c3 >= 0) || (c1 <= 0 && c2 <= 0 && c3 <= 0)) c.inside[at] = true;
        // Half a pixel's diagonal is about 0.707, so 0.75 takes in every pixel an edge passes
        // through, where two rasterisers may rightly differ.
        for (auto [e0, e1] : {std::pair{a, b}, std::pair{b, d}, std::pair{d, a}})
          if (DistanceToSegment(e0, e1, p) < 0.75f) c.nearEdge[at] = true;
      }
    }
  return c;
}

// Pixels of a 64 x 64 picture the triangles and the software renderer
// disagree on, away from the triangles' edges.
int Mismatches(const Coverage& ours, const Bitmap& drawn) {
  int n = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      std::size_t at = static_cast<std::size_t>(y * 64 + x);
      // The commands compared are white on a black background, so the red channel alone tells
      // filled from empty, and 127 splits blended pixels in the middle. The coverage must have
      // been made at 64 x 64, or the index points at another pixel.
      if (!ours.nearEdge[at]) n += ours.inside[at] != (drawn.At(x, y).r > 127);
    }
  return n;
}

TEST(DrawGeometry, ARectangleIsTwoTrianglesSamplingItsSourceRect) {
  DrawCommand c;
  c.dst = {10, 20, 40, 30};
  c.src = {16, 0, 16, 32};
  c.texture = 3;
  c.color = {10, 20, 30, 40};
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  AppendCommandGeometry(c, {64, 32}, v, idx);
  ASSERT_EQ(v.size(), 4u);
  // The two triangles share the diagonal from corner 0 to corner 2.
  EXPECT_EQ(idx, (std::vector<int>{0, 1, 2, 0, 2, 3}));
  EXPECT_FLOAT_EQ(v[0].position.x, 10);
  EXPECT_FLOAT_EQ(v[2].position.y, 50);
  // The source runs from texel 16 to 32 of a texture 64 wide, so from 16 / 64 = 0.25 to 32 / 64 =
  // 0.5.
  EXPECT_FLOAT_EQ(v[0].tex_coord.x, 0.25f);
  EXPECT_FLOAT_EQ(v[2].tex_coord.x, 0.5f);
  EXPECT_FLOAT_EQ(v[2].tex_coord.y, 1.0f);
  EXPECT_EQ(v[1].color.a, 40);
  // Appending goes on from the vertices already there.
  AppendCommandGeometry(c, {64, 32}, v, idx);
  // Six indices belong to the first rectangle, so the seventh opens the second, whose vertices
  // begin at 4.
  EXPECT_EQ(idx[6], 4);
}

TEST(DrawGeometry, TextureCoordinatesStayWithinTheTexture) {
  // Positions whose arithmetic rounds past the edge.
  DrawCommand c;
  c.dst = {0.1f, 0.3f, 91.4374f, 91.4374f};
  // The source is the whole texture, so the coordinates ought to be exactly 0 and 1, and the
  // checks below allow no tolerance past either.
  c.src = {0, 0, 256, 256};
  c.texture = 1;
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  AppendCommandGeometry(c, {256, 256}, v, idx);
  for (const SDL_Vertex& p : v) {
    EXPECT_GE(p.tex_coord.x, 0);
    EXPECT_LE(p.tex_coord.x, 1);
    EXPECT_GE(p.tex_coord.y, 0);
    EXPECT_LE(p.tex_coord.y, 1);
  }
}

TEST(DrawGeometry, PieSlicesCoverWhatTheSoftwareRendererFills) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> unit(0, 1);
  TextureStore none;
  SoftwareRenderer software(none);
  for (int trial = 0; trial < 60; ++trial) {
    DrawCommand c;
    // At most 12 + 48 = 60 across and 13 + 48 = 61 down, so each slice lies wholly within the 64 x
    // 64 picture.
    c.dst = {2 + 10 * unit(random), 3 + 10 * unit(random), 8 + 40 * unit(random), 8 + 40 * unit(random)};
    c.color = {255, 255, 255, 255};
    // Starts run from -0.5 to 1.5, so below zero and past a whole turn too. Amounts take both
    // signs and stop just short of a full turn.
    c.fillStart = unit(random) * 2 - 0.5f;
    c.fillAmount = (unit(random) * 2 - 1) * 0.999f;
    // The first two trials are set by hand after the random draws, so the later trials get the
    // same numbers with or without them.
    if (trial == 0) c.fillAmount = 0.25f, c.fillStart = 0;
    if (trial == 1) c.fillAmount = -0.5f, c.fillStart = 0.125f;
    DrawList list;
    list.Reset({64, 64}, {0, 0, 0, 255});
    list.commands.push_back(c);
    Bitmap drawn;
    software.Execute(list, drawn);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    AppendCommandGeometry(c, {}, v, idx);
    Coverage ours = Rasterise(v, idx, 64, 64);
    int mismatches = Mismatches(ours, drawn);
    EXPECT_EQ(mismatches, 0) << "start " << c.fillStart << " amount " << c.fillAmount;
  }
}

// Under a mask, square or rounded, the triangles cover what the software
// renderer fills, and each keeps sampling the texture where it did.
TEST(DrawGeometry, ClippedCommandsCoverWhatTheSoftwareRendererFills) {
  std::mt19937 random(9);
  std::uniform_real_distribution<float> unit(0, 1);
  TextureStore none;
  SoftwareRenderer software(none);
  for (int trial = 0; trial < 80; ++trial) {
    DrawCommand c;
    c.dst = {2 + 20 * unit(random), 3 + 20 * unit(random), 8 + 40 * unit(random), 8 + 40 * unit(random)};
    c.color = {255, 255, 255, 255};
    // Odd trials clip a pie slice; even ones leave the fill at its defaults.
    if (trial % 2) {
      c.fillStart = unit(random);
      c.fillAmount = (unit(random) * 2 - 1) * 0.999f;
    }
    // The software renderer finds the clip by this index into list.clips, while
    // AppendCommandGeometry is handed the same entry by pointer. Both must mean the one pushed
    // below.
    c.clip = 0;
    DrawList list;
    list.Reset({64, 64}, {0, 0, 0, 255});
    // Radii past half a side too: the corners' arcs then meet.
    list.clips.push_back({{4 + 30 * unit(random), 4 + 30 * unit(random), 6 + 30 * unit(random), 6 + 30 * unit(random)},
                          trial % 3 ? 12 * unit(random) : 0});
    list.commands.push_back(c);
    Bitmap drawn;
    software.Execute(list, drawn);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    AppendCommandGeometry(c, {}, v, idx, &list.clips[0]);
    Coverage ours = Rasterise(v, idx, 64, 64);
    int mismatches = Mismatches(ours, drawn);
    EXPECT_EQ(mismatches, 0) << "trial " << trial;
  }
  // A textured quad cut in half keeps its texels where they were.
  DrawCommand c;
  c.dst = {0, 0, 40, 20};
  c.src = {0, 0, 64, 32};
  c.texture = 1;
  // The clip spans y from -5 to 25 or beyond the quad's 20, so only the left half is cut away. At
  // the cut, x = 20, the texture coordinate must be 20 / 40 = 0.5 and not start again from 0.
  ClipRect half{{20, -5, 40, 30}, 0};
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  AppendCommandGeometry(c, {64, 32}, v, idx, &half);
  // Without this the loop below would pass on an empty result.
  ASSERT_FALSE(v.empty());
  for (const SDL_Vertex& p : v) {
    EXPECT_GE(p.position.x, 20 - 1e-4f);
    EXPECT_NEAR(p.tex_coord.x, p.position.x / 40, 1e-5f);
    EXPECT_NEAR(p.tex_coord.y, p.position.y / 20, 1e-5f);
  }
}

TEST(DrawGeometry, AQuarterStartingAtTwelveRunsThroughTheTopRightCorner) {
  DrawCommand c;
  c.dst = {0, 0, 20, 10};
  c.fillAmount = 0.25f;
  std::vector<SDL_FPoint> outline;
  PieSliceOutline(c, outline);
  // The corner needs a point of its own: a straight line from 12 to 3 o'clock would lose the
  // triangle between (10, 0), (20, 0) and (20, 5).
  ASSERT_EQ(outline.size(), 4u);
  EXPECT_NEAR(outline[0].x, 10, 1e-4);  // the centre
  EXPECT_NEAR(outline[1].x, 10, 1e-4);  // 12 o'clock
  EXPECT_NEAR(outline[1].y, 0, 1e-4);
  EXPECT_NEAR(outline[2].x, 20, 1e-4);  // the corner
  EXPECT_NEAR(outline[2].y, 0, 1e-4);
  EXPECT_NEAR(outline[3].x, 20, 1e-4);  // 3 o'clock
  EXPECT_NEAR(outline[3].y, 5, 1e-4);
  c.fillAmount = 0;
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  AppendCommandGeometry(c, {}, v, idx);
  EXPECT_TRUE(idx.empty()) << "an empty slice draws nothing";
}

}  // namespace
}  // namespace Engine
