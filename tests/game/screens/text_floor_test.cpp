// No text the game draws is too small to read: every glyph of every screen
// and popup, as the frame's draw list holds it, is at least the screen's
// least readable size (14 px at 540 x 960, scaled with the screen), and no
// label's text, drawn at its size, runs wider than its element.
#include <gtest/gtest.h>

#include <limits>

#include "engine/backend/draw_list.h"
#include "engine/core/game_object.h"
#include "engine/render/graphics.h"
#include "engine/render/text_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "tests/game/screens/support/screen_walk.h"

namespace RunTests {
namespace {

class TextFloor : public ScreenWalk {
 protected:
  // Every glyph of the last frame at the floor or above, and every label
  // inside its element; `where` names what is on screen.
  void ExpectReadable(const std::string& where) {
    SCOPED_TRACE(where);
    Frames(1);
    Engine::Graphics& graphics = app->Drawing().Graphics();
    const Engine::TextSystem& text = graphics.Text();
    const float least = Engine::TextSystem::LeastSizeFor(screenSize);
    ASSERT_GT(least, 0);
    float smallest = std::numeric_limits<float>::max();
    int glyphs = 0;
    for (const Engine::DrawCommand& quad : graphics.LastFrame().commands)
      if (const float size = text.GlyphSizeOf(quad); size > 0) {
        ++glyphs;
        smallest = std::min(smallest, size);
      }
    EXPECT_GT(glyphs, 5) << "the screen's text is drawn";
    EXPECT_GE(smallest, least * 0.995f) << "text under the readable size";

    for (const Engine::Label* label : World().FindObjectsOfType<Engine::Label>()) {
      if (!label->IsLive() || label->Text.empty() || label->Tint.a == 0) continue;
      const Engine::ScreenRect box = label->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect();
      Engine::TextStyle style;
      style.size = label->FontSize * label->gameObject()->GetComponent<Engine::UIRect>()->CanvasScale();
      const float drawn = text.SizeInBox(label->Text, style, {box.w, box.h});
      EXPECT_LE(text.Measure(label->Text, drawn).width, box.w + 1)
          << "\"" << label->Text << "\" runs out of " << label->gameObject()->Name();
    }
  }
};

TEST_F(TextFloor, EveryScreenAndPopupIsReadableAtPhoneSizes) {
  for (const Engine::Vector2Int size : {Engine::Vector2Int{540, 960}, {390, 844}, {1080, 2340}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    screenSize = size;
    WalkEveryScreen([this](const std::string& where) { ExpectReadable(where); });
    if (HasFatalFailure()) return;
    Profile().ClearSavedGame();
  }
}

TEST(LeastTextSize, FollowsTheScreenAsTheInterfaceDoes) {
  const struct {
    Engine::Vector2Int screen;
    float least;
  } cases[] = {{{540, 960}, 14}, {{1080, 1920}, 28}, {{270, 480}, 7}, {{1080, 2340}, 30.91f}, {{0, 960}, 0}};
  for (const auto& c : cases) EXPECT_NEAR(Engine::TextSystem::LeastSizeFor(c.screen), c.least, 0.01f);
}

}  // namespace
}  // namespace RunTests
