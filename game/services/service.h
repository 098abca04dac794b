#pragma once
// What every service G creates at start-up offers: a start-up routine. G stores
// each service before starting its Init and waits for it to end before the next.
#include "engine/core/routine.h"

namespace Vesk {

class IService {
 public:
  virtual ~IService() = default;
  virtual Engine::Routine Init() = 0;
};

}  // namespace Vesk
