// Sequences: placing tweens on a timeline, start values captured on arrival, loops that
// restart from first-pass values, completion, kills and real time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class SequenceTest : public ::testing::Test {
 protected:
  SequenceTest() {
    manager.SetErrorSink([this](std::string_view message) { errors.emplace_back(message); });
  }

  // Linear tween on `property`; logs "name:complete" and "name:kill".
  TweenHandle Move(const std::string& name, float& property, float end, float duration) {
    // Both callbacks copy the name but refer to the property, so a float passed in from a test
    // must live as long as the tween can still write to it.
    return manager
        .To<float>([&property] { return property; }, [&property](const float& v) { property = v; }, end, duration)
        ->SetEase(Ease::Linear)
        ->OnComplete([this, name] { log.push_back(name + ":complete"); })
        ->OnKill([this, name] { log.push_back(name + ":kill"); });
  }

  std::shared_ptr<Sequence> LoggedSequence() {
    auto sequence = manager.CreateSequence();
    sequence->OnStepComplete([this] { log.push_back("seq:step"); })
        ->OnComplete([this] { log.push_back("seq:complete"); })
        ->OnKill([this] { log.push_back("seq:kill"); });
    return sequence;
  }

  void Frames(int count, float delta) {
    for (int i = 0; i < count; ++i) manager.Update(delta, delta);
  }

  TweenManager manager;
  float y = 0.0f;
  float alpha = 0.0f;
  std::vector<std::string> log;
  std::vector<std::string> errors;
};

TEST_F(SequenceTest, NestedTweensLeaveTheManagerList) {
  auto sequence = manager.CreateSequence();
  sequence->Append(Move("up", y, 1.0f, 1.0f))->Append(Move("down", y, 0.0f, 1.0f));
  // Both tweens were created by the manager and would count on their own; appending hands them to
  // the sequence, which is the only entry left.
  EXPECT_EQ(manager.ActiveCount(), 1);
  EXPECT_FLOAT_EQ(sequence->Duration(), 2.0f);
}

TEST_F(SequenceTest, AppendedTweenStartsFromWhereThePreviousLeftTheProperty) {
  auto sequence = manager.CreateSequence();
  sequence->Append(Move("up", y, 1.0f, 1.0f))->Append(Move("further", y, 3.0f, 1.0f));
  manager.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  // At 1.5 s the second tween is halfway from 1 to 3, so y is 2. Had its start been read when it
  // was appended, while y was still 0, the result would be 1.5.
  manager.Update(1.0f, 1.0f);  // crosses into the second tween in one frame
  EXPECT_FLOAT_EQ(y, 2.0f);
}

TEST_F(SequenceTest, StartValueIsCapturedWhenTheTimelineReachesTheTween) {
  auto sequence = manager.CreateSequence();
  sequence->AppendInterval(0.5f)->Append(Move("fade", alpha, 1.0f, 1.0f));
  manager.Update(0.25f, 0.25f);
  // The change falls inside the leading interval, before the fade is reached. The fade then runs
  // from 0.5 to 1 and is at 0.75 halfway; a start value read on creation would give 0.5.
  alpha = 0.5f;
  manager.Update(0.75f, 0.75f);
  EXPECT_FLOAT_EQ(alpha, 0.75f);
}

