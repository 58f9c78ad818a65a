// SPDX-License-Identifier: GPL-3.0-or-later
#include "cstring_util.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace tallimer {

namespace {

// Formats and trims texts, returning a new string each time. Trim chains TrimRight and TrimLeft,
// which both rest on this test; its fixed comparisons depend on neither the locale nor the sign of
// char.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // vsnprintf uses up the list it is given, so the first pass takes a copy and leaves args for a
  // second one.
  va_copy(copy, args);
  // Most texts fit a small buffer: one formatting pass on every keystroke's rows.
  char small[128];
  const int needed = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  std::string result;
  // The count excludes the closing null: 127 characters still fit, 128 need the larger buffer. An
  // error or empty output gives an empty string.
  if (needed > 0 && static_cast<size_t>(needed) < sizeof small) {
    result.assign(small, static_cast<size_t>(needed));
  } else if (needed > 0) {
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    result.assign(buffer.data(), static_cast<size_t>(needed));
  }
  va_end(args);
  return result;
}

std::string TrimLeft(const std::string& text) {
  size_t first = 0;
  while (first < text.size() && IsSpace(text[first])) ++first;
  return text.substr(first);
}

std::string TrimRight(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && IsSpace(text[end - 1])) --end;
  return text.substr(0, end);
}

std::string Trim(const std::string& text) { return TrimLeft(TrimRight(text)); }

}  // namespace tallimer
