#pragma once
// The phone's vibration motor through navigator.vibrate; browsers and devices
// without one ignore it.
#include "engine/platform/device.h"

namespace Engine::Web {

class WebDevice final : public Device {
 public:
  void Vibrate() override;
};

}  // namespace Engine::Web
