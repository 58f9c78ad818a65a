// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the command line give the program and read back from it:
// arguments as bytes, and the lines it prints.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tallimer::test {

using Arguments = std::vector<std::string>;

// The arguments as a trace shows them.
inline std::string Joined(const Arguments& arguments) {
  std::string joined;
  for (const std::string& argument : arguments) joined += (joined.empty() ? "" : " ") + argument;
  return joined;
}

// The lines of `text`, every one of which ends in a line feed. What --convert
// prints has one for every row of the table, in its order: lines[DEM] is the
// Deutsche Mark's.
inline std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "every line ends in a line feed";
  return lines;
}

// A line of --convert without the blanks that align its amount.
inline std::string Unaligned(const std::string& line) {
  return line.substr(std::min(line.find_first_not_of(' '), line.size()));
}

}  // namespace tallimer::test
