/*
 * Draws the menu icons and the pause sign as white shapes that take their tint later.
 * MakeInterfaceIcon wraps the new bitmap in a Canvas, whose helpers turn 100-unit coordinates into
 * pixels, and each shape is a signed-distance function that FillShape turns into pixel coverage.
 * Distances are combined with min to join shapes and with max against a negated distance to cut
 * one out. Painting only adds white, so a hole has to be part of the distance before the fill; a
 * later fill cannot erase.
 */
#include "content/sprites/interface_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "content/sprites/shape_distance.h"
#include "content/sprites/sprite_paint.h"

namespace Content {
namespace {

// The icons are drawn on a 100-unit square scaled to the bitmap.
struct Canvas {
  Engine::Bitmap& bitmap;
  // Pixels per design unit, taken from the shorter side: a 128 by 128 icon has 1.28, so x = 50
  // lands on pixel 64.
  float unit;
  Point At(float x, float y) const { return {x * unit, y * unit}; }
  Box Square(float left, float top, float w, float h) const { return {left * unit, top * unit, w * unit, h * unit}; }
  template <typename Distance>
  void Fill(Distance distance) {
    FillShape(bitmap, Box::Of(bitmap), distance, Paint{});
  }
};

// A ring between two angles (degrees, 0 to the right, clockwise on screen).
float ArcDistance(Point p, Point centre, float radius, float thickness, float fromDegrees, float toDegrees) {
  Point d = p - centre;
  float ring = std::fabs(Length(d) - radius) - thickness / 2;
  float angle = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
  if (angle >= fromDegrees && angle <= toDegrees) return ring;
  // Outside the sweep: the distance to the nearer rounded end.
  auto end = [&](float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180;
    return Length(p - (centre + Point{std::cos(r), std::sin(r)} * radius)) - thickness / 2;
  };
  return std::min(end(fromDegrees), end(toDegrees));
}

// Projects p onto the line and clamps t to 0..1, so points past an end measure to that end and the
// stroke gets round caps. The two ends must differ, because the projection divides by the squared
// length of ab.
float SegmentDistance(Point p, Point a, Point b, float thickness) {
  Point ab = b - a, ap = p - a;
  float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  return Length(p - (a + ab * t)) - thickness / 2;
}

void Speaker(Canvas& c) {
  std::array<Point, 6> body{c.At(14, 38), c.At(32, 38), c.At(52, 18), c.At(52, 82), c.At(32, 62), c.At(14, 62)};
  c.Fill([&](Point p) { return PolygonDistance(p, body); });
}

void Phone(Canvas& c) {
  Box outer = c.Square(32, 12, 36, 76), inner = c.Square(38, 20, 24, 56);
  c.Fill([&](Point p) {
    // Inside the outer box and outside the inner one. At the middle the outer distance is about
    // -18 units and the negated inner one 12, so max gives 12 and the screen stays clear.
    return std::max(RoundedBoxDistance(p, outer, 7 * c.unit), -RoundedBoxDistance(p, inner, 2 * c.unit));
  });
}

void Cross(Canvas& c, Point centre, float half, float thickness) {
  c.Fill([&](Point p) {
    return std::min(SegmentDistance(p, centre + Point{-half, -half}, centre + Point{half, half}, thickness),
                    SegmentDistance(p, centre + Point{-half, half}, centre + Point{half, -half}, thickness));
  });
}

void Gear(Canvas& c) {
  const Point centre = c.At(50, 50);
  const float body = 29 * c.unit, outer = 40 * c.unit, hole = 12 * c.unit, halfTooth = 7 * c.unit;
  std::array<std::array<Point, 4>, 8> teeth;
  for (int k = 0; k < 8; ++k) {
    float a = static_cast<float>(k) * std::numbers::pi_v<float> / 4;
    Point along{std::cos(a), std::sin(a)}, across{-along.y, along.x};
    // The root corners start one unit inside the disc: at 28 along and 7 across they are 28.9
    // units from the centre, within the radius of 29. Starting at 29 would put them 29.8 out and
    // leave slivers between tooth and disc.
    teeth[static_cast<size_t>(k)] = {
        centre + along * (body - c.unit) + across * halfTooth, centre + along * outer + across * halfTooth,
        centre + along * outer - across * halfTooth, centre + along * (body - c.unit) - across * halfTooth};
  }
  c.Fill([&](Point p) {
    float d = CircleDistance(p, centre, body);
    for (const auto& tooth : teeth) d = std::min(d, PolygonDistance(p, tooth));
    // Cuts the hub hole: at the centre d is negative but hole - 0 is 12 units, so the pixel is
    // left clear.
    return std::max(d, hole - Length(p - centre));
  });
}

}  // namespace

// These strings are the keys the sprite catalogue registers the icons under, so changing one
// breaks lookups by the old name. A value outside the enumerators gives an empty string.
std::string InterfaceIconName(InterfaceIcon icon) {
  switch (icon) {
    case InterfaceIcon::SoundOn:
      return "icon/sound_on";
    case InterfaceIcon::SoundOff:
      return "icon/sound_off";
    case InterfaceIcon::VibrateOn:
      return "icon/vibrate_on";
    case InterfaceIcon::VibrateOff:
      return "icon/vibrate_off";
    case InterfaceIcon::Settings:
      return "icon/settings";
    case InterfaceIcon::Leaderboard:
      return "icon/leaderboard";
    case InterfaceIcon::Themes:
      return "icon/themes";
    case InterfaceIcon::Close:
      return "icon/close";
    case InterfaceIcon::Video:
      return "icon/video";
  }
  return {};
}

Engine::Bitmap MakeInterfaceIcon(InterfaceIcon icon, int width, int height) {
  Engine::Bitmap bitmap(width, height);
  Canvas c{bitmap, static_cast<float>(std::min(width, height)) / 100};
  const float line = 7 * c.unit;
  switch (icon) {
    case InterfaceIcon::SoundOn:
      Speaker(c);
      // Both arcs centre on the speaker's right edge at x = 52. With a 7-unit stroke they cover
      // radii 14.5 to 21.5 and 28.5 to 35.5, which leaves a 7-unit gap between them.
      c.Fill([&](Point p) { return ArcDistance(p, c.At(52, 50), 18 * c.unit, line, -45, 45); });
      c.Fill([&](Point p) { return ArcDistance(p, c.At(52, 50), 32 * c.unit, line, -50, 50); });
      break;
    case InterfaceIcon::SoundOff:
      Speaker(c);
      Cross(c, c.At(76, 50), 11 * c.unit, line);
      break;
    case InterfaceIcon::VibrateOn:
      Phone(c);
      for (float x : {18.0f, 82.0f})
        c.Fill([&](Point p) { return SegmentDistance(p, c.At(x, 34), c.At(x, 66), line * 0.8f); });
      break;
    case InterfaceIcon::VibrateOff:
      Phone(c);
      c.Fill([&](Point p) { return SegmentDistance(p, c.At(18, 14), c.At(82, 86), line); });
      break;
    case InterfaceIcon::Settings:
      Gear(c);
      break;
    case InterfaceIcon::Leaderboard: {
      // Left and top of each bar. The height is 86 minus the top, so the bars share a baseline at
      // 86: tops of 50, 22 and 38 give heights of 36, 64 and 48.
      const std::array<std::array<float, 2>, 3> bars{{{14, 50}, {39, 22}, {64, 38}}};
      for (const auto& bar : bars) {
        Box box = c.Square(bar[0], bar[1], 22, 86 - bar[1]);
        c.Fill([&](Point p) { return RoundedBoxDistance(p, box, 3 * c.unit); });
      }
      break;
    }
    case InterfaceIcon::Themes:
      for (float x : {14.0f, 54.0f})
        for (float y : {14.0f, 54.0f}) {
          Box box = c.Square(x, y, 32, 32);
          c.Fill([&](Point p) { return RoundedBoxDistance(p, box, 8 * c.unit); });
        }
      break;
    case InterfaceIcon::Close:
      Cross(c, c.At(50, 50), 28 * c.unit, 12 * c.unit);
      break;
    case InterfaceIcon::Video: {
      // A screen with the play sign cut out of it.
      Box screen = c.Square(10, 20, 80, 60);
      std::array<Point, 3> play{c.At(40, 34), c.At(64, 50), c.At(40, 66)};
      c.Fill([&](Point p) { return std::max(RoundedBoxDistance(p, screen, 10 * c.unit), -PolygonDistance(p, play)); });
      break;
    }
  }
  return bitmap;
}

Engine::Bitmap MakePauseIcon(int width, int height) {
  Engine::Bitmap bitmap(width, height);
  Box box = Box::Of(bitmap);
  const float barWidth = 0.24f * box.width, barHeight = 0.7f * box.height;
  const float top = (box.height - barHeight) / 2, radius = 0.4f * barWidth;
  // Mirrored margins of 18% and bars of 24% leave a 16% gap. At 128 pixels the bars start at about
  // 23 and 74 and are about 31 wide.
  for (float left : {0.18f * box.width, box.width - 0.18f * box.width - barWidth}) {
    Box bar{left, top, barWidth, barHeight};
    FillShape(
        bitmap, bar, [&](Point p) { return RoundedBoxDistance(p, bar, radius); }, Paint{});
  }
  return bitmap;
}

}  // namespace Content
