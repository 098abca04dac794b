// Reachability on a desktop: an interface that is up and running with an address that
// leads somewhere (not loopback, not link-local) makes the internet reachable.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/desktop/reachability_desktop.h"

namespace {
using Engine::InterfaceAddress;
using Engine::NetworkReachability;

// Gives ReachabilityOf hand-made interface lists and checks which of them count as a way to the
// internet, then checks SwitchedReachability, a device whose answer is set by its caller. V4 and
// V6 copy address bytes into an InterfaceAddress, so the result does not depend on the network of
// the machine. The defaults of V4 describe a live interface that is not loopback, and single cases
// turn a flag against it.
InterfaceAddress V4(const char* name, std::vector<unsigned char> bytes, bool up = true, bool running = true,
                    bool loopback = false) {
  InterfaceAddress a{.Name = name, .Up = up, .Running = running, .Loopback = loopback};
  a.AddressFamily = InterfaceAddress::Family::IPv4;
  std::memcpy(a.Bytes, bytes.data(), bytes.size());
  return a;
}

// Needs all sixteen bytes, first byte of the address first: 0xfe, 0x80 opens a link-local address.
// The interface is always up and running, so only the address decides.
InterfaceAddress V6(const char* name, std::vector<unsigned char> bytes) {
  InterfaceAddress a{.Name = name, .Up = true, .Running = true};
  a.AddressFamily = InterfaceAddress::Family::IPv6;
  std::memcpy(a.Bytes, bytes.data(), bytes.size());
  return a;
}

TEST(DesktopReachability, OnlyAnAddressBeyondLoopbackAndLinkLocalOnALiveInterfaceCounts) {
  // Keeps the default address family, so it is a live interface that still must not count.
  InterfaceAddress packetOnly{.Name = "eth0", .Up = true, .Running = true};  // no IP address
  struct Case {
    const char* what;
    std::vector<InterfaceAddress> interfaces;
    NetworkReachability expected;
  };
  // The dummy0 case leaves the loopback flag off, so the 127.x address alone must rule it out. The
  // down and no-carrier cases use the address that passes on wlan0, so only the flag differs. In
  // the last case the usable address comes third, behind two that do not count.
  const std::vector<Case> cases = {
      {"no interfaces", {}, NetworkReachability::NotReachable},
      {"loopback only", {V4("lo", {127, 0, 0, 1}, true, true, true)}, NetworkReachability::NotReachable},
      {"a loopback address on another interface", {V4("dummy0", {127, 0, 0, 2})}, NetworkReachability::NotReachable},
      {"IPv6 loopback",
       {V6("lo6", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})},
       NetworkReachability::NotReachable},
      {"link-local IPv4", {V4("eth0", {169, 254, 3, 4})}, NetworkReachability::NotReachable},
      {"link-local IPv6",
       {V6("eth0", {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8})},
       NetworkReachability::NotReachable},
      {"an interface that is down", {V4("eth0", {192, 168, 1, 20}, false)}, NetworkReachability::NotReachable},
      {"up without a carrier", {V4("eth0", {192, 168, 1, 20}, true, false)}, NetworkReachability::NotReachable},
      {"no IP address", {packetOnly}, NetworkReachability::NotReachable},
      {"a private IPv4 address", {V4("wlan0", {192, 168, 1, 20})}, NetworkReachability::ReachableViaLocalAreaNetwork},
      {"a global IPv6 address",
       {V6("eth0", {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})},
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"one good among bad",
       {V4("lo", {127, 0, 0, 1}, true, true, true), V4("eth0", {169, 254, 1, 1}), V4("eth1", {10, 0, 0, 5})},
       NetworkReachability::ReachableViaLocalAreaNetwork},
  };
  for (const Case& c : cases) EXPECT_EQ(Engine::ReachabilityOf(c.interfaces), c.expected) << c.what;
}

TEST(SwitchedReachability, AnswersWhatItWasLastToldAndCountsTheQuestions) {
  Engine::SwitchedReachability device;
  EXPECT_EQ(device.InternetReachability(), NetworkReachability::NotReachable);
  // The yes/no setter stands for the local network; the carrier network can only be chosen through
  // Set.
  device.SetReachable(true);
  EXPECT_EQ(device.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  device.Set(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(device.InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  device.SetReachable(false);
  EXPECT_EQ(device.InternetReachability(), NetworkReachability::NotReachable);
  // One for each InternetReachability call above; the setters do not count.
  EXPECT_EQ(device.Queries(), 4);
}

}  // namespace
