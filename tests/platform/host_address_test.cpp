// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_address.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace tallimer {
namespace {

// Whatever network the machine has, the address is either absent or one dotted
// IPv4 address that reads back as itself, and never a loopback one.
TEST(HostAddressTest, IsEmptyOrOneDottedIpv4Address) {
  const std::string address = platform::FindHostAddress();
  if (address.empty()) GTEST_SKIP() << "no IPv4 address";
  in_addr parsed{};
  ASSERT_EQ(inet_pton(AF_INET, address.c_str(), &parsed), 1) << address;
  char text[INET_ADDRSTRLEN];
  ASSERT_NE(inet_ntop(AF_INET, &parsed, text, sizeof text), nullptr);
  EXPECT_EQ(address, text);
  EXPECT_NE(address.rfind("127.", 0), 0u) << address;
}

// A stand-in for the list getifaddrs gives: interfaces in order, each with its
// flags and an address of a family.
class Interfaces {
 public:
  struct Entry {
    const char* name;
    unsigned flags;
    const char* ipv4;  // nullptr: an IPv6 address, or none when bNoAddress
    bool bNoAddress = false;
  };

  explicit Interfaces(const std::vector<Entry>& entries) {
    m_nodes.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      ifaddrs& node = m_nodes[i];
      std::memset(&node, 0, sizeof node);
      node.ifa_name = const_cast<char*>(e.name);
      node.ifa_flags = e.flags;
      node.ifa_next = i + 1 < entries.size() ? &m_nodes[i + 1] : nullptr;
      if (e.bNoAddress) continue;
      if (e.ipv4 != nullptr) {
        sockaddr_in& in = m_ipv4.emplace_back();
        in.sin_family = AF_INET;
        inet_pton(AF_INET, e.ipv4, &in.sin_addr);
        node.ifa_addr = reinterpret_cast<sockaddr*>(&in);
      } else {
        sockaddr_in6& in6 = m_ipv6.emplace_back();
        in6.sin6_family = AF_INET6;
        inet_pton(AF_INET6, "fe80::1", &in6.sin6_addr);
        node.ifa_addr = reinterpret_cast<sockaddr*>(&in6);
      }
    }
  }

  const ifaddrs* List() const { return m_nodes.empty() ? nullptr : &m_nodes[0]; }

 private:
  std::vector<ifaddrs> m_nodes;
  std::deque<sockaddr_in> m_ipv4;  // a deque keeps the addresses where they are
  std::deque<sockaddr_in6> m_ipv6;
};

// The site rule sees the machine's address on its network, as the Windows lookup
// gave it, not the 127.0.1.1 that the host's own name resolves to on Debian.
TEST(HostAddressTest, TheFirstAddressOfAnInterfaceThatIsUpAndNoLoopback) {
  constexpr unsigned UP = IFF_UP | IFF_RUNNING;
  constexpr unsigned LOOPBACK = UP | IFF_LOOPBACK;
  struct Case {
    const char* name;
    std::vector<Interfaces::Entry> interfaces;
    std::string address;
  };
  const Case cases[] = {
      {"loopback only", {{"lo", LOOPBACK, "127.0.0.1"}}, ""},
      {"none at all", {}, ""},
      {"the LAN after loopback",
       {{"lo", LOOPBACK, "127.0.0.1"}, {"eth0", UP, "172.20.1.5"}},
       "172.20.1.5"},
      {"the first of two",
       {{"lo", LOOPBACK, "127.0.0.1"}, {"eth0", UP, "10.1.2.3"}, {"wlan0", UP, "192.168.1.9"}},
       "10.1.2.3"},
      {"an interface that is down",
       {{"eth0", IFF_RUNNING, "172.20.1.5"}, {"wlan0", UP, "10.1.2.3"}},
       "10.1.2.3"},
      {"a bridge up without a carrier",
       {{"docker0", IFF_UP, "172.17.0.1"}, {"wlan0", UP, "192.168.1.9"}},
       "192.168.1.9"},
      {"IPv6 and no address before IPv4",
       {{"eth0", UP, nullptr}, {"tun0", UP, nullptr, true}, {"eth0", UP, "10.1.2.3"}},
       "10.1.2.3"},
      {"a loopback address on another interface",
       {{"dummy0", UP, "127.0.1.1"}, {"eth0", UP, "0.0.0.0"}, {"eth1", UP, "10.1.2.3"}},
       "10.1.2.3"},
      {"only IPv6", {{"lo", LOOPBACK, nullptr}, {"eth0", UP, nullptr}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Interfaces interfaces(c.interfaces);
    EXPECT_EQ(platform::FirstNetworkAddress(interfaces.List()), c.address);
  }
}

}  // namespace
}  // namespace tallimer
