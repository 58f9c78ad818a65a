// One line cut into fields at every occurrence of a separator string. Fields are
// numbered from 1; nothing is trimmed, and consecutive separators give empty fields.
#pragma once

#include <string>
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

  std::string m_strLine;
  std::string m_strSeparator = "|";
  std::vector<std::string> m_fields;
  bool m_bSplit = false;
};

}  // namespace tallimer
