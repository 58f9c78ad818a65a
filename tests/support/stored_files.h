// SPDX-License-Identifier: GPL-3.0-or-later
// What the converter's files hold, as the tests of its storage expect them.
// Apart from scoped_temp_dir.h, which tests without the storage library include.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "cstring_util.h"
#include "source_settings.h"
#include "text_file.h"

namespace tallimer::test {

// Lines as the converter stores them: every CR LF of its text is written as
// CR CR LF on disk.
inline std::string OnDisk(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\r\n";
  return bytes;
}

// Euro.cfg as a converter with the built-in settings writes it, followed by
// `extra` lines (hidden rows, the CFP mode).
inline std::string DefaultConfigOnDisk(const std::vector<std::string>& extra = {}) {
  std::vector<std::string> lines = {"//Configuration file of the Tallimer v3.0",
                                    "BGCOLOR=3",
                                    "IndStart=0",
                                    "FileType=3",
                                    "IntranetURL=",
                                    std::string("InternetURL=") + DEFAULT_INTERNET_URL,
                                    std::string("SharedFile=") + DEFAULT_INTRANET_URL,
                                    "WebCountry=Suisse"};
  lines.insert(lines.end(), extra.begin(), extra.end());
  return OnDisk(lines);
}

// The text of a file as the converter reads it; empty when it cannot be read.
inline std::string ReadText(const std::string& path) {
  CTextFile file;
  file.ReadFile(path);
  return file.m_strText;
}

// Writes `text` as the converter writes its files: what CTextFile::WriteFile
// returns.
inline int WriteText(const std::string& path, const std::string& text) {
  CTextFile file;
  file.SetText(text);
  return file.WriteFile(path);
}

// Today's date as the rate file stores it. A test that compares with it takes it
// before and after the save and accepts either, so that midnight cannot fail it.
inline std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Format("%02d/%02d/%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

}  // namespace tallimer::test
