// Random play through the pointer, frame by frame, from random boards: every
// settled board is checked against what the merges announced on the way, and
// every merge against what it was heard and seen doing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/dead_zone.h"
#include "game/gameplay/effect_controller.h"
#include "game/gameplay/effect_popup_spacing.h"
#include "game/gameplay/score_effect.h"
#include "support/board_fixture.h"
#include "support/sound_log.h"

namespace Testing {
namespace {

using State = Gameplay::GameState::State;
using Gameplay::Number;

constexpr int kTop = 1 << 30;  // the largest power of two that 32 bits hold

// Frames at 60 a second for each animation of a turn, one frame of slack each.
constexpr int kFlightFrames = 13;    // the shot, 0.2 s
constexpr int kMergeFrames = 9 + 2;  // the fly-ins, 0.15 s, and the frame before the doubling
constexpr int kSlideFrames = 9 + 1;  // a slide, 0.15 s
constexpr int kSettledFrames = 30;   // watched after a turn ends: nothing may happen

bool OnTheLadder(int v) { return v >= 2 && v <= kTop && (v & (v - 1)) == 0; }

// What the merges of one turn announced, in the terms of the board's sums.
struct TurnLedger {
  int64_t valueChange = 0;  // each merge turns (k + 1) numbers of v into one of v * 2^k
  int joined = 0;
  int64_t points = 0;
  int merges = 0;
  std::vector<Engine::Ref<Number>> claimed;  // joined numbers not yet gone
  std::vector<Engine::Ref<Number>> growing;  // targets not yet grown
};

class RandomPlay : public BoardFixture, public ::testing::WithParamInterface<unsigned> {
 protected:
  RandomPlay() : rng(GetParam()), effects(world.FindObjectOfType<Gameplay::EffectController>()) {
    Utils::XRandom::Seed(GetParam());
    // Start the run the way a player does: through the start button.
    Engine::Vector2 start =
        controller->StartBtn->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect().Center();
    Tap(start);
    EXPECT_EQ(controller->State().Current(), State::PLAYING);
    // This play is about turns: numbers reaching the dead line must not end the run.
    controller->DeadZone->GameController = nullptr;
    rest = grid->transform().Position();
    grid->OnNumberMerged.Add([this](const std::vector<Vector2Int>& group, Vector2Int target) { Book(group, target); });
    grid->OnNextNumber.Add([this](Number* n) {
      ++grown;
      std::erase_if(ledger.growing, [n](const Engine::Ref<Number>& r) { return !r || r.Get() == n; });
    });
  }

  void Tap(Engine::Vector2 screen) {
    world.GetInput().QueuePress(screen);
    world.Frame(kFrame);
    world.GetInput().QueueRelease(screen);
    world.Frame(kFrame);
  }

  Engine::Vector2 ScreenPointOf(int column) const {
    Engine::Vector3 p = ColumnPoint(column);
    p.y = grid->Mask->transform().Position().y;
    Engine::Vector3 s = world.MainCamera()->WorldToScreenPoint(p);
    return {s.x, s.y};
  }

  void Book(const std::vector<Vector2Int>& group, Vector2Int targetIndex) {
    auto* target = dynamic_cast<Number*>(grid->GetCellAt(targetIndex));
    ASSERT_NE(target, nullptr);
    int64_t v = target->Value();
    int k = static_cast<int>(group.size());
    std::erase_if(ledger.claimed, [](const Engine::Ref<Number>& r) { return !r; });
    for (const auto& c : ledger.claimed)
      ASSERT_NE(c.Get(), target) << "a number flying into one merge is the target of another";
    for (Vector2Int index : group) {
      auto* n = dynamic_cast<Number*>(grid->GetCellAt(index));
      ASSERT_NE(n, nullptr);
      EXPECT_EQ(n->Value(), v);
      for (const auto& c : ledger.claimed) ASSERT_NE(c.Get(), n) << "a number joined two merges";
      ledger.claimed.push_back(Engine::Ref<Number>(n));
    }
    ASSERT_LT(k, 31);
    if (!ledger.growing.empty()) ++overlaps;
    ledger.growing.push_back(Engine::Ref<Number>(target));
    CheckMergeIsSeenAndHeard(*target, v << k);
    ledger.valueChange += (v << k) - (k + 1) * v;
    ledger.joined += k;
    ledger.points += v << k;
    ++ledger.merges;
  }