TEST_F(SequenceTest, InsertJoinAndIntervalsPlaceItemsOnTheTimeline) {
  std::vector<std::string> times;
  float x = 0.0f;
  auto sequence = manager.CreateSequence();
  // Resulting timeline: y from 0 to 1, x from 0 to 0.5 beside it, alpha from 0.25 to 0.75, and the
  // gap from 1 to 1.5 with the callback at its end. The interval follows the end of y, not the
  // earlier end of the joined x, and Insert does not move the point where later items are
  // appended.
  sequence->Append(Move("y", y, 1.0f, 1.0f))
      ->Join(Move("x", x, 2.0f, 0.5f))
      ->AppendInterval(0.5f)
      ->AppendCallback([&] { times.push_back("after-interval"); })
      ->Insert(0.25f, Move("alpha", alpha, 1.0f, 0.5f))
      ->InsertCallback(0.0f, [&] { times.push_back("at-zero"); });
  EXPECT_FLOAT_EQ(sequence->Duration(), 1.5f);

  manager.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_EQ(x, 2.0f);
  EXPECT_FLOAT_EQ(alpha, 0.5f);
  EXPECT_THAT(times, ElementsAre("at-zero"));

  manager.Update(0.75f, 0.75f);
  EXPECT_THAT(times, ElementsAre("at-zero"));
  manager.Update(0.25f, 0.25f);
  EXPECT_THAT(times, ElementsAre("at-zero", "after-interval"));
}

