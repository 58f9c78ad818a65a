// This machine's IPv4 address, as the site rule needs it.
#pragma once

#include <string>

namespace tallimer::platform {

// The host's name resolved to its first IPv4 address in dotted text; empty when
// the name cannot be read or resolved. Reports nothing.
std::string FindHostAddress();

}  // namespace tallimer::platform
