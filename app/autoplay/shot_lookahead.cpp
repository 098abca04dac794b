/*
 * Plays out a shot as a queue of timed events. Turn keeps the numbers in a list and a grid of
 * slots holding their indexes. Shoot places the new number and schedules its landing; Resolve then
 * takes events by frame, and handling one may merge or move numbers and so schedule more, until
 * none is left. Reset has to come first, and the board is at rest only after Resolve. LookAhead
 * runs these steps in that order and copies the result out.
 */
#include "app/autoplay/shot_lookahead.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "game/gameplay/merge_rules.h"
#include "game/gameplay/neighbor_finder.h"

namespace App {
namespace {
using Engine::Vector2Int;

// The board's tweens and waits in frames of 1/60 s, as they complete: the
// shot's flight (0.2 s), a merge's fly-in (0.15 s), the frame the target
// waits before growing, and a slide (0.15 s).
constexpr int kFlightFrames = 12;
constexpr int kFlyInFrames = 9;
constexpr int kGrowFrames = 1;
constexpr int kSlideFrames = 9;

// Reused from one look-ahead to the next (a bot makes five a shot), so that
// its lists keep their room and a look-ahead allocates almost nothing.
class Turn final : public Gameplay::SearchBoard {
 public:
  // Numbers already on the board get no arrival event, so they are not searched from unless
  // something moves them later.
  void Reset(const BoardCopy& board) {
    _columns = board.Columns;
    _rows = board.Rows;
    _slots.assign(board.Values.size(), -1);
    _numbers.clear();
    _mergeList.clear();
    _joined.clear();
    _leaving.clear();
    _events.clear();
    _frame = _order = 0;
    _points = 0;
    _merges = 0;
    for (int r = 0; r < _rows; ++r)
      for (int k = 0; k < _columns; ++k)
        if (int v = board.At(k, r); v != 0) add({k, r}, v);
  }

  Vector2Int Size() const override { return {_columns, _rows}; }
  // Numbers that have flown in keep their slot, and so their value here, until the frame ends.
  int ValueAt(Vector2Int i) const override {
    int id = slot(i);
    return id < 0 ? 0 : _numbers[static_cast<size_t>(id)].value;
  }
  bool IsClaimedAt(Vector2Int i) const override {
    int id = slot(i);
    return id >= 0 && _numbers[static_cast<size_t>(id)].claimed;
  }

  // The slot is taken at once, although the number arrives only 12 frames later. A refused shot
  // changes nothing.
  bool Shoot(int column, int value) {
    int row = firstEmpty(column);
    if (row < 0) return false;
    int id = add({column, row}, value);
    schedule(kFlightFrames, Kind::Arrive, id, 0);
    return true;
  }

  void Resolve() {
    while (!_events.empty()) {
      std::pop_heap(_events.begin(), _events.end(), std::greater<Event>());
      Event e = _events.back();
      _events.pop_back();
      // The old frame is closed before the first event of a later one, so slots given up in a
      // frame are empty from the next frame on.
      if (e.frame != _frame) endFrame(e.frame);
      handle(e);
    }
    endFrame(_frame + 1);
  }

  int64_t Points() const { return _points; }
  int Merges() const { return _merges; }
  BoardCopy Board() const {
    BoardCopy out(_columns, _rows);
    for (int r = 0; r < _rows; ++r)
      for (int k = 0; k < _columns; ++k) out.Set(k, r, ValueAt({k, r}));
    return out;
  }

 private:
  enum class Kind { Arrive, FlyInDone, Grow };
  struct Event {
    int frame, order;
    Kind kind;
    int subject;  // a number for arrivals, a merge otherwise
    int move;     // an arrival counts only for the number's latest move
    // With std::greater this puts the earliest event at the top of the heap. Within a frame the
    // one scheduled first wins: frame 9, order 2 comes before frame 9, order 4.
    bool operator>(const Event& o) const { return frame != o.frame ? frame > o.frame : order > o.order; }
  };
  // A number's id is its index in _numbers. Entries are not removed during a turn, so ids in
  // slots, events and merges stay valid. A claimed number belongs to a merge: the target until it
  // has grown, the joining ones for the rest of the turn.
  struct Number {
    int value;
    Vector2Int index;
    bool claimed = false;
    int move = 0;
  };
  struct Merge {
    int target;
    int first, count;  // its numbers in _joined
  };

  // Slots lie row by row: with 5 columns, column 2 of row 3 is slot 17. There is no range check,
  // so the index must be on the board.
  int slot(Vector2Int i) const { return _slots[static_cast<size_t>(i.y * _columns + i.x)]; }
  void setSlot(Vector2Int i, int id) { _slots[static_cast<size_t>(i.y * _columns + i.x)] = id; }
  int firstEmpty(int column) const {
    if (column < 0 || column >= _columns) return -1;
    for (int r = 0; r < _rows; ++r)
      if (slot({column, r}) < 0) return r;
    return -1;
  }
  int add(Vector2Int i, int value) {
    _numbers.push_back({value, i});
    int id = static_cast<int>(_numbers.size()) - 1;
    setSlot(i, id);
    return id;
  }
  void schedule(int after, Kind kind, int subject, int move) {
    _events.push_back({_frame + after, _order++, kind, subject, move});
    std::push_heap(_events.begin(), _events.end(), std::greater<Event>());
  }
  // Numbers destroyed in a frame leave their slots when it ends.
  void endFrame(int next) {
    for (int id : _leaving) {
      const Number& n = _numbers[static_cast<size_t>(id)];
      // Clears the slot only if this number still holds it; otherwise it would wipe out whichever
      // number had taken the place.
      if (slot(n.index) == id) setSlot(n.index, -1);
    }
    _leaving.clear();
    _frame = next;
  }