  // The merge just announced, one of a shot's chain that may overlap others:
  // the n-th of the shot plays the combo sound n (after ten, from 0 again),
  // and leaves its pop-up and its burst on the target.
  void CheckMergeIsSeenAndHeard(const Number& target, int64_t gained) {
    ASSERT_FALSE(sounds.played.empty());
    EXPECT_EQ(sounds.played.back(), Gameplay::ComboSoundId((ledger.merges + 1) % 11));
    std::vector<Gameplay::Effect*> live = effects->LiveEffects();
    ASSERT_GE(live.size(), 2u);
    Gameplay::Effect* popup = live[live.size() - 2];
    Gameplay::Effect* burst = live.back();
    ASSERT_EQ(popup->EffectType(), Gameplay::Effect::Type::SCORE);
    EXPECT_EQ(static_cast<Gameplay::ScoreEffect*>(popup)->Text->Text, "+" + std::to_string(gained));
    EXPECT_TRUE(StartsUnder(*static_cast<Gameplay::ScoreEffect*>(popup), target)) << "the pop-up covers its target";
    ASSERT_EQ(burst->EffectType(), Gameplay::Effect::Type::BLOCK_DESTROY);
    EXPECT_TRUE(WithinAShake(burst->transform().Position(), target.transform().Position()));
  }
  // Effects are placed on the target as it stands, which may be while the
  // board shakes (by 0.15 at most) from an earlier merge.
  static bool WithinAShake(Engine::Vector3 a, Engine::Vector3 b) {
    return std::fabs(a.x - b.x) <= 0.15f && std::fabs(a.y - b.y) <= 0.15f && std::fabs(a.z - b.z) <= 0.15f;
  }
  // A pop-up starts under its target's tile (as it stands, maybe shaken), off its digits.
  static bool StartsUnder(const Gameplay::ScoreEffect& popup, const Number& target) {
    Engine::Vector3 p = popup.transform().Position(), t = target.transform().Position();
    float top = p.y + 0.5f * popup.LabelSize().y, bottom = t.y - 0.5f * target.Size().y;
    return top <= bottom + 0.3f;
  }
  // No effect outstays its time, and every frame reads: the pop-ups alive
  // never cover one another, what flies into a target is drawn under every
  // number at rest, and a pulsing target stays inside its slot and the gap.
  void CheckEffects() {
    std::vector<const Gameplay::ScoreEffect*> popups;
    for (Gameplay::Effect* e : effects->LiveEffects()) {
      EXPECT_GT(e->TimeLeft(), 0) << ToString(e->EffectType());
      EXPECT_LE(e->TimeLeft(), e->Duration);
      if (auto* popup = dynamic_cast<const Gameplay::ScoreEffect*>(e)) popups.push_back(popup);
    }
    for (size_t i = 0; i < popups.size(); ++i)
      for (size_t j = i + 1; j < popups.size(); ++j)
        EXPECT_FALSE(Gameplay::LabelsOverlap(popups[i]->transform().Position(), popups[i]->LabelSize(),
                                             popups[j]->transform().Position(), popups[j]->LabelSize()))
            << popups[i]->Text->Text << " and " << popups[j]->Text->Text << " overlap";
    std::erase_if(ledger.claimed, [](const Engine::Ref<Number>& r) { return !r; });
    const float gapShare = grid->Gap.x * grid->SizeInUnits().x / grid->CellSize().x;
    for (Gameplay::Cell* c : grid->Cells()) {
      auto* n = dynamic_cast<Number*>(c);
      if (!n) continue;
      bool flying = std::ranges::any_of(ledger.claimed, [n](const Engine::Ref<Number>& r) { return r.Get() == n; });
      int digits = n->TextRenderer->SortingOrder, tile = n->Renderer->SortingOrder;
      if (flying) {
        EXPECT_LT(digits, Gameplay::kRestingNumberOrder.tile) << "a flying number is drawn over the numbers at rest";
      } else {
        EXPECT_EQ(tile, Gameplay::kRestingNumberOrder.tile);
        EXPECT_EQ(digits, Gameplay::kRestingNumberOrder.digits);
      }
      EXPECT_LE(n->transform().LocalScale().x, 1 + gapShare + 1e-4f) << "a pulse covers the neighbours";
    }
  }

