// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh folder under the system's temporary directory that a test works in:
// the test's current directory while it lives (the converter's files are
// relative to it), removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace tallimer::test {

class ScopedTempDir {
 public:
  ScopedTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tallimer-XXXXXX").string();
    // Going on without it would let the test write into the current directory.
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    m_path = pattern;
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(m_path);
  }
  ~ScopedTempDir() {
    std::filesystem::current_path(m_previous);
    std::error_code error;
    // Tests may leave a read-only folder behind them.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(m_path, error);
  }
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::string& Path() const { return m_path; }
  // The names in this folder, sorted.
  std::vector<std::string> Names() const { return NamesIn(m_path); }
  static std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string m_path;
  std::filesystem::path m_previous;
};

// The bytes of a file exactly as stored; empty when it cannot be read.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

// A file of tests/data (TALLIMER_TEST_DATA, set by CTest). No relative fallback:
// the tests run inside temporary folders, where it would name nothing, or a file
// the test wrote itself.
inline std::string DataPath(const std::string& name) {
  const char* folder = std::getenv("TALLIMER_TEST_DATA");
  if (folder == nullptr || *folder == '\0') {
    ADD_FAILURE() << "TALLIMER_TEST_DATA is not set: run the tests through ctest";
    return std::string();
  }
  return std::string(folder) + "/" + name;
}

}  // namespace tallimer::test
