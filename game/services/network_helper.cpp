/*
 * Polls the platform while the internet is believed unreachable and passes a change on to the
 * subscribers. Update gathers game time and calls Check, which sets isInternet and announces it
 * through ChangeNetwork; from then on both return at once. OpenGame is the way back: it takes the
 * platform's present answer, and a false one starts the polling again.
 */
#include "game/services/network_helper.h"

#include "engine/backend/reachability.h"

bool NetworkHelper::IsInternet() {
  return _platform && _platform->InternetReachability() != Engine::NetworkReachability::NotReachable;
}

void NetworkHelper::Init() {
  MonoSingleton<NetworkHelper>::Init();
  callbackNetwork.emplace();
}

void NetworkHelper::ensureList() {
  if (!callbackNetwork) callbackNetwork.emplace();
}

Engine::SubscriptionId NetworkHelper::AddCallbackNetWork(std::function<void(bool)> listener) {
  ensureList();
  return callbackNetwork->Add(std::move(listener));
}

void NetworkHelper::RemoveCallbackNetwork(Engine::SubscriptionId subscription) {
  ensureList();
  callbackNetwork->Remove(subscription);
}

void NetworkHelper::ChangeNetwork(bool reachable) {
  if (callbackNetwork) callbackNetwork->Invoke(reachable);
}

void NetworkHelper::Check() {
  if (isInternet) return;
  const bool reachable = IsInternet();
  if (reachable == isInternet) return;
  isInternet = reachable;
  ChangeNetwork(reachable);
}

void NetworkHelper::OpenGame() {
  isInternet = IsInternet();
  ChangeNetwork(isInternet);
}

void NetworkHelper::CheckInternet(std::function<void(bool)> /*listener*/) { StartCoroutine(waitEndOfFrame()); }

Engine::Routine NetworkHelper::waitEndOfFrame() { co_await Engine::WaitEndOfFrame{}; }

void NetworkHelper::Update() {
  if (isInternet) return;
  timeDelay += world().Time().DeltaTime();
  // The gathered time must exceed the interval: with frames of 0.5 s the 20th reaches exactly 10
  // and still waits, and the 21st polls.
  if (timeDelay <= kPollInterval) return;
  Check();
  timeDelay = 0;
}

// Coming back from the background or a focus change, the next poll is a full interval away.
void NetworkHelper::OnApplicationPause(bool /*paused*/) { timeDelay = 0; }
void NetworkHelper::OnApplicationFocus(bool /*focused*/) { timeDelay = 0; }
