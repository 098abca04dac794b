#pragma once
// The scene object that ticks the outside services' stand-ins once a frame, on real
// time, so ads play and answers arrive while the game clock stands still.
#include <vector>

#include "engine/core/component.h"
#include "stand_ins/support/tickable.h"

namespace Sdk {

class ServicePump : public Engine::ComponentOf<ServicePump> {
 public:
  // Not owned; each must outlive the pump's object.
  std::vector<Tickable*> Services;
  static constexpr auto SceneFields = Engine::Fields(&ServicePump::Services);
  void Update() override;
};

}  // namespace Sdk
