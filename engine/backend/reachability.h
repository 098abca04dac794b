#pragma once
// Whether the device can reach the internet, as the phone's own query answers it: not
// at all, through mobile data or through a local network. Asking sends nothing.
// The desktop answer is in engine/desktop/reachability_desktop.h; the headless one is SwitchedReachability,
// set by the runner. The browser's (navigator.onLine) belongs with the web backend.
namespace Engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

const char* ToString(NetworkReachability reachability);

class Reachability {
 public:
  virtual ~Reachability() = default;
  // Asked on the main thread; answers at once.
  virtual NetworkReachability InternetReachability() = 0;
};

// Answers whatever it was last told; starts not reachable, so that a headless run does
// nothing with the network unless its script says so and stays the same run every time.
class SwitchedReachability final : public Reachability {
 public:
  NetworkReachability InternetReachability() override {
    ++_queries;
    return _answer;
  }
  void Set(NetworkReachability answer) { _answer = answer; }
  void SetReachable(bool reachable) {
    _answer = reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
  }
  // How many times the game has asked, for tests that count polls.
  int Queries() const { return _queries; }

 private:
  NetworkReachability _answer = NetworkReachability::NotReachable;
  int _queries = 0;
};

}  // namespace Engine
