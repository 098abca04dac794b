// The board's effects: how long they live on the game clock, how they come
// back through their pool, the burst's opacity and the points pop-up.
#include <gtest/gtest.h>

#include "content/effect_templates.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/cell_merge_effect.h"
#include "game/gameplay/effect_controller.h"
#include "game/gameplay/score_effect.h"
#include "game/pool/poolable.h"

namespace Gameplay {
namespace {

using Engine::GameObject;
using Type = Effect::Type;

// One frame at 60 a second, the step of every wait in these tests: 30 frames are half a second of
// game time.
constexpr double kFrame = 1.0 / 60.0;

class Effects : public ::testing::Test {
 protected:
  // The log is cleared first because a later check looks for an error in it, which an earlier test
  // could have left there. The controller stands off the origin so that an effect placed at the
  // controller can be told from one left at the world's origin.
  Effects() {
    Engine::Log::Clear();
    controller = world.CreateObject("Effects")->AddComponent<EffectController>();
    controller->transform().SetPosition({3, -2, 0});
    world.Frame(kFrame);
  }
  // A plain effect template of the given type and lifetime.
  Effect* Template(Type type, float duration, bool autoDestroy = true, bool pooled = true) {
    GameObject* t = world.CreateTemplate("Timed" + std::to_string(static_cast<int>(type)));
    // Without this component a finished effect is destroyed instead of being put away for reuse.
    if (pooled) t->AddComponent<ZPool::Poolable>();
    auto* e = t->AddComponent<Effect>();
    e->SetEffectType(type);
    e->Duration = duration;
    e->AutoDestroy = autoDestroy;
    return e;
  }
  // Keeps the given order, which matters because the first template of a type is the one used.
  void Use(std::vector<Effect*> templates) {
    std::vector<Engine::Ref<Effect>> refs(templates.begin(), templates.end());
    controller->SetEffectTemplates(refs);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Frames until the effect is put away, or -1 after three seconds.
  int FramesToRemoval(Effect* e) {
    // Reads the effect after each frame, so it suits only effects that outlive their removal, the
    // pooled ones; an unpooled one would be gone by then. The count starts at 1, the first frame
    // run here.
    for (int i = 1; i <= 180; ++i) {
      world.Frame(kFrame);
      if (!e->gameObject()->ActiveSelf()) return i;
    }
    return -1;
  }

  Engine::World world;
  EffectController* controller = nullptr;
};

TEST_F(Effects, AnEffectIsRemovedInTheFirstFrameItsDurationHasPassed) {
  struct Case {
    float duration;
    int frames;
  };
  // Frames are duration times 60: 0.35 s gives 21. A duration of zero still lasts until the next
  // frame, as removal happens in a frame and not on creation.
  for (Case c : {Case{0.5f, 30}, Case{1, 60}, Case{0.35f, 21}, Case{0, 1}}) {
    Use({Template(Type::SCORE, c.duration)});
    Effect* e = controller->CreateEffect(Type::SCORE);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->TimeLeft(), c.duration);
    EXPECT_EQ(FramesToRemoval(e), c.frames) << "duration " << c.duration;
    EXPECT_FLOAT_EQ(e->TimeLeft(), 0);
  }
}

// With AutoDestroy off the duration of 0.5 s is not counted down: TimeLeft is 0 from the start,
// and the effect outlasts all 180 frames and stays listed.
TEST_F(Effects, AnEffectThatDoesNotRemoveItselfStays) {
  Use({Template(Type::NEW_HIGHSCORE, 0.5f, false)});
  Effect* e = controller->CreateEffect(Type::NEW_HIGHSCORE);
  EXPECT_FLOAT_EQ(e->TimeLeft(), 0);
  EXPECT_EQ(FramesToRemoval(e), -1);
  EXPECT_EQ(controller->LiveEffects(), (std::vector<Effect*>{e}));
}

TEST_F(Effects, EffectsWaitWhileTheGameClockStandsStill) {
  Use({Template(Type::SCORE, 0.5f)});
  Effect* e = controller->CreateEffect(Type::SCORE);
  Frames(10);
  world.Time().SetTimeScale(0);
  Frames(100);
  EXPECT_TRUE(e->gameObject()->ActiveSelf());
  world.Time().SetTimeScale(1);
  // Ten of the 30 frames were spent before the halt, which leaves 20 whatever the length of the
  // halt.
  EXPECT_EQ(FramesToRemoval(e), 20) << "the frame that sets the scale back still stands";
}

TEST_F(Effects, ARemovedEffectComesBackFromItsPoolStartedAgain) {
  Use({Template(Type::SCORE, 0.5f)});
  Effect* first = controller->CreateEffect(Type::SCORE);
  EXPECT_EQ(first->gameObject()->Parent(), controller->gameObject());
  EXPECT_EQ(first->transform().Position(), (Engine::Vector3{3, -2, 0})) << "at the controller's origin";
  // Moved away so that the position check after reuse proves CreateEffect places the effect anew.
  first->transform().SetPosition({9, 9, 0});
  Frames(30);
  ASSERT_FALSE(first->gameObject()->ActiveSelf());
  EXPECT_TRUE(controller->LiveEffects().empty());
  EXPECT_NE(first->gameObject()->Parent(), controller->gameObject()) << "back under its pool";

  Effect* again = controller->CreateEffect(Type::SCORE);
  EXPECT_EQ(again, first) << "the same instance, reused";
  EXPECT_TRUE(again->gameObject()->ActiveSelf());
  EXPECT_EQ(again->transform().Position(), (Engine::Vector3{3, -2, 0}));
  EXPECT_FLOAT_EQ(again->TimeLeft(), 0.5f);
  EXPECT_EQ(FramesToRemoval(again), 30);
}

TEST_F(Effects, EffectsOutAtOnceAreSeparateCopiesListedOldestFirst) {
  Use({Template(Type::SCORE, 0.5f), Template(Type::BLOCK_DESTROY, 0.25f)});
  Effect* a = controller->CreateEffect(Type::SCORE);
  Frames(6);
  Effect* b = controller->CreateEffect(Type::BLOCK_DESTROY);
  Effect* c = controller->CreateEffect(Type::SCORE);
  EXPECT_NE(a, c);
  EXPECT_EQ(b->EffectType(), Type::BLOCK_DESTROY);
  EXPECT_EQ(controller->LiveEffects(), (std::vector<Effect*>{a, b, c}));
  // b started at frame 6 and lasts 15 frames, so it goes at frame 21; a goes at 30, nine frames
  // later, and c, also started at 6, would last until 36.
  Frames(15);
  EXPECT_EQ(controller->LiveEffects(), (std::vector<Effect*>{a, c})) << "b lived a quarter of a second";
  Frames(9);
  EXPECT_EQ(controller->LiveEffects(), (std::vector<Effect*>{c}));
}

TEST_F(Effects, AnUnpooledEffectIsDestroyed) {
  Use({Template(Type::SCORE, 0.5f, true, false)});
  // A Ref turns false once its object is destroyed, whereas a raw pointer would dangle;
  // FramesToRemoval cannot be used here for that reason.
  Engine::Ref<Effect> e(controller->CreateEffect(Type::SCORE));
  Frames(30);
  EXPECT_FALSE(e) << "destroyed, not put away";
}

TEST_F(Effects, TheFirstTemplateOfATypeIsUsedAndAMissingTypeMakesNothing) {
  Effect* wanted = Template(Type::SCORE, 0.5f);
  Effect* later = Template(Type::SCORE, 2);
  later->gameObject()->SetName("Later");
  Use({Template(Type::BLOCK_DESTROY, 1), wanted, later});
  EXPECT_FLOAT_EQ(controller->CreateEffect(Type::SCORE)->Duration, 0.5f);
  EXPECT_EQ(controller->CreateEffect(Type::NEW_HIGHSCORE), nullptr);
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Error, "NEW_HIGHSCORE"));
}

