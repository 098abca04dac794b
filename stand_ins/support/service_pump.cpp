/*
 * Hands the frame's unscaled time to each service in list order, skipping null entries.
 */
#include "stand_ins/support/service_pump.h"

#include "engine/core/world.h"

namespace Sdk {

void ServicePump::Update() {
  const double seconds = world().Time().UnscaledDeltaTime();
  for (Tickable* service : Services)
    if (service) service->Tick(seconds);
}

}  // namespace Sdk
