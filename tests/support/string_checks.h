// Checks on texts that hold for any length, the empty text included.
#pragma once

#include <string>

namespace tallimer::test {

inline bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace tallimer::test
