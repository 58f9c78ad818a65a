#include "field_splitter.h"

namespace tallimer {

void CFieldSplitter::SetLine(const std::string& line) {
  m_fields.clear();
  m_bSplit = false;
  m_strLine = line;
}

void CFieldSplitter::SetSeparator(const std::string& separator) {
  m_strSeparator = separator;
  m_bSplit = false;
}

int CFieldSplitter::Split() {
  m_fields.clear();
  if (m_strLine.empty()) return 0;
  if (m_strSeparator.empty()) {
    m_fields.push_back(m_strLine);
  } else {
    size_t start = 0;
    for (size_t found = m_strLine.find(m_strSeparator); found != std::string::npos;
         found = m_strLine.find(m_strSeparator, start)) {
      m_fields.push_back(m_strLine.substr(start, found - start));
      start = found + m_strSeparator.size();
    }
    // The rest after the last separator is a field too, also when it is empty.
    m_fields.push_back(m_strLine.substr(start));
  }
  m_bSplit = true;
  return static_cast<int>(m_fields.size());
}

std::string CFieldSplitter::GetField(int n) {
  if (!m_bSplit) Split();
  if (n < 1 || static_cast<size_t>(n) > m_fields.size()) return std::string();
  return m_fields[static_cast<size_t>(n) - 1];
}

}  // namespace tallimer
