/*
 * Tells whether the machine has a network link by copying the system's interface list into plain
 * InterfaceAddress records and handing them to ReachabilityOf, which looks at nothing but those
 * records. The first record that passes its filters settles the answer, so the order of the list
 * does not matter. Emscripten builds have no such list and answer not reachable.
 */
#include "engine/desktop/reachability_desktop.h"

#include <cstring>

#ifndef __EMSCRIPTEN__
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#endif

namespace Engine {
namespace {

// Link-local addresses (169.254.0.0/16, fe80::/10) are given to a cable or a radio
// with no network behind it, so they are no sign of a route anywhere.
bool IsLinkLocal(const InterfaceAddress& a) {
  if (a.AddressFamily == InterfaceAddress::Family::IPv4) return a.Bytes[0] == 169 && a.Bytes[1] == 254;
  // The prefix fixes ten bits, so the mask keeps the top two of the second byte: febf:: gives 0xbf
  // & 0xc0 = 0x80 and matches, fec0:: gives 0xc0 and does not.
  if (a.AddressFamily == InterfaceAddress::Family::IPv6) return a.Bytes[0] == 0xfe && (a.Bytes[1] & 0xc0) == 0x80;
  return false;
}

bool IsLoopbackAddress(const InterfaceAddress& a) {
  if (a.AddressFamily == InterfaceAddress::Family::IPv4) return a.Bytes[0] == 127;
  if (a.AddressFamily == InterfaceAddress::Family::IPv6) {
    static const unsigned char loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return std::memcmp(a.Bytes, loopback, sizeof loopback) == 0;
  }
  return false;
}

}  // namespace

NetworkReachability ReachabilityOf(const std::vector<InterfaceAddress>& interfaces) {
  for (const InterfaceAddress& a : interfaces) {
    if (!a.Up || !a.Running || a.Loopback) continue;
    if (a.AddressFamily == InterfaceAddress::Family::Other) continue;
    if (IsLoopbackAddress(a) || IsLinkLocal(a)) continue;
    // A desktop cannot tell a mobile-data modem from any other link.
    return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  return NetworkReachability::NotReachable;
}

NetworkReachability DesktopReachability::InternetReachability() {
#ifdef __EMSCRIPTEN__
  return NetworkReachability::NotReachable;
#else
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  std::vector<InterfaceAddress> interfaces;
  // The system gives one entry per address, so an interface can appear several times. An entry
  // without an address keeps Family::Other, which ReachabilityOf skips.
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    InterfaceAddress a;
    a.Name = entry->ifa_name ? entry->ifa_name : "";
    a.Up = (entry->ifa_flags & IFF_UP) != 0;
    a.Running = (entry->ifa_flags & IFF_RUNNING) != 0;
    a.Loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
    if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET) {
      a.AddressFamily = InterfaceAddress::Family::IPv4;
      std::memcpy(a.Bytes, &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, 4);
    } else if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET6) {
      a.AddressFamily = InterfaceAddress::Family::IPv6;
      std::memcpy(a.Bytes, &reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr)->sin6_addr, 16);
    }
    interfaces.push_back(std::move(a));
  }
  // The records hold their own copies of names and bytes, so the list can go before the decision.
  freeifaddrs(list);
  return ReachabilityOf(interfaces);
#endif
}

}  // namespace Engine
