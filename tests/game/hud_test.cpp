// The top of the screen during a run, as drawn at a phone's and a tablet's
// shapes: the new-best banner is read whole (no interface element is drawn
// over it), and the ruby count sits beside the score, follows the profile
// and glows when a ruby is collected, which flies there from the board.
#include <algorithm>
#include <cmath>

#include "engine/render/bitmap.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_dispatcher.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/effect_controller.h"
#include "game/gameplay/ruby.h"
#include "game/gameplay/ruby_balance.h"
#include "support/themed_board.h"

namespace Testing {
namespace {

using Gameplay::Effect;

struct Shape {
  const char* name;
  Engine::Vector2Int screen;
};

class Hud : public ThemedBoard, public ::testing::WithParamInterface<Shape> {
 protected:
  Hud() : ThemedBoard(GetParam().screen) {
    StartRun();
    // Left active, the button would count as an interface element in the banner test.
    controller->StartBtn->gameObject()->SetActive(false);
    grid->SetEnable(false);
    effects = world.FindObjectOfType<Gameplay::EffectController>();
  }
  // A world sprite's place on the screen, in the interface's pixels (from the bottom left).
  Engine::ScreenRect OnScreen(const Engine::SpriteRenderer& sprite) const {
    // The scale includes that of the parents. Projecting two opposite corners gives the right box
    // only for a sprite that is not rotated.
    Engine::Vector3 c = sprite.transform().Position(), s = sprite.transform().LossyScale();
    float hw = 0.5f * sprite.Size.x * s.x, hh = 0.5f * sprite.Size.y * s.y;
    Engine::Vector3 a = world.MainCamera()->WorldToScreenPoint({c.x - hw, c.y - hh, 0});
    Engine::Vector3 b = world.MainCamera()->WorldToScreenPoint({c.x + hw, c.y + hh, 0});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  static bool Apart(const Engine::ScreenRect& a, const Engine::ScreenRect& b) {
    // Rectangles that only share an edge count as apart: one ending at x = 10 and one starting at
    // x = 10 do not overlap.
    return a.x >= b.x + b.w || b.x >= a.x + a.w || a.y >= b.y + b.h || b.y >= a.y + a.h;
  }
  Gameplay::RubyBalance* Balance() const { return world.FindObjectOfType<Gameplay::RubyBalance>(); }

  Gameplay::EffectController* effects = nullptr;
};

TEST_P(Hud, TheNewBestBannerIsDrawnUnderNoInterfaceElement) {
  // The best is set before the score is reset, so the run starts with 20 to beat. Three 8s make
  // 32, which passes it and brings the banner.
  profile->SetBestScore(20);
  controller->Score->DoReset();
  Place({{0, 0, 8}, {2, 0, 8}});
  ShootInto(1, 8);
  Engine::SpriteRenderer* ribbon = nullptr;
  // The banner shows only after the shot has landed and merged, so frames are run until it is
  // there; 60 frames without it fail the assertion below.
  for (int i = 0; i < 60 && !ribbon; ++i) {
    Frames(1);
    for (Effect* e : effects->LiveEffects())
      if (e->EffectType() == Effect::Type::NEW_HIGHSCORE)
        ribbon = e->gameObject()->GetComponent<Engine::SpriteRenderer>();
  }
  ASSERT_NE(ribbon, nullptr);
  Engine::ScreenRect banner = OnScreen(*ribbon);
  EXPECT_GE(banner.x, 0);
  EXPECT_LE(banner.x + banner.w, world.ScreenSize().x);
  EXPECT_LE(banner.y + banner.h, world.ScreenSize().y);
  int checked = 0;
  for (Engine::Graphic* g : world.Ui().DrawOrder()) {
    if (!g->gameObject()->ActiveInHierarchy() || !(g->Tint.a > 0)) continue;
    const auto* rect = g->gameObject()->GetComponent<Engine::UIRect>();
    Engine::ScreenRect r = rect->GetScreenRect();
    if (r.w >= world.ScreenSize().x && r.h >= world.ScreenSize().y) continue;  // a whole-screen layer
    // Counts the elements really compared, so that the test can't pass on an empty or wholly
    // skipped draw order.
    ++checked;
    EXPECT_TRUE(Apart(banner, r)) << g->gameObject()->Name() << " is drawn over the banner";
  }
  EXPECT_GT(checked, 5) << "the score, the best score, their captions, the pause button, the rubies";
}

TEST_P(Hud, TheRubyCountFollowsTheProfileAndGlowsWhenARubyIsCollected) {
  Frames(1);
  Engine::Label* count = Balance()->CountText.Get();
  EXPECT_EQ(count->Text, "0");
  const float rest = count->FontSize;
  const Engine::Color white = count->Tint;

  ASSERT_TRUE(controller->PlaceRuby(2));
  Gameplay::Ruby* ruby = controller->CurrentRuby();
  ASSERT_NE(ruby, nullptr);
  // Copied now, because the shot into the same column collects the gem and its object can't be
  // relied on afterwards.
  Engine::Vector3 gemAt = ruby->transform().Position();
  ShootInto(2, 4);
  Gameplay::RubyFlash* flash = nullptr;
  for (int i = 0; i < 30 && !flash; ++i) {
    Frames(1);
    flash = world.FindObjectOfType<Gameplay::RubyFlash>();
  }
  ASSERT_NE(flash, nullptr) << "collecting leaves a flash";
  auto distance = [](Engine::Vector3 a, Engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); };
  Engine::ScreenRect r = Balance()->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect();
  // The flash moves in world units and the count sits in screen pixels, so the centre of the
  // count's rectangle is converted before any distance is measured.
  Engine::Vector3 countAt = world.MainCamera()->ScreenToWorldPoint({r.x + 0.5f * r.w, r.y + 0.5f * r.h, 0});
  EXPECT_LT(distance(flash->transform().Position(), gemAt), 0.1f) << "it starts where the gem was";
  float start = distance(flash->transform().Position(), countAt);
  Frames(24);
  // The flash removes itself when its flight is over. Finding the same object again shows that the
  // pointer may still be used.
  ASSERT_EQ(world.FindObjectOfType<Gameplay::RubyFlash>(), flash);
  EXPECT_LT(distance(flash->transform().Position(), countAt), start / 2) << "and flies to the count";
  EXPECT_EQ(profile->Ruby(), 1);
  EXPECT_EQ(count->Text, "1");
  EXPECT_GT(count->FontSize, rest) << "the count swells";
  EXPECT_NE(count->Tint, white) << "and glows";
  Frames(16);
  // By now 40 frames have passed since the flash was found. The comparison is exact, so the glow
  // has to restore the size at rest and not just come near it.
  EXPECT_EQ(count->FontSize, rest) << "for a moment only";
  EXPECT_EQ(count->Tint, white);
  EXPECT_EQ(world.FindObjectOfType<Gameplay::RubyFlash>(), nullptr) << "the flash is gone";

  profile->UseRuby(1);
  Frames(1);
  EXPECT_EQ(count->Text, "0");
  EXPECT_EQ(count->FontSize, rest) << "spending does not glow";
}

// The shapes are 9:16, 6:13 and 3:4. Each name becomes the end of a test's name, so it must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, Hud,
                         ::testing::Values(Shape{"phone", {540, 960}}, Shape{"tall", {1080, 2340}},
                                           Shape{"tablet", {1536, 2048}}),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace Testing
