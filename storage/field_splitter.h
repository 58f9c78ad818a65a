// SPDX-License-Identifier: GPL-3.0-or-later
// One line cut into fields at every occurrence of a separator string. Fields are
// numbered from 1; nothing is trimmed, and consecutive separators give empty fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallimer {

class CFieldSplitter {
 public:
  // Takes a new line; the fields are split again on the next request.
  void SetLine(const std::string& line);
  // The separator is matched as a whole substring, of any length.
  void SetSeparator(const std::string& separator);
  // Cuts m_strLine into m_fields; returns the number of fields (0 for an empty line).
  int Split();
  // Field n (1 = first); an empty string when there is no such field.
  std::string GetField(int n);

  // The first `count` fields of `line`, cut as Split cuts them, as views into
  // the line: neither the line nor the fields after them are copied or cut, so
  // that a lookup stays cheap on a line of any length. Returns how many of
  // fields[0 .. count) were set (0 for an empty line); the rest are untouched.
  static int SplitFirst(std::string_view line, std::string_view separator, std::string_view* fields,
                        int count);

  std::string m_strLine;
  std::string m_strSeparator = "|";
  std::vector<std::string> m_fields;
  bool m_bSplit = false;

 private:
  // The field of `line` that starts at `start`; `start` moves past the
  // separator that ends it, or to npos after the last field.
  static std::string_view NextField(std::string_view line, std::string_view separator,
                                    size_t& start);
};

}  // namespace tallimer
