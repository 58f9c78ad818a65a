#include "host_address.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <string>

namespace tallimer {
namespace {

// Whatever network the machine has, the address is either absent or one dotted
// IPv4 address that reads back as itself.
TEST(HostAddressTest, IsEmptyOrOneDottedIpv4Address) {
  const std::string address = platform::FindHostAddress();
  if (address.empty()) GTEST_SKIP() << "no IPv4 address";
  in_addr parsed{};
  ASSERT_EQ(inet_pton(AF_INET, address.c_str(), &parsed), 1) << address;
  char text[INET_ADDRSTRLEN];
  ASSERT_NE(inet_ntop(AF_INET, &parsed, text, sizeof text), nullptr);
  EXPECT_EQ(address, text);
}

}  // namespace
}  // namespace tallimer