  // A board of small numbers in which no two equal numbers touch; with
  // holes, the first close-up slides many numbers at once next to others.
  void PlaceRandomBoard(bool holes) {
    std::vector<Slot> slots;
    std::vector<int> value(static_cast<size_t>(grid->Size().x * grid->Size().y), 0);
    const int small[] = {2, 4, 8, 16};
    for (int x = 0; x < grid->Size().x; ++x) {
      int depth = std::uniform_int_distribution<int>(0, grid->Size().y / 2 + 1)(rng);
      for (int y = 0; y < depth; ++y) {
        if (holes && std::uniform_int_distribution<int>(0, 3)(rng) == 0) continue;
        int v;
        do v = small[std::uniform_int_distribution<int>(0, 3)(rng)];
        while ((y > 0 && value[static_cast<size_t>((y - 1) * grid->Size().x + x)] == v) ||
               (x > 0 && value[static_cast<size_t>(y * grid->Size().x + x - 1)] == v));
        value[static_cast<size_t>(y * grid->Size().x + x)] = v;
        slots.push_back({x, y, v});
      }
    }
    grid->DoReset();
    Place(slots);
  }

  static int64_t Sum(const std::vector<Slot>& board) {
    int64_t s = 0;
    for (const Slot& c : board) s += c.value;
    return s;
  }

  void CheckSettledBoard(const std::vector<Slot>& board) {
    std::vector<int> at(static_cast<size_t>(grid->Size().x * grid->Size().y), 0);
    for (const Slot& c : board) {
      EXPECT_TRUE(OnTheLadder(c.value)) << c;
      at[static_cast<size_t>(c.y * grid->Size().x + c.x)] = c.value;
    }
    auto value = [&](int x, int y) { return at[static_cast<size_t>(y * grid->Size().x + x)]; };
    for (int x = 0; x < grid->Size().x; ++x)
      for (int y = 1; y < grid->Size().y; ++y) {
        if (value(x, y) == 0) continue;
        EXPECT_NE(value(x, y - 1), 0) << "a hole above (" << x << "," << y << ")";
        // Equal numbers that touch would have merged, unless their merge would not fit.
        if (value(x, y) < kTop) {
          EXPECT_NE(value(x, y), value(x, y - 1)) << x << "," << y;
        }
      }
    for (int y = 0; y < grid->Size().y; ++y)
      for (int x = 1; x < grid->Size().x; ++x) {
        if (value(x, y) != 0 && value(x, y) < kTop) {
          EXPECT_NE(value(x, y), value(x - 1, y)) << x << "," << y;
        }
      }
    for (Gameplay::Cell* c : grid->Cells()) {
      EXPECT_EQ(c->CellState(), Gameplay::Cell::State::NORMAL) << c->Index().x << "," << c->Index().y;
      EXPECT_FALSE(grid->IsClaimed(c));
    }
    EXPECT_EQ(grid->transform().Position(), rest) << "the board has left its rest position";
  }

