/*
 * Runs the posted calls from a local list, leaving _pending free to grow.
 */
#include "stand_ins/support/main_loop_queue.h"

#include <utility>

namespace Sdk {

void MainLoopQueue::Deliver() {
  std::vector<std::function<void()>> now;
  now.swap(_pending);
  for (auto& call : now) call();
}

}  // namespace Sdk
