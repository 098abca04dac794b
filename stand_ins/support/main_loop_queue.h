#pragma once
// Answers and events of an outside service, held until the game's main loop asks for
// them. A real service reports on its own thread and at its own time; the game only
// ever sees them from its frame, never from inside the call that caused them.
#include <cstddef>
#include <functional>
#include <vector>

namespace Sdk {

class MainLoopQueue {
 public:
  void Post(std::function<void()> call) { _pending.push_back(std::move(call)); }
  // Runs what was posted before this call, in posting order; what those calls post
  // waits for the next delivery, so a handler that asks again cannot loop in one frame.
  void Deliver();
  size_t Pending() const { return _pending.size(); }
  void Clear() { _pending.clear(); }

 private:
  std::vector<std::function<void()>> _pending;
};

}  // namespace Sdk
