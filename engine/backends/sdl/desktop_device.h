#pragma once
// The desktop as the game's device: no vibration motor (requests are only
// counted), and addresses open in the desktop's own browser (Device's
// OpenUrl: web addresses only, a store link as the store's web page).
#include "engine/backend/device.h"

namespace Engine {

class DesktopDevice final : public Device {
 public:
  void Vibrate() override { ++_vibrateCount; }
  int VibrateCount() const { return _vibrateCount; }

 private:
  int _vibrateCount = 0;
};

}  // namespace Engine
