// SPDX-License-Identifier: GPL-3.0-or-later
// Checks on texts that hold for any length, the empty text included.
#pragma once

#include <cctype>
#include <string>

namespace tallimer::test {

inline bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether `text` has the shape of `pattern`, where each '#' stands for one digit
// and every other character for itself.
inline bool MatchesDigits(const std::string& text, const std::string& pattern) {
  if (text.size() != pattern.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (pattern[i] == '#' ? !digit : text[i] != pattern[i]) return false;
  }
  return true;
}

}  // namespace tallimer::test
