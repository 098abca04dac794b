// A sequence: a timeline that plays other tweens and callbacks at set times. The tweens
// placed in it leave the manager's list and run only through the sequence; each one
// captures its start value when the timeline first reaches it.
//
// The timeline runs linearly unless SetEase gives the sequence an ease of its own, which
// then shapes the whole timeline (the nested tweens keep their own eases on top). An ease
// that leaves [0, 1] (the Back curves) is clamped to the timeline's ends; clamped, every ease
// here only moves forward, so nested tweens never run backwards. Loops restart the timeline: every nested tween is put
// back to the start value it captured on the first pass, in reverse order, and plays
// again; callbacks replay too. Options that shape a nested tween's time (loops, delay)
// are fixed when it is placed: its delay becomes a leading gap and infinite loops
// become one pass. SetUpdate on a nested tween is ignored; the sequence's own decides.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace Engine {

class Sequence final : public Tween {
 public:
  explicit Sequence(TweenManager* manager);

  // Places `tween` at the current end of the timeline.
  std::shared_ptr<Sequence> Append(TweenHandle tween);
  // Places `tween` at the same time as the last thing placed.
  std::shared_ptr<Sequence> Join(TweenHandle tween);
  std::shared_ptr<Sequence> Insert(float time, TweenHandle tween);
  // Extends the timeline by `seconds` of nothing.
  std::shared_ptr<Sequence> AppendInterval(float seconds);
  std::shared_ptr<Sequence> AppendCallback(TweenCallback callback);
  std::shared_ptr<Sequence> InsertCallback(float time, TweenCallback callback);

 private:
  struct Item {
    double start = 0.0;
    double length = 0.0;
    TweenHandle tween;       // either a tween...
    TweenCallback callback;  // ...or a callback
    bool doneThisPass = false;
  };

  bool Startup() override { return true; }
  void PlayPassTo(double passTime) override;
  void BeginNextPass() override;
  void RewindValues() override;
  void OnDied() override;
  void Detach() override;

  std::shared_ptr<Sequence> Self();
  bool CanChange();
  bool Accepts(const TweenHandle& tween);
  void Place(double time, TweenHandle tween);
  void AddItem(Item item);
  void RewindItems();
  bool HasLiveTweens() const;
  // Where the sequence's own ease puts the timeline at `passTime`.
  double TimelineAt(double passTime);

  std::vector<Item> _items;  // kept sorted by start time, ties in placing order
  double _lastPlacedAt = 0.0;
};

}  // namespace Engine
