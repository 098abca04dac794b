#pragma once
// The connectivity watcher: assumes the device is offline, asks the platform every ten
// seconds of game time while it believes so, and tells its listeners once, the first
// time the internet is reachable. A paused game (time scale 0) does not ask.
#include <functional>
#include <optional>

#include "engine/core/event.h"
#include "game/framework/mono_singleton.h"

namespace Engine {
class Reachability;
}

using NetworkCallback = Engine::Event<bool>;

class NetworkHelper : public MonoSingleton<NetworkHelper> {
 public:
  // Seconds of game time between two questions to the platform.
  static constexpr float kPollInterval = 10.0f;

  // The platform's reachability query, process-wide like the device itself; null (no
  // query, never reachable) until start-up attaches it. Must outlive its use.
  static void AttachPlatform(Engine::Reachability* reachability) { _platform = reachability; }
  // Asks the platform now: true when the internet is reachable by any means.
  static bool IsInternet();

  void Init() override;
  // Returns the subscription to pass to RemoveCallbackNetwork.
  Engine::SubscriptionId AddCallbackNetWork(std::function<void(bool)> listener);
  void RemoveCallbackNetwork(Engine::SubscriptionId subscription);
  // Tells every listener, in the order they were added.
  void ChangeNetwork(bool reachable);
  // One poll: announces true the first time the platform says so.
  void Check();
  // Announces what the platform says now, whatever it is.
  void OpenGame();
  // Waits until the end of the frame; the listener is not called.
  void CheckInternet(std::function<void(bool)> listener);

  // What was last announced, and the game time gathered towards the next poll.
  bool IsInternetAnnounced() const { return isInternet; }
  float TimeDelay() const { return timeDelay; }

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  Engine::Routine waitEndOfFrame();
  void ensureList();

  static inline Engine::Reachability* _platform = nullptr;
  std::optional<NetworkCallback> callbackNetwork;
  bool isInternet = false;
  float timeDelay = 0;
};
