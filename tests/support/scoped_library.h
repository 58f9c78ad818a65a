// SPDX-License-Identifier: GPL-3.0-or-later
// The libraries the program loads when they are first needed, each named by a
// setter of its code: a test names another file for a while, one that does not
// exist or one that is no such library, to see the program go on without it.
#pragma once

#include <string>
#include <vector>

namespace tallimer::test {

// The file that `SET` names the library by is `file` for the lifetime of the
// object; the earlier name comes back afterwards, also when the test fails.
template <std::string (*SET)(const std::string&)>
class ScopedLibraryFile {
 public:
  explicit ScopedLibraryFile(const std::string& file) : m_previous(SET(file)) {}
  ~ScopedLibraryFile() { SET(m_previous); }
  ScopedLibraryFile(const ScopedLibraryFile&) = delete;
  ScopedLibraryFile& operator=(const ScopedLibraryFile&) = delete;

 private:
  std::string m_previous;
};

// Files that give no library: none at all, and a library without the functions
// sought.
inline const std::vector<std::string>& UnusableLibraries() {
  static const std::vector<std::string> files = {"libtallimer-no-such-library.so.0",
                                                 "libexpat.so.1"};
  return files;
}

}  // namespace tallimer::test