TEST_F(Effects, TheBurstTakesTheColourButKeepsItsOwnOpacity) {
  controller->SetEffectTemplates(Content::EffectTemplates(world));
  auto* burst = dynamic_cast<CellMergeEffect*>(controller->CreateEffect(Type::BLOCK_DESTROY));
  ASSERT_NE(burst, nullptr);
  struct Case {
    float ownAlpha;
    Engine::Color given;
  };
  for (Case c : {Case{0.8f, {1, 0, 0, 0.2f}}, Case{0.3f, {0.1f, 0.5f, 0.9f, 1}}, Case{1, {0, 0, 0, 0}}}) {
    // Set just before SetColor, so the opacity kept is the one the tint has at that moment. Each
    // given alpha differs from it, so copying the whole colour would fail.
    burst->Renderer->Tint.a = c.ownAlpha;
    burst->SetColor(c.given);
    EXPECT_EQ(burst->Renderer->Tint, (Engine::Color{c.given.r, c.given.g, c.given.b, c.ownAlpha}));
  }
}

TEST_F(Effects, AReusedBurstStartsFromItsFirstSizeWithItsAuthoredOpacity) {
  controller->SetEffectTemplates(Content::EffectTemplates(world));
  auto* burst = dynamic_cast<CellMergeEffect*>(controller->CreateEffect(Type::BLOCK_DESTROY));
  float alpha = burst->Renderer->Tint.a;
  burst->SetColor({0.2f, 0.4f, 0.6f, 0});
  EXPECT_EQ(burst->transform().LocalScale().x, burst->StartScale);
  // 21 frames are 0.35 s. The size goes back to StartScale on reuse, not on removal, so the grown
  // scale can still be read after the burst is put away.
  ASSERT_EQ(FramesToRemoval(burst), 21);
  EXPECT_GT(burst->transform().LocalScale().x, burst->StartScale) << "it grew while it lived";
  auto* again = dynamic_cast<CellMergeEffect*>(controller->CreateEffect(Type::BLOCK_DESTROY));
  ASSERT_EQ(again, burst);
  EXPECT_EQ(again->transform().LocalScale().x, again->StartScale);
  EXPECT_FLOAT_EQ(again->Renderer->Tint.a, alpha);
}

