// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_splitter.h"

namespace tallimer {

void CFieldSplitter::SetLine(const std::string& line) {
  m_fields.clear();
  m_bSplit = false;
  m_strLine = line;
}

void CFieldSplitter::SetSeparator(const std::string& separator) {
  m_strSeparator = separator;
  // The old fields stay in m_fields until the next GetField or Split cuts the line again.
  m_bSplit = false;
}

std::string_view CFieldSplitter::NextField(std::string_view line, std::string_view separator,
                                           size_t& start) {
  // Without a separator the whole rest is one field; after the last separator
  // the rest is a field too, also when it is empty.
  const size_t found = separator.empty() ? std::string_view::npos : line.find(separator, start);
  const std::string_view field =
      line.substr(start, found == std::string_view::npos ? std::string_view::npos : found - start);
  // An end position of npos differs from one at the line's end: for "a|" cut at "|", start becomes
  // 2, the line's size, so one more call yields the empty last field and only then sets npos.
  start = found == std::string_view::npos ? std::string_view::npos : found + separator.size();
  return field;
}

int CFieldSplitter::Split() {
  m_fields.clear();
  // m_bSplit stays false here, so each GetField on an empty line comes back through this cheap
  // exit.
  if (m_strLine.empty()) return 0;
  for (size_t start = 0; start != std::string_view::npos;) {
    m_fields.emplace_back(NextField(m_strLine, m_strSeparator, start));
  }
  m_bSplit = true;
  return static_cast<int>(m_fields.size());
}

int CFieldSplitter::SplitFirst(std::string_view line, std::string_view separator,
                               std::string_view* fields, int count) {
  if (line.empty()) return 0;
  int cut = 0;
  // Stops at whichever comes first: "a|b" with a count of 3 sets two fields and returns 2.
  for (size_t start = 0; cut < count && start != std::string_view::npos; ++cut) {
    fields[cut] = NextField(line, separator, start);
  }
  return cut;
}

std::string CFieldSplitter::GetField(int n) {
  if (!m_bSplit) Split();
  // Zero has to be refused here, since it would pass the size check and n - 1 would then wrap to a
  // huge index.
  if (n < 1 || static_cast<size_t>(n) > m_fields.size()) return std::string();
  return m_fields[static_cast<size_t>(n) - 1];
}

}  // namespace tallimer