TEST_F(SequenceTest, NestedDelayBecomesALeadingGap) {
  auto sequence = manager.CreateSequence();
  // The delay counts toward the length: 0.5 + 1 = 1.5 s. After one second the fade has therefore
  // run for only half of its own time.
  sequence->Append(Move("fade", alpha, 1.0f, 1.0f)->SetDelay(0.5f));
  EXPECT_FLOAT_EQ(sequence->Duration(), 1.5f);
  manager.Update(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(alpha, 0.5f);
}

TEST_F(SequenceTest, FiniteSequenceCompletesAfterItsTrailingInterval) {
  auto sequence = LoggedSequence();
  sequence->Append(Move("up", y, 1.0f, 0.5f))->AppendInterval(0.5f);
  manager.Update(0.5f, 0.5f);
  EXPECT_THAT(log, ElementsAre("up:complete"));
  manager.Update(0.25f, 0.25f);
  EXPECT_THAT(log, ElementsAre("up:complete"));

  manager.Update(0.25f, 0.25f);
  // A nested tween completes when its own time is up, but its kill is held back until the sequence
  // dies, as a looping sequence would need the tween again. The nested kills come before that of
  // the sequence.
  EXPECT_THAT(log, ElementsAre("up:complete", "seq:step", "seq:complete", "up:kill", "seq:kill"));
  EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(SequenceTest, InfiniteRestartReplaysFromFirstPassValuesAndNeverCompletes) {
  auto sequence = LoggedSequence();
  // One pass lasts 1 s: y goes 0 to 1 and then 1 to 2. The steps of 0.25 s are exact in binary, so
  // frames hit the loop boundary precisely.
  sequence->Append(Move("up", y, 1.0f, 0.5f))->Append(Move("higher", y, 2.0f, 0.5f))->SetLoops(-1);
  int calls = 0;
  sequence->AppendCallback([&] { ++calls; });

  manager.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  manager.Update(0.5f, 0.5f);
  EXPECT_EQ(y, 1.5f);
  manager.Update(0.25f, 0.25f);  // exactly on the loop boundary: rewound, the next pass begins
  EXPECT_EQ(y, 0.0f);
  EXPECT_THAT(log, ElementsAre("up:complete", "higher:complete", "seq:step"));

  y = 7.0f;  // someone moves the property: the next pass still starts from 0
  manager.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  manager.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(y, 1.5f);  // the second tween also restarts from its first-pass start, 1

  // The clock stands at 1.75 s here and ten more seconds make 11.75, so eleven passes have ended,
  // each with one step and one callback.
  Frames(40, 0.25f);
  const int steps = static_cast<int>(std::count(log.begin(), log.end(), "seq:step"));
  EXPECT_EQ(steps, 11);
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(std::count(log.begin(), log.end(), "seq:complete"), 0);
  EXPECT_TRUE(sequence->IsAlive());
}

TEST_F(SequenceTest, KillWithCompleteJustKillsAnInfiniteSequence) {
  auto sequence = LoggedSequence();
  sequence->Append(Move("up", y, 1.0f, 1.0f))->SetLoops(-1)->SetTarget(3);
  manager.Update(0.5f, 0.5f);
  // As with a single tween, endless loops leave no end to jump to. The nested tween is killed
  // along with the sequence, and y stays where it was.
  EXPECT_EQ(manager.Kill(3, true), 1);
  EXPECT_THAT(log, ElementsAre("up:kill", "seq:kill"));
  EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(SequenceTest, KillWithCompletePlaysTheRestOfAFiniteSequence) {
  int calls = 0;
  auto sequence = LoggedSequence();
  sequence->Append(Move("up", y, 1.0f, 1.0f))
      ->AppendCallback([&] { ++calls; })
      ->Append(Move("fade", alpha, 1.0f, 1.0f));
  sequence->SetTarget(3);
  manager.Update(0.5f, 0.5f);
  // Everything left on the timeline is played in order, the callback between the tweens included,
  // so its effect is not lost. Only then are the nested tweens killed, followed by the sequence.
  manager.Kill(3, true);
  EXPECT_EQ(y, 1.0f);
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_THAT(
      log, ElementsAre("up:complete", "fade:complete", "seq:step", "seq:complete", "up:kill", "fade:kill", "seq:kill"));
}

TEST_F(SequenceTest, KillByTargetOnlyMatchesTopLevelTweens) {
  auto sequence = manager.CreateSequence();
  sequence->Append(Move("up", y, 1.0f, 1.0f)->SetTarget(5));
  // Once nested, a tween is no longer found by its own key; the key has to be set on the sequence,
  // as KillWithCompletePlaysTheRestOfAFiniteSequence does.
  EXPECT_EQ(manager.Kill(5), 0);
  manager.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(SequenceTest, NestedTweensFollowTheSequencesTime) {
  auto realTime = manager.CreateSequence();
  realTime->Append(Move("up", y, 1.0f, 1.0f))->SetUpdate(true);
  auto gameTime = manager.CreateSequence();
  gameTime->Append(Move("fade", alpha, 1.0f, 1.0f)->SetUpdate(true));  // ignored inside a sequence

  // Game time stands still while half a second of real time passes, so only the sequence set to
  // real time moves.
  manager.Update(0.0f, 0.5f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_EQ(alpha, 0.0f);
}

TEST_F(SequenceTest, FailingNestedTweenIsDroppedAndTheSequenceGoesOn) {
  bool cellAlive = true;
  auto sequence = LoggedSequence();
  sequence->Append(Move("cell", y, 1.0f, 1.0f)->SetTarget(1, [&] { return cellAlive; }))
      ->Join(Move("fade", alpha, 1.0f, 1.0f));
  manager.Update(0.5f, 0.5f);
  cellAlive = false;
  // The dead target is noticed before the write, so y stays at 0.5. The cell tween is killed right
  // away, whereas the fade, which finishes normally, keeps its kill until the sequence ends.
  manager.Update(0.5f, 0.5f);

  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_THAT(log, ElementsAre("cell:kill", "fade:complete", "seq:step", "seq:complete", "fade:kill", "seq:kill"));
}

TEST_F(SequenceTest, SequenceWhoseOnlyTweenFailsDiesWithoutCompleting) {
  auto sequence = LoggedSequence();
  // The trailing interval does not keep the sequence alive: once its last tween is dropped, it
  // dies without waiting out the second and fires neither step nor complete.
  sequence->Append(Move("cell", y, 1.0f, 1.0f)->SetTarget(1, [] { return false; }))->AppendInterval(1.0f);
  manager.Update(0.5f, 0.5f);
  EXPECT_THAT(log, ElementsAre("cell:kill", "seq:kill"));
  EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(SequenceTest, RejectsTweensThatCannotJoin) {
  auto started = Move("started", y, 1.0f, 1.0f);
  manager.Update(0.1f, 0.1f);
  auto sequence = manager.CreateSequence();
  // Three refusals in a row: a tween that has already started, a null handle, and the sequence
  // itself. Each reports an error and still returns the sequence, so the chain goes on; the fourth
  // error comes from appending to a running sequence below.
  sequence->Append(started)->Append(nullptr)->Append(sequence);

  auto runningSequence = manager.CreateSequence();
  runningSequence->AppendInterval(1.0f);
  manager.Update(0.1f, 0.1f);
  runningSequence->Append(Move("late", alpha, 1.0f, 1.0f));

  EXPECT_THAT(errors, SizeIs(4));
  EXPECT_EQ(sequence->Duration(), 0.0f);
  EXPECT_FLOAT_EQ(runningSequence->Duration(), 1.0f);
}

TEST_F(SequenceTest, NestedTweenCannotBeKilledOnItsOwn) {
  auto nested = Move("up", y, 1.0f, 1.0f);
  manager.CreateSequence()->Append(nested);
  // The sequence owns the timing of its items, so the request is reported as an error and ignored.
  nested->Kill();
  EXPECT_TRUE(nested->IsAlive());
  EXPECT_THAT(errors, SizeIs(1));
}

TEST_F(SequenceTest, SequencesNest) {
  auto inner = manager.CreateSequence();
  inner->Append(Move("up", y, 1.0f, 0.5f))->Append(Move("down", y, 0.0f, 0.5f));
  auto outer = manager.CreateSequence();
  // A pass is 0.5 s of fade plus 1 s of inner sequence, and two passes make 3 s. The frames below
  // add up to 0.75, then 1.75, which is 0.25 s into the second pass, and finally exactly 3.
  outer->Append(Move("fade", alpha, 1.0f, 0.5f))->Append(inner)->SetLoops(2);
  EXPECT_EQ(manager.ActiveCount(), 1);

  manager.Update(0.75f, 0.75f);
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  manager.Update(1.0f, 1.0f);  // into the second pass: everything rewound
  EXPECT_FLOAT_EQ(alpha, 0.5f);
  EXPECT_EQ(y, 0.0f);
  Frames(5, 0.25f);
  EXPECT_EQ(manager.ActiveCount(), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "up:complete"), 2);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST_F(SequenceTest, ASequenceRunsLinearlyUnlessGivenAnEaseOfItsOwn) {
  struct Case {
    bool eased;
    Ease ease;
    float atHalf;
  };
  const Case cases[] = {{false, Ease::Linear, 0.5f}, {true, Ease::InQuad, 0.25f}, {true, Ease::OutQuad, 0.75f}};
  for (const Case& c : cases) {
    float value = 0.0f;
    auto sequence = manager.CreateSequence();
    EXPECT_EQ(sequence->GetEase(), Ease::Linear);
    sequence->Append(Move("v", value, 1.0f, 1.0f));
    if (c.eased) sequence->SetEase(c.ease);
    // Half a second is the midpoint, and the ease is applied to the position on the timeline:
    // InQuad maps 0.5 to 0.25, where the linear tween inside has the value 0.25.
    Frames(5, 0.1f);
    EXPECT_NEAR(value, c.atHalf, 1e-4f);
    // The value lives for one turn of this loop only, so the sequence that writes to it has to
    // finish its full second here.
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(value, 1.0f);
  }
}

TEST_F(SequenceTest, AnOvershootingSequenceEaseNeverRunsTheTimelineBackwards) {
  std::vector<float> seen;
  auto sequence = LoggedSequence();
  sequence->Append(Move("v", y, 1.0f, 1.0f)->OnUpdate([this, &seen] { seen.push_back(y); }));
  // OutBack passes 1 on the way and then comes back to it. Followed literally, the timeline would
  // run past its end and then in reverse; the values may stand still but must not fall, and
  // completion must fire once.
  sequence->SetEase(Ease::OutBack);
  Frames(20, 0.05f);
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_FLOAT_EQ(y, 1.0f);
  EXPECT_THAT(log, ElementsAre("v:complete", "seq:step", "seq:complete", "v:kill", "seq:kill"));
}

}  // namespace
}  // namespace Engine
