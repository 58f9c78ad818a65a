#include "host_address.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace tallimer::platform {

std::string FindHostAddress() {
  char name[256];
  if (gethostname(name, sizeof name - 1) != 0) return std::string();
  name[sizeof name - 1] = '\0';

  addrinfo hints;
  std::memset(&hints, 0, sizeof hints);
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* result = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &result) != 0 || result == nullptr) return std::string();

  std::string address;
  // Only the first address counts, as for a host with several interfaces.
  const auto* in = reinterpret_cast<const sockaddr_in*>(result->ai_addr);
  char text[INET_ADDRSTRLEN];
  if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr) address = text;
  freeaddrinfo(result);
  return address;
}

}  // namespace tallimer::platform
