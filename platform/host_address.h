// SPDX-License-Identifier: GPL-3.0-or-later
// This machine's IPv4 address, as the site rule needs it.
#pragma once

#include <string>

struct ifaddrs;

namespace tallimer::platform {

// The first IPv4 address, in dotted text, of an interface of this machine that
// is up and running and is no loopback: the address of the machine on its
// network. Empty with only loopback, or when the interfaces cannot be listed.
// No name is looked up, so nothing waits for a name server.
std::string FindHostAddress();

// The same choice from a list of interfaces as getifaddrs gives it.
std::string FirstNetworkAddress(const ifaddrs* interfaces);

}  // namespace tallimer::platform
