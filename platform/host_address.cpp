// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_address.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace tallimer::platform {

// Takes the system's interface list and returns the first IPv4 address in it that is up, running
// and not loopback, as dotted text. A failed query and a list without a match both give an empty
// string. The text is copied out before the list is freed.
std::string FindHostAddress() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return std::string();
  std::string address = FirstNetworkAddress(interfaces);
  freeifaddrs(interfaces);
  return address;
}

std::string FirstNetworkAddress(const ifaddrs* interfaces) {
  constexpr unsigned UP = IFF_UP | IFF_RUNNING;
  for (const ifaddrs* i = interfaces; i != nullptr; i = i->ifa_next) {
    // An interface may have no address, so the null test must precede the family test.
    if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
    if ((i->ifa_flags & UP) != UP || (i->ifa_flags & IFF_LOOPBACK) != 0) continue;
    const in_addr address = reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr;
    // 127.0.0.0/8 is loopback on any interface; 0.0.0.0 is no address at all.
    const uint32_t host = ntohl(address.s_addr);
    if ((host >> 24) == 127 || host == 0) continue;
    char text[INET_ADDRSTRLEN];
    if (inet_ntop(AF_INET, &address, text, sizeof text) != nullptr) return text;
  }
  return std::string();
}

}  // namespace tallimer::platform
