// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoped_environment.h"

#include <cstdlib>

namespace tallimer::test {

ScopedEnvironment::~ScopedEnvironment() {
  // In reverse, so that a variable changed twice gets its first value back.
  for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
    // bWasSet tells a variable that was absent from one that was set to nothing: both are stored
    // with the value "", but only the absent one is removed here.
    if (it->bWasSet) {
      setenv(it->name.c_str(), it->value.c_str(), 1);
    } else {
      unsetenv(it->name.c_str());
    }
  }
}

// Runs before each change and copies the value, since setenv may invalidate the pointer from
// getenv.
void ScopedEnvironment::Remember(const char* name) {
  const char* value = std::getenv(name);
  m_saved.push_back({name, value != nullptr, value ? value : ""});
}

void ScopedEnvironment::Set(const char* name, const std::string& value) {
  Remember(name);
  setenv(name, value.c_str(), 1);
}

void ScopedEnvironment::Unset(const char* name) {
  Remember(name);
  unsetenv(name);
}

// With PATH "/usr/bin", the folder "/tmp/t" gives "/tmp/t:/usr/bin". An unset or empty PATH
// becomes the folder alone, as a trailing colon would add the current directory to the search.
void ScopedEnvironment::PrependToPath(const std::string& folder) {
  const char* path = std::getenv("PATH");
  Set("PATH", path != nullptr && *path != '\0' ? folder + ":" + path : folder);
}

void ScopedEnvironment::ClearProxies() {
  for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                           "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
    Unset(name);
  }
}

}  // namespace tallimer::test
