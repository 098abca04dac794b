#pragma once
// The browser's reachability: what navigator.onLine says, a local network when true.
// Like a phone's own query it says a route may exist, not that a server answers.
#include "engine/backend/reachability.h"

namespace Engine::Web {

class WebReachability final : public Reachability {
 public:
  NetworkReachability InternetReachability() override;
};

}  // namespace Engine::Web
