#pragma once
// The save-file code reports failures as the rest of the game does: a value,
// or the one sentence that says why there is none (see engine/core/result.h).
#include "engine/core/result.h"

namespace Nrbf {

template <class T>
using Result = Engine::Result<T>;

}  // namespace Nrbf
