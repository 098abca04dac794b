#pragma once
// The desktop's reachability: an interface that is up and carries an address beyond
// loopback and link-local. No packet is sent, so it says a route may exist, not that a
// server answers; that is also all a phone's own query promises.
#include <string>
#include <vector>

#include "engine/backend/reachability.h"

namespace Engine {

// One address of one network interface, as the system lists them.
struct InterfaceAddress {
  std::string Name;
  bool Up = false;
  bool Running = false;
  bool Loopback = false;
  enum class Family { Other, IPv4, IPv6 } AddressFamily = Family::Other;
  unsigned char Bytes[16] = {};  // the address, 4 or 16 bytes in network order
};

// The decision alone, for any list of interfaces.
NetworkReachability ReachabilityOf(const std::vector<InterfaceAddress>& interfaces);

// Lists the machine's interfaces at each question (getifaddrs); a list that cannot be
// read counts as not reachable.
class DesktopReachability final : public Reachability {
 public:
  NetworkReachability InternetReachability() override;
};

}  // namespace Engine