TEST_F(Effects, ThePopUpShowsThePointsAndDriftsAUnitDownUntilRemoved) {
  controller->SetEffectTemplates(Content::EffectTemplates(world));
  auto* popup = dynamic_cast<ScoreEffect*>(controller->CreateEffect(Type::SCORE));
  ASSERT_NE(popup, nullptr);
  popup->transform().SetPosition({1, 2, 0});
  popup->SetScore(16);
  EXPECT_EQ(popup->Text->Text, "+16");
  // 45 frames are 0.75 s, half the drift. The ease-out t * (2 - t) gives 0.75 at t = 0.5, so y is
  // near 1.25, inside the bounds checked.
  Frames(45);
  float y = popup->transform().Position().y;
  EXPECT_LT(y, 2);
  EXPECT_GT(y, 1) << "half-way through a drift of 1.5 s";
  ASSERT_EQ(FramesToRemoval(popup), 15) << "removed after its one second";
  float removedAt = popup->transform().Position().y;
  // Long enough for the remaining half second of the drift to run out, had removal not ended it.
  Frames(60);
  EXPECT_FLOAT_EQ(popup->transform().Position().y, removedAt) << "removal ends the drift";

  auto* again = dynamic_cast<ScoreEffect*>(controller->CreateEffect(Type::SCORE));
  ASSERT_EQ(again, popup);
  again->transform().SetPosition({-1, 0, 0});
  again->SetScore(2048);
  EXPECT_EQ(again->Text->Text, "+2048");
  Frames(90);
  EXPECT_FALSE(again->gameObject()->ActiveSelf());
  again = dynamic_cast<ScoreEffect*>(controller->CreateEffect(Type::SCORE));
  again->transform().SetPosition({-1, 0, 0});
  again->SetScore(4);
  // One frame short of removal at frame 60. t is about 0.656, so the expected y is about -0.881; a
  // drift left over from an earlier use would pull it off that line.
  Frames(59);
  float t = 59.0f / 90;  // of its 1.5 s, on the default ease-out
  EXPECT_NEAR(again->transform().Position().y, -t * (2 - t), 1e-4) << "its own drift from its own place";
}

TEST_F(Effects, ShippedTemplatesCoverEveryTypeAndArePooled) {
  for (const Engine::Ref<Effect>& t : Content::EffectTemplates(world)) {
    ASSERT_TRUE(t);
    EXPECT_NE(t->gameObject()->GetComponent<ZPool::Poolable>(), nullptr) << ToString(t->EffectType());
    EXPECT_TRUE(t->AutoDestroy);
    EXPECT_GT(t->Duration, 0);
  }
  std::vector<Type> types;
  for (const auto& t : Content::EffectTemplates(world)) types.push_back(t->EffectType());
  // Compared as a whole list, so a type added, dropped or moved in the shipped templates fails
  // here.
  EXPECT_EQ(types, (std::vector<Type>{Type::BLOCK_DESTROY, Type::SCORE, Type::NEW_HIGHSCORE}));
  EXPECT_NE(dynamic_cast<CellMergeEffect*>(Content::BurstEffectTemplate(world)), nullptr);
  EXPECT_NE(dynamic_cast<ScoreEffect*>(Content::ScorePopupTemplate(world)), nullptr);
}

}  // namespace
}  // namespace Gameplay
