#pragma once
// Reinterpreting a value's bits as another type of the same size (see
// engine/core/bit_cast.h), under the save format's own namespace.
#include "engine/core/bit_cast.h"

namespace Nrbf {

using Engine::BitCast;

}  // namespace Nrbf
