/*
 * Plays tweens and callbacks along one timeline, held as items sorted by start. Placed tweens and
 * callbacks go through AddItem, which stretches the duration to cover them; changes are refused
 * once CanChange says the sequence is locked, so it has to be built before it starts. During play
 * the base Tween calls PlayPassTo with the time inside the current pass, and BeginNextPass rewinds
 * the items between loops. Nested tweens are killed or detached along with the sequence.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <utility>

namespace Engine {

Sequence::Sequence(TweenManager* manager) : Tween(manager, 0.0f) { _ease = Ease::Linear; }

std::shared_ptr<Sequence> Sequence::Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

std::shared_ptr<Sequence> Sequence::Append(TweenHandle tween) {
  Place(Duration(), std::move(tween));
  return Self();
}

std::shared_ptr<Sequence> Sequence::Join(TweenHandle tween) {
  Place(_lastPlacedAt, std::move(tween));
  return Self();
}

std::shared_ptr<Sequence> Sequence::Insert(float time, TweenHandle tween) {
  Place(std::max(time, 0.0f), std::move(tween));
  return Self();
}

std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds) {
  if (!CanChange()) return Self();
  // An interval counts as the last thing placed, at its own start: after a tween of 1 second and
  // an interval of 2, Join places at 1, not 3.
  _lastPlacedAt = Duration();
  SetDuration(Duration() + std::max(seconds, 0.0f));
  return Self();
}

std::shared_ptr<Sequence> Sequence::AppendCallback(TweenCallback callback) {
  return InsertCallback(Duration(), std::move(callback));
}

std::shared_ptr<Sequence> Sequence::InsertCallback(float time, TweenCallback callback) {
  if (!CanChange()) return Self();
  Item item;
  item.start = std::max(time, 0.0f);
  item.callback = std::move(callback);
  AddItem(std::move(item));
  return Self();
}

bool Sequence::CanChange() {
  if (!IsLocked()) return true;
  ReportError("A sequence cannot change once it has started, joined another sequence or died; the change is ignored.");
  return false;
}

bool Sequence::Accepts(const TweenHandle& tween) {
  if (!CanChange()) return false;
  if (tween == nullptr || tween.get() == this) {
    ReportError("A sequence was given no tween, or itself; nothing is placed.");
    return false;
  }
  if (!tween->IsAlive() || tween->IsNested() || tween->HasStarted() || tween->_manager != _manager) {
    ReportError(
        "Only a fresh tween of the same manager, not yet started nor in another sequence, "
        "can be placed in a sequence; nothing is placed.");
    return false;
  }
  return true;
}

void Sequence::Place(double time, TweenHandle tween) {
  if (!Accepts(tween)) return;
  tween->MarkNested();
  // FullDuration counts an endless tween as one pass; resetting the loops makes the tween itself
  // complete at that length too.
  if (tween->_loops < 0) tween->_loops = 1;
  Item item;
  item.start = time;
  // The length includes the delay and the loops: delay 0.5, duration 1 and 3 loops give 3.5.
  item.length = tween->FullDuration();
  item.tween = std::move(tween);
  AddItem(std::move(item));
}

void Sequence::AddItem(Item item) {
  _lastPlacedAt = item.start;
  const double end = item.start + item.length;
  if (end > Duration()) SetDuration(static_cast<float>(end));
  // upper_bound lands past equal starts, which keeps ties in placing order. PlayPassTo needs the
  // sorting, since it stops at the first item still ahead.
  const auto after = std::upper_bound(_items.begin(), _items.end(), item.start,
                                      [](double start, const Item& other) { return start < other.start; });
  _items.insert(after, std::move(item));
}

double Sequence::TimelineAt(double passTime) {
  const double duration = Duration();
  if (GetEase() == Ease::Linear || duration <= 0.0 || passTime >= duration) return passTime;
  const float eased = EaseValue(GetEase(), static_cast<float>(passTime / duration), Overshoot());
  // OutBack with the default overshoot exceeds 1 from about t = 0.37; the clamp then puts the
  // timeline at its end, and PlayPassTo plays out the remaining items there.
  return std::clamp(static_cast<double>(eased), 0.0, 1.0) * duration;
}

void Sequence::PlayPassTo(double rawPassTime) {
  const double passTime = TimelineAt(rawPassTime);
  // At the end every item is played out, even if float rounding put its end a hair
  // past the timeline's.
  const bool atEnd = passTime >= Duration();
  for (Item& item : _items) {
    // A callback fired by an earlier item may have killed this sequence, so the state is tested
    // again before each one.
    if (_state != State::Alive) return;
    if (item.doneThisPass) continue;
    if (!atEnd && item.start > passTime) break;
    if (item.callback) {
      item.doneThisPass = true;
      Fire(item.callback, "sequence");
      continue;
    }
    Tween& tween = *item.tween;
    if (!tween.IsAlive()) {
      item.doneThisPass = true;
      continue;
    }
    // An item at 1 lasting 0.5 gets local time 0.2 at pass time 1.2, and 0.5 at 1.7, which marks
    // it done.
    const double local = atEnd ? item.length : std::min(passTime - item.start, item.length);
    tween.GotoPosition(local);
    if (local >= item.length) item.doneThisPass = true;
    // A nested tween only dies when its target failed; the sequence goes on without
    // it unless nothing is left to play.
    if (!tween.IsAlive() && !HasLiveTweens()) {
      Die();
      return;
    }
  }
}

void Sequence::BeginNextPass() { RewindItems(); }

void Sequence::RewindValues() { RewindItems(); }

void Sequence::RewindItems() {
  // Latest first, so a property several tweens touch ends at the earliest start value.
  for (auto item = _items.rbegin(); item != _items.rend(); ++item) {
    item->doneThisPass = false;
    if (item->tween == nullptr || !item->tween->IsAlive()) continue;
    // Rewind leaves the tween's started flag set, so the next pass keeps the start value already
    // captured and does not fire OnStart again.
    item->tween->Rewind();
    if (!item->tween->IsAlive() && !HasLiveTweens()) {
      Die();
      return;
    }
  }
}

bool Sequence::HasLiveTweens() const {
  return std::any_of(_items.begin(), _items.end(),
                     [](const Item& item) { return item.tween != nullptr && item.tween->IsAlive(); });
}

void Sequence::OnDied() {
  for (Item& item : _items) {
    // Die is called directly because Kill refuses a nested tween.
    if (item.tween != nullptr) item.tween->Die();
  }
}

// Unlike Die, detaching fires no OnKill. Nested tweens hold the manager pointer themselves, so
// each has to drop it as well.
void Sequence::Detach() {
  Tween::Detach();
  for (Item& item : _items) {
    if (item.tween != nullptr) item.tween->Detach();
  }
}

}  // namespace Engine
