// SPDX-License-Identifier: GPL-3.0-or-later
// Environment variables changed for one test only: whatever a test sets or
// unsets gets its earlier value back when the object goes, so that no test sees
// the environment of another.
#pragma once

#include <string>
#include <vector>

namespace tallimer::test {

class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  void Set(const char* name, const std::string& value);
  void Unset(const char* name);
  // Puts `folder` in front of PATH, so that a program of the test is found first.
  void PrependToPath(const std::string& folder);
  // No proxy variable at all, so that requests to the test server go straight to it.
  void ClearProxies();

 private:
  void Remember(const char* name);
  struct Saved {
    std::string name;
    bool bWasSet;
    std::string value;
  };
  std::vector<Saved> m_saved;
};

}  // namespace tallimer::test
