// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a file of the converter, read in text mode, cut into lines and
// records, and any text written and read back. The file reads as its bytes
// translated (CR LF as LF, up to 0x1A), whatever its blocks; no line holds a
// break; the record index, of the text and streamed from the file, finds what
// FindRecord finds, key for key; the fields of a line put together are the line;
// and a text written reads back as it was.
#include <string>
#include <string_view>
#include <vector>

#include "field_splitter.h"
#include "fuzz_support.h"
#include "text_file.h"

namespace tallimer::fuzz {
namespace {

void CheckFields(const std::string& line, const std::string& separator) {
  CFieldSplitter splitter;
  splitter.SetSeparator(separator);
  splitter.SetLine(line);
  const int n = splitter.Split();
  std::string joined;
  for (int i = 1; i <= n; ++i) joined += (i > 1 ? separator : "") + splitter.GetField(i);
  FUZZ_CHECK(joined == line, line);
  FUZZ_CHECK(n == 0 || !separator.empty() || n == 1, line);
  std::string_view first[3];
  CFieldSplitter::SplitFirst(line, separator, first, 3);
  for (int i = 0; i < 3; ++i) {
    FUZZ_CHECK(first[i] == splitter.GetField(i + 1), line + " field " + std::to_string(i + 1));
  }
}

void Check(FuzzedDataProvider& data) {
  WorkFolder::Clear();
  const std::string separator = data.ConsumeRandomLengthString(3);
  const std::string extraKey = data.ConsumeRandomLengthString(16);
  const size_t nPicks = data.ConsumeIntegralInRange<size_t>(0, 4);
  std::vector<size_t> picks;
  for (size_t i = 0; i < nPicks; ++i) picks.push_back(data.ConsumeIntegral<uint16_t>());
  const std::string bytes = data.ConsumeRemainingBytesAsString();
  WriteRaw("in.txt", bytes);

  CTextFile file;
  file.ReadFile("in.txt");
  FUZZ_CHECK(file.m_strText == TextOfFile(bytes), bytes);
  CTextFile bounded;
  FUZZ_CHECK(bounded.ReadFile("in.txt", bytes.size()) && bounded.m_strText == file.m_strText,
             bytes);
  if (!bytes.empty()) {
    FUZZ_CHECK(!bounded.ReadFile("in.txt", bytes.size() - 1), bytes);
    FUZZ_CHECK(bounded.m_strText == file.m_strText, "a refused read adds nothing");
  }

  // The lines, and the keys of a few of them.
  file.m_strSeparator = separator;
  std::vector<std::string> keys = {extraKey};
  std::vector<std::string> lines;
  std::string line;
  size_t nLineBytes = 0;
  while (file.ReadLine(line)) {
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos, line);
    nLineBytes += line.size();
    lines.push_back(line);
  }
  FUZZ_CHECK(line.empty() && nLineBytes <= file.m_strText.size(), file.m_strText);
  for (const size_t pick : picks) {
    if (lines.empty()) break;
    const std::string& picked = lines[pick % lines.size()];
    CFieldSplitter splitter;
    splitter.SetSeparator(separator);
    splitter.SetLine(picked);
    keys.push_back(splitter.GetField(1));
    CheckFields(picked, separator);
  }

  const RecordIndex inMemory(file, keys);
  const RecordIndex streamed("in.txt", separator, keys);
  FUZZ_CHECK(inMemory.HasText() == !file.m_strText.empty(), bytes);
  FUZZ_CHECK(streamed.HasText() == !file.m_strText.empty(), bytes);
  for (const std::string& key : keys) {
    std::string value2 = "-", value3 = "-";
    const bool bFound = file.FindRecord(key, value2, value3);
    for (const RecordIndex* index : {&inMemory, &streamed}) {
      std::string indexed2 = "-", indexed3 = "-";
      FUZZ_CHECK(index->FindRecord(key, indexed2, indexed3) == bFound, key);
      FUZZ_CHECK(indexed2 == value2 && indexed3 == value3, key + ": " + indexed2 + " " + value2);
    }
  }

  // Written, then read back.
  CTextFile written;
  written.SetText(file.m_strText);
  const int nWritten = written.WriteFile("out.txt");
  FUZZ_CHECK(nWritten == (file.m_strText.empty() ? -2 : static_cast<int>(file.m_strText.size())),
             std::to_string(nWritten));
  if (nWritten > 0) {
    CTextFile back;
    back.ReadFile("out.txt");
    FUZZ_CHECK(back.m_strText == file.m_strText, file.m_strText);
  }
}

}  // namespace
}  // namespace tallimer::fuzz

FUZZ_TARGET_OF_DATA(tallimer::fuzz::Check)
