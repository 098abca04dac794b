#pragma once
// The phone's vibration motor through navigator.vibrate (browsers and devices
// without one ignore it), and addresses opened in a new tab: web addresses
// only, a store link as the store's web page.
#include "engine/backend/device.h"

namespace Engine::Web {

class WebDevice final : public Device {
 public:
  void Vibrate() override;
  Status OpenUrl(const std::string& url) override;
};

}  // namespace Engine::Web