  void handle(const Event& e) {
    switch (e.kind) {
      case Kind::Arrive:
        // A number sent sliding twice has two arrivals pending, with moves 1 and 2; the first no
        // longer matches and is dropped, so the search waits for the final place.
        if (_numbers[static_cast<size_t>(e.subject)].move == e.move) checkMatch(e.subject);
        return;
      case Kind::FlyInDone: {
        const Merge& m = _mergeList[static_cast<size_t>(e.subject)];
        // Only noted here; the slots empty at the end of this frame, just before the target grows
        // in the next and looks for its row.
        for (int i = 0; i < m.count; ++i) _leaving.push_back(_joined[static_cast<size_t>(m.first + i)]);
        schedule(kGrowFrames, Kind::Grow, e.subject, 0);
        return;
      }
      case Kind::Grow:
        grow(_mergeList[static_cast<size_t>(e.subject)]);
        return;
    }
  }

  void checkMatch(int id) {
    Number& n = _numbers[static_cast<size_t>(id)];
    const auto& group = _finder.Check(*this, n.index);
    if (group.empty() || !Gameplay::FitsAfterMerge(n.value, group.size())) {
      // An arrival without a merge is the moment to fill gaps, including those that joined numbers
      // left in other columns.
      closeUp();
      return;
    }
    Merge merge{id, static_cast<int>(_joined.size()), static_cast<int>(group.size())};
    // Claiming the target keeps closeUp from moving it while the others fly in.
    n.claimed = true;
    for (Vector2Int i : group) {
      Number& j = _numbers[static_cast<size_t>(slot(i))];
      j.claimed = true;
      ++j.move;  // its fly-in replaces any slide in progress
      _joined.push_back(slot(i));
    }
    // The points are counted as the merge starts, while the target takes the same value only in
    // grow, 9 + 1 = 10 frames later.
    _points += Gameplay::GrownValue(n.value, group.size());
    ++_merges;
    _mergeList.push_back(merge);
    schedule(kFlyInFrames, Kind::FlyInDone, static_cast<int>(_mergeList.size()) - 1, 0);
  }

  void grow(const Merge& merge) {
    Number& n = _numbers[static_cast<size_t>(merge.target)];
    n.value = Gameplay::GrownValue(n.value, static_cast<size_t>(merge.count));
    n.claimed = false;
    // Giving up its own slot first means firstEmpty finds at least that row, even in a full
    // column. If rows 0 and 1 are taken and the number in row 2 has joined, a target in row 3
    // moves to row 2. Staying in place counts as a move too, and its arrival starts the search
    // that lets merges chain.
    if (slot(n.index) == merge.target) setSlot(n.index, -1);
    moveTo(merge.target, {n.index.x, firstEmpty(n.index.x)});
  }

  // The new slot is taken immediately and the search follows 9 frames later. Raising the move
  // count makes earlier arrivals of this number void.
  void moveTo(int id, Vector2Int target) {
    Number& n = _numbers[static_cast<size_t>(id)];
    if (slot(n.index) == id) setSlot(n.index, -1);
    setSlot(target, id);
    n.index = target;
    schedule(kSlideFrames, Kind::Arrive, id, ++n.move);
  }

  // Rows are taken in ascending order, so numbers in a column keep their order: with 2, gap, 4, 8
  // the 4 goes to row 1 and the 8 to row 2, which the 4 has just left. Each one moved arrives
  // again and is searched again. Claimed numbers stay put, as their merge is still running.
  void closeUp() {
    for (int k = 0; k < _columns; ++k)
      for (int r = 0; r < _rows; ++r) {
        int id = slot({k, r});
        if (id < 0 || _numbers[static_cast<size_t>(id)].claimed) continue;
        int empty = firstEmpty(k);
        if (empty >= 0 && empty < r) moveTo(id, {k, empty});
      }
  }

  int _columns = 0, _rows = 0;
  std::vector<int> _slots;
  std::vector<Number> _numbers;
  std::vector<Merge> _mergeList;
  std::vector<int> _joined;
  std::vector<int> _leaving;
  std::vector<Event> _events;  // a heap, the earliest first
  Gameplay::NeighborFinder _finder;
  int _frame = 0;
  int _order = 0;
  int64_t _points = 0;
  int _merges = 0;
};
}  // namespace

ShotOutcome LookAhead(const BoardCopy& board, int column, int value) {
  ShotOutcome out;
  // One Turn per thread, so threads don't share state and its lists keep their memory. It still
  // holds the previous turn until Reset.
  static thread_local Turn turn;
  turn.Reset(board);
  out.Accepted = turn.Shoot(column, value);
  // For a refused shot the points and merges stay at Reset's zeros, and the board comes back as it
  // was given.
  if (out.Accepted) turn.Resolve();
  out.Points = turn.Points();
  out.Merges = turn.Merges();
  out.Board = turn.Board();
  return out;
}

}  // namespace App
