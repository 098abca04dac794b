// A merge and a chain as drawn, frame by frame: the target over what flies
// into it, points pop-ups that hold their text and never cover one another,
// and a pulse that stays inside its slot.
#include <algorithm>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "game/gameplay/effect_controller.h"
#include "game/gameplay/effect_popup_spacing.h"
#include "game/gameplay/score_effect.h"
#include "support/themed_board.h"

namespace Testing {
namespace {

using Engine::Bitmap;
using Gameplay::Number;
using Gameplay::ScoreEffect;

class MergeFrames : public ThemedBoard {
 protected:
  MergeFrames() : effects(world.FindObjectOfType<Gameplay::EffectController>()) {
    StartRun();
    controller->StartBtn->gameObject()->SetActive(false);  // a run started by hand keeps it up
    grid->SetEnable(false);
    // Runs when a merge is announced, while the joined numbers can still be found at their slots.
    // Only the latest merge is kept.
    grid->OnNumberMerged.Add([this](const std::vector<Vector2Int>& group, Vector2Int into) {
      ++merges;
      flyers.clear();
      for (Vector2Int i : group) flyers.push_back(Engine::Ref<Number>(NumberAt(i)));
      target = NumberAt(into);
    });
  }
  Number* NumberAt(Vector2Int slot) const { return dynamic_cast<Number*>(grid->GetCellAt(slot)); }
  void FramesUntilMerges(int count) {
    for (int i = 0; i < 120 && merges < count; ++i) Frames(1);
    ASSERT_EQ(merges, count);
  }
  std::vector<ScoreEffect*> Popups() const {
    std::vector<ScoreEffect*> out;
    for (Gameplay::Effect* e : effects->LiveEffects())
      if (auto* p = dynamic_cast<ScoreEffect*>(e)) out.push_back(p);
    return out;
  }
  // Counts the pixels inside the box whose colour differs, leaving alpha out. Differences
  // elsewhere are added to *outside, which the caller has to set to zero first. Both bitmaps must
  // have the same size.
  static int Changed(const Bitmap& a, const Bitmap& b, Box box, int* outside = nullptr) {
    int changed = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        Engine::Rgba8 p = a.At(x, y), q = b.At(x, y);
        if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
        if (box.Contains(x, y)) {
          ++changed;
        } else if (outside) {
          ++*outside;
        }
      }
    return changed;
  }

  Gameplay::EffectController* effects;
  int merges = 0;
  // Held as Refs because a number is removed once it has flown into its target; the loops test
  // each one before touching it.
  std::vector<Engine::Ref<Number>> flyers;
  Number* target = nullptr;
};

TEST_F(MergeFrames, TheTargetIsDrawnOverTheNumbersFlyingIntoIt) {
  Place({{0, 0, 16}, {2, 0, 16}, {1, 0, 16}});
  grid->DoReset();
  // The shot lands at (1, 1), between the two 16s. The 4 above it has another value and fills the
  // slot, so the target stays in its row while they fly in.
  Place({{0, 1, 16}, {2, 1, 16}, {1, 0, 4}});
  ShootInto(1, 16);
  FramesUntilMerges(1);
  ASSERT_NE(target, nullptr);
  for (int frame = 1; frame <= 8; ++frame) {
    SCOPED_TRACE(frame);
    Frames(1);
    // Each frame is drawn twice, once with the flying numbers and once with their alpha at 0. If
    // the target covers them, the middle of its tile has the same pixels both times.
    Bitmap with = Render();
    for (const auto& f : flyers)
      if (f) {
        f->Renderer->Tint.a = 0;
        f->TextRenderer->Tint.a = 0;
      }
    Bitmap without = Render();
    for (const auto& f : flyers)
      if (f) {
        f->Renderer->Tint.a = 1;
        f->TextRenderer->Tint.a = 1;
      }
    Box tile = BoxAround(target->transform().Position(), target->Size() * 0.7f);
    EXPECT_EQ(Changed(with, without, tile), 0) << "a flying 16 shows over its target";
  }
}

TEST_F(MergeFrames, AChainsPopUpsHoldTheirTextAndNeverCoverOneAnother) {
  // A landing 8 makes 32 with two 8s, which takes two 32s above (128), slides
  // to the top and takes a 128 (256) and a 256 (512): four pop-ups in 0.7 s.
  Place({{2, 0, 32}, {2, 1, 32}, {1, 2, 8}, {3, 2, 8}, {1, 0, 128}, {3, 0, 256}});
  ShootInto(2, 8);
  int seen = 0;
  for (int frame = 0; frame < 90; ++frame) {
    SCOPED_TRACE(frame);
    Frames(1);
    std::vector<ScoreEffect*> popups = Popups();
    seen = std::max(seen, static_cast<int>(popups.size()));
    for (size_t i = 0; i < popups.size(); ++i)
      for (size_t j = i + 1; j < popups.size(); ++j)
        EXPECT_FALSE(Gameplay::LabelsOverlap(popups[i]->transform().Position(), popups[i]->LabelSize(),
                                             popups[j]->transform().Position(), popups[j]->LabelSize()));
    // Positions are compared in every frame but pictures only in every tenth, as each pop-up needs
    // a render of its own.
    if (frame % 10 != 0) continue;
    Bitmap all = Render();
    for (ScoreEffect* popup : popups) {
      // The whole tint is kept, because a pop-up may be partly faded and putting back an alpha of
      // 1 would change the later pictures.
      Engine::Color ink = popup->Text->Tint;
      popup->Text->Tint.a = 0;
      Bitmap without = Render();
      popup->Text->Tint = ink;
      int outside = 0;
      int inside = Changed(all, without, BoxAround(popup->transform().Position(), popup->LabelSize()), &outside);
      EXPECT_GT(inside, 40) << popup->Text->Text << " is drawn";
      EXPECT_EQ(outside, 0) << popup->Text->Text << " spills off its plate";
    }
  }
  EXPECT_EQ(merges, 4);
  EXPECT_EQ(seen, 4) << "the four pop-ups are up together";
}

TEST_F(MergeFrames, ThePulseGrowsTheTargetIntoItsGapAndNoFurther) {
  Place({{0, 0, 4}, {2, 0, 4}});
  ShootInto(1, 4);
  FramesUntilMerges(1);
  ASSERT_NE(target, nullptr);
  float peak = 1;
  for (int frame = 0; frame < 12; ++frame) {
    peak = std::max(peak, target->transform().LocalScale().x);
    Frames(1);
  }
  // Gap is a share of the board's width and is turned into units here. At a scale of slot / cell
  // the target reaches half a gap out on each side. A cell of 0.9315 with a gap of 0.10125, for
  // example, allows a scale of about 1.109.
  float slot = grid->CellSize().x + grid->Gap.x * grid->SizeInUnits().x;
  EXPECT_GT(peak, 1.03f) << "it pulses";
  EXPECT_LE(peak * grid->CellSize().x, slot + 1e-4f) << "over its neighbours";
  // Compared exactly, so the pulse has to end on 1 itself and not merely close to it.
  EXPECT_EQ(target->transform().LocalScale().x, 1) << "and settles back";
}

}  // namespace
}  // namespace Testing
