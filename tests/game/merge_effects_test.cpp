// What a merge is seen and heard doing: the combo's sounds, the points pop-up,
// the tinted bursts of merged and cleared cells and the new-best banner.
#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/cell_merge_effect.h"
#include "game/gameplay/effect_controller.h"
#include "game/gameplay/score_effect.h"
#include "support/shipped_services.h"
#include "support/sound_log.h"
#include "support/turn_fixture.h"

namespace Testing {
namespace {

using Gameplay::Effect;
using Gameplay::Number;
using Sounds = std::vector<std::string>;

// Bases are constructed in the order listed, so the services are in place before Turn builds the
// board. The members follow, and effects is looked up in a scene that is already there.
class MergeEffects : public ShippedServices, public Turn {
 protected:
  MergeEffects() : effects(world.FindObjectOfType<Gameplay::EffectController>()) {}
  Number* NumberAt(Vector2Int slot) const { return dynamic_cast<Number*>(grid->GetCellAt(slot)); }
  std::vector<Effect*> Live(Effect::Type type) const {
    std::vector<Effect*> out;
    for (Effect* e : effects->LiveEffects())
      if (e->EffectType() == type) out.push_back(e);
    return out;
  }
  void FramesUntilMerged(size_t count) {
    for (int i = 0; i < 120 && merges.size() < count; ++i) world.Frame(kFrame);
    // A failed assertion in a helper leaves only the helper, and the test goes on after it. Two
    // merges starting in the same frame can step over the count and fail here too.
    ASSERT_EQ(merges.size(), count);
  }