  // One shot from press to the end of its turn, and the frames after.
  void PlayShot(int column, int value) {
    std::vector<Slot> before = Board();
    int scoreBefore = controller->Score->Current();
    ledger = {};
    grown = 0;
    controller->SetCurrentNumber(value);
    sounds.Take();
    Engine::Vector2 at = ScreenPointOf(column);
    world.GetInput().QueuePress(at);
    world.Frame(kFrame);
    world.GetInput().QueueRelease(at);
    world.Frame(kFrame);  // the release is read: the shot leaves
    ASSERT_EQ(controller->State().Current(), State::BLOCKED) << "the shot into column " << column << " was refused";

    int frames = 0;
    for (; controller->State().Current() == State::BLOCKED; ++frames) {
      int allowed = kFlightFrames + ledger.merges * (kMergeFrames + kSlideFrames) + (ledger.merges + 1) * kSlideFrames;
      ASSERT_LE(frames, allowed) << "the turn outlasted its animations: " << ledger.merges << " merges";
      world.Frame(kFrame);
      CheckEffects();
    }
    ASSERT_EQ(controller->State().Current(), State::PLAYING);
    EXPECT_EQ(grown, ledger.merges) << "every merge grows its target once";
    std::vector<std::string> heard = sounds.Take();
    ASSERT_EQ(heard.size(), static_cast<size_t>(ledger.merges) + 1);
    EXPECT_EQ(heard.front(), "shoot0") << "the shot's own sound comes first";

    std::vector<Slot> after = Board();
    EXPECT_EQ(static_cast<int>(after.size()), static_cast<int>(before.size()) + 1 - ledger.joined);
    EXPECT_EQ(Sum(after), Sum(before) + value + ledger.valueChange) << "numbers were lost or made up";
    EXPECT_EQ(controller->Score->Current() - scoreBefore, ledger.points);

    // Reported over means over: nothing of this turn happens any more.
    int merges = ledger.merges;
    for (int i = 0; i < kSettledFrames; ++i) {
      world.Frame(kFrame);
      CheckEffects();
    }
    EXPECT_EQ(ledger.merges, merges) << "a merge after the turn was reported over";
    EXPECT_EQ(Board(), after) << "the board changed after the turn was reported over";
    CheckSettledBoard(after);
    ++shots;
    totalMerges += ledger.merges;
  }

  std::mt19937 rng;
  SoundLog sounds;
  Gameplay::EffectController* effects;
  Engine::Vector3 rest;
  TurnLedger ledger;
  int grown = 0;
  int shots = 0;
  int totalMerges = 0;
  int overlaps = 0;  // merges announced while another was in progress
};

TEST_P(RandomPlay, SettledBoardsKeepEveryNumberAndRestInPlace) {
  const int kShots = 80;
  std::uniform_int_distribution<int> roundLength(3, 12);
  while (shots < kShots && !HasFatalFailure()) {
    PlaceRandomBoard(std::uniform_int_distribution<int>(0, 1)(rng) == 1);
    for (int n = roundLength(rng); n > 0 && shots < kShots && !HasFatalFailure(); --n) {
      std::vector<int> open;
      for (int c = 0; c < grid->Size().x; ++c)
        if (grid->GetEmptyIndex(c).y >= 0) open.push_back(c);
      if (open.empty()) break;
      int column = open[std::uniform_int_distribution<size_t>(0, open.size() - 1)(rng)];
      const int values[] = {2, 2, 4, 4, 8, 16, 32};
      int value = values[std::uniform_int_distribution<int>(0, 6)(rng)];
      SCOPED_TRACE(::testing::Message() << "shot " << shots << ": " << value << " into column " << column);
      PlayShot(column, value);
    }
  }
  EXPECT_EQ(shots, kShots);
  EXPECT_GT(totalMerges, kShots / 3) << "the play should merge often";
  EXPECT_GT(overlaps, 0) << "the play should overlap merges";
  for (int i = 0; i < 120; ++i) world.Frame(kFrame);
  EXPECT_TRUE(effects->LiveEffects().empty()) << "every effect removes itself";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
}  // namespace Testing
