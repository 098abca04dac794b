// Every button a player can reach is hit where it is drawn: on every screen
// and popup, at phone sizes, a tap just inside its drawn edges reaches it and
// one just outside does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/bitmap.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_dispatcher.h"
#include "engine/ui/ui_rect.h"
#include "tests/game/screens/support/screen_walk.h"

namespace RunTests {
namespace {

// Drawn in pure magenta to be told from everything else; shading darkens it.
bool Magenta(Engine::Rgba8 p) { return std::min(p.r, p.b) > 60 && p.g * 2 < std::min(p.r, p.b); }

struct PixelBox {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // rows from the top, edges included
  bool Empty() const { return x1 < 0; }
};

class HitAreas : public ScreenWalk {
 protected:
  bool Reaches(Engine::Vector2 point, const Engine::GameObject& button) {
    const std::vector<Engine::Graphic*> hits = World().Ui().RaycastAll(point);
    for (const Engine::Graphic* hit : hits) {
      if (!hit->RaycastTarget) continue;
      for (const Engine::GameObject* o = hit->gameObject(); o; o = o->Parent())
        if (o == &button) return true;
      return false;  // the topmost target is something else
    }
    return false;
  }

  // Each button on top where it stands: drawn in magenta, its drawn box
  // found in the picture, taps tried just inside and just outside its edges.
  void ExpectHitWhereDrawn(const std::string& where) {
    SCOPED_TRACE(where);
    int checked = 0;
    for (Engine::Button* button : World().FindObjectsOfType<Engine::Button>()) {
      Engine::GameObject& o = *button->gameObject();
      auto* rect = o.GetComponent<Engine::UIRect>();
      auto* image = o.GetComponent<Engine::Image>();
      if (!button->Interactable || !rect || !image || !o.ActiveInHierarchy() || !World().Ui().IsInteractable(o))
        continue;
      const Engine::ScreenRect r = rect->GetScreenRect();
      if (!Reaches(r.Center(), o)) continue;  // under a popup
      SCOPED_TRACE(o.Name());
      const Engine::Color tint = image->Tint;
      image->Tint = {1, 0, 1, 1};
      Frames(1);
      const Engine::ScreenRect now = rect->GetScreenRect();
      const Engine::Bitmap& b = *app->ScreenPixels();
      PixelBox drawn;
      const int h = b.height;
      for (int y = std::max(0, h - static_cast<int>(now.y + now.h) - 20);
           y < std::min(h, h - static_cast<int>(now.y) + 20); ++y)
        for (int x = std::max(0, static_cast<int>(now.x) - 20);
             x < std::min(b.width, static_cast<int>(now.x + now.w) + 20); ++x)
          if (Magenta(b.At(x, y))) {
            drawn.x0 = std::min(drawn.x0, x), drawn.x1 = std::max(drawn.x1, x);
            drawn.y0 = std::min(drawn.y0, y), drawn.y1 = std::max(drawn.y1, y);
          }
      image->Tint = tint;
      ASSERT_FALSE(drawn.Empty()) << "not drawn";
      ++checked;
      const float midX = 0.5f * (drawn.x0 + drawn.x1), midY = h - 0.5f * (drawn.y0 + drawn.y1);
      constexpr float kIn = 3, kOut = 4;
      const struct {
        Engine::Vector2 inside, outside;
        const char* edge;
      } edges[] = {
          {{drawn.x0 + kIn, midY}, {drawn.x0 - kOut, midY}, "left"},
          {{drawn.x1 - kIn, midY}, {drawn.x1 + kOut, midY}, "right"},
          {{midX, h - (drawn.y0 + kIn)}, {midX, h - (drawn.y0 - kOut)}, "top"},
          {{midX, h - (drawn.y1 - kIn)}, {midX, h - (drawn.y1 + kOut)}, "bottom"},
      };
      for (const auto& e : edges) {
        EXPECT_TRUE(Reaches(e.inside, o)) << "drawn but not hit at its " << e.edge << " edge";
        EXPECT_FALSE(Reaches(e.outside, o)) << "hit beyond its drawn " << e.edge << " edge";
      }
    }
    EXPECT_GE(checked, 1);
  }
};

TEST_F(HitAreas, EveryButtonIsHitWhereItIsDrawn) {
  for (const Engine::Vector2Int size : {Engine::Vector2Int{540, 960}, {390, 844}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    screenSize = size;
    WalkEveryScreen([this](const std::string& where) { ExpectHitWhereDrawn(where); });
    if (HasFatalFailure()) return;
    Profile().ClearSavedGame();
  }
}

}  // namespace
}  // namespace RunTests