  SoundLog sounds;
  Gameplay::EffectController* effects;
};

TEST_F(MergeEffects, AFourLandingBesideTwoFoursPlaysTheFirstComboAndShowsItsPoints) {
  Place({{0, 0, 4}, {2, 0, 4}});
  ShootInto(1, 4);
  EXPECT_EQ(sounds.Take(), (Sounds{"shoot0"})) << "the shot's own sound";
  FramesUntilMerged(1);
  EXPECT_EQ(sounds.Take(), (Sounds{"shoot1"}));
  EXPECT_EQ(controller->Score->Current(), 16) << "booked when the merge starts";

  Number* target = NumberAt({1, 0});
  std::vector<Effect*> popups = Live(Effect::Type::SCORE), bursts = Live(Effect::Type::BLOCK_DESTROY);
  ASSERT_EQ(popups.size(), 1u);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(static_cast<Gameplay::ScoreEffect*>(popups[0])->Text->Text, "+16");
  Engine::Vector3 popupAt = popups[0]->transform().Position(), targetAt = target->transform().Position();
  EXPECT_EQ(popupAt.x, targetAt.x) << "under its target";
  float labelTop = popupAt.y + 0.5f * static_cast<Gameplay::ScoreEffect*>(popups[0])->LabelSize().y;
  // The label's top edge has to lie in the half tile below the target: under its bottom edge, but
  // less than half a tile away from it.
  EXPECT_LT(labelTop, targetAt.y - 0.5f * target->Size().y) << "clear of the target's digits";
  EXPECT_GT(labelTop, targetAt.y - target->Size().y) << "and close to it";
  EXPECT_EQ(bursts[0]->transform().Position(), target->transform().Position());
  Engine::Color four = Number::GetColorByNumber(4);
  Engine::Color tint = static_cast<Gameplay::CellMergeEffect*>(bursts[0])->Renderer->Tint;
  // Alpha is set to 1 on both sides, so that only the colour is compared and a burst that is
  // fading still matches.
  EXPECT_EQ((Engine::Color{tint.r, tint.g, tint.b, 1}), (Engine::Color{four.r, four.g, four.b, 1}))
      << "the colour of the value before the merge";
  // If 4 and 16 had the same colour, the check above could not tell the old value from the new
  // one.
  EXPECT_NE(Number::GetColorByNumber(16), four);

  Settle();
  EXPECT_EQ(target->Value(), 16);
  EXPECT_TRUE(sounds.Take().empty());
}

TEST_F(MergeEffects, TheComboSoundsClimbAndWrapAfterTheTenthMerge) {
  // A column that doubles all the way up, then numbers that close up into the
  // result: twelve merges from one shot.
  std::vector<Slot> board;
  // Rows 0 to 8 hold 1024 down to 4, and the shot lands in row 9. Nine merges bring it to 2048 at
  // the top, (1, 0) makes it 4096, the 4096 closing up in column 1 makes 8192 and (2, 0) makes
  // 16384. Merge n plays sound n mod 11, so the eleventh is shoot0 again.
  for (int y = 0; y <= 8; ++y) board.push_back({0, y, 4 << (8 - y)});
  board.push_back({1, 0, 2048});
  board.push_back({1, 1, 4096});
  board.push_back({2, 0, 8192});
  Place(board);
  ShootInto(0, 4);
  Settle();
  EXPECT_EQ(sounds.Take(), (Sounds{"shoot0", "shoot1", "shoot2", "shoot3", "shoot4", "shoot5", "shoot6", "shoot7",
                                   "shoot8", "shoot9", "shoot10", "shoot0", "shoot1"}));

  // Every landing starts the count again, also one that merges nothing.
  ShootInto(4, 2);
  Settle();
  // The 2 left in column 4 is the neighbour that this shot joins, which gives the single merge.
  ShootInto(3, 2);
  Settle();
  EXPECT_EQ(sounds.Take(), (Sounds{"shoot0", "shoot0", "shoot1"}));
}

TEST_F(MergeEffects, CellsClearedForOneMoreChanceEachLeaveABurstOfTheirColour) {
  Place({{0, 0, 2}, {0, 1, 8}, {1, 0, 64}, {2, 0, 512}});
  std::vector<std::pair<Engine::Vector3, Engine::Color>> cleared;
  // Position and colour are copied first, since clearing takes the cells off the board.
  for (Gameplay::Cell* c : grid->Cells()) cleared.push_back({c->transform().Position(), c->Renderer->Tint});
  grid->DoOMC({});
  std::vector<Effect*> bursts = Live(Effect::Type::BLOCK_DESTROY);
  ASSERT_EQ(bursts.size(), cleared.size());
  for (const auto& [at, tint] : cleared) {
    auto same = [&](Effect* e) {
      Engine::Color t = static_cast<Gameplay::CellMergeEffect*>(e)->Renderer->Tint;
      return e->transform().Position() == at && t.r == tint.r && t.g == tint.g && t.b == tint.b;
    };
    // One match for each cell, with as many bursts as cells, rules out a doubled burst in one
    // place hiding a missing one in another.
    EXPECT_EQ(std::ranges::count_if(bursts, same), 1) << at.x << "," << at.y;
  }
  EXPECT_TRUE(Live(Effect::Type::SCORE).empty()) << "clearing scores nothing";
}

TEST_F(MergeEffects, BeatingTheBestShowsTheBannerOnceAtTheTopOfTheScreen) {
  profile->SetBestScore(20);
  controller->Score->DoReset();
  Place({{0, 0, 8}, {2, 0, 8}, {4, 0, 16}});
  ShootInto(1, 8);  // 32 points: past the best
  FramesUntilMerged(1);
  std::vector<Effect*> banners = Live(Effect::Type::NEW_HIGHSCORE);
  ASSERT_EQ(banners.size(), 1u);
  float top = world.MainCamera()->OrthographicSize;
  Engine::Vector3 at = banners[0]->transform().Position();
  EXPECT_EQ(at.x, 0) << "centred";
  EXPECT_LT(at.y, top - 0.5f) << "under the pause button, not behind it";
  EXPECT_GT(at.y, top - 2) << "at the top of the screen";
  Settle();

  // The 16 lands at (3, 0) and joins the one in column 4. Column 2 was emptied by the first merge,
  // so the new 32 does not touch the 32 in column 1, and the score ends at 32 + 32 = 64.
  ShootInto(3, 16);  // 32 more, past the new best
  Settle();
  EXPECT_EQ(profile->BestScore(), 64);
  EXPECT_EQ(Live(Effect::Type::NEW_HIGHSCORE).size(), 1u) << "the banner of the first, still up, and no other";
  for (int i = 0; i < 120; ++i) world.Frame(kFrame);
  EXPECT_TRUE(effects->LiveEffects().empty()) << "every effect removes itself";
}

}  // namespace
}  // namespace Testing
