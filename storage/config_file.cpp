// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration file Euro.cfg: colour scheme, ring position, rate source and
// its locations, web country, hidden rows and the CFP mode.
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "converter_store.h"
#include "cstring_util.h"
#include "text_file.h"

namespace tallimer {
namespace {

// Rows whose hidden flag the file keeps: the last euro-zone row and the others.
constexpr int FIRST_HIDE_INDEX = 12;
constexpr int LAST_HIDE_INDEX = 22;

// atoi as the Windows C library has it: blanks, sign, digits; a number beyond the
// range of int gives INT_MAX or INT_MIN rather than wrapping around.
int ToInt(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

void SetIfNotEmpty(std::string& member, const std::string& value) {
  if (!value.empty()) member = value;
}

std::string HideKey(int n) { return Format("Hide_%d", n); }

// Every key LoadConfig looks up.
std::vector<std::string> ConfigKeys() {
  std::vector<std::string> keys = {"BGCOLOR",     "IndStart",   "FileType",   "IntranetURL",
                                   "InternetURL", "SharedFile", "WebCountry", "FrancCFP"};
  for (int n = FIRST_HIDE_INDEX; n <= LAST_HIDE_INDEX; ++n) keys.push_back(HideKey(n));
  return keys;
}

}  // namespace

void ConverterStore::OpenFiles() {
  LoadConfig();
  BuildCurrencyTable();
}

void ConverterStore::LoadConfig() {
  // One pass over the file for all the keys, however big it is.
  const RecordIndex records(m_settings.m_strConfigFile, "=", ConfigKeys());
  if (!records.HasText()) return;
  const auto value = [&records](const std::string& key) { return records.FindValue(key); };

  m_nBackColor = ToInt(value("BGCOLOR").substr(0, 1));
  m_nIndStart = ToInt(value("IndStart"));
  if (m_nIndStart > 13) m_nIndStart = 0;
  if (m_nBackColor < 1 || m_nBackColor > 3) m_nBackColor = 1;
  for (int n = FIRST_HIDE_INDEX; n <= LAST_HIDE_INDEX; ++n) {
    m_currencies[static_cast<size_t>(n)].m_bHidden = ToInt(value(HideKey(n))) == 1;
  }
  Window().ApplyBackColor();

  const int fileType = ToInt(value("FileType"));
  if (fileType > 0) m_settings.m_nFileType = fileType;
  if (m_settings.m_nFileType > RATE_INTERNET_URL) m_settings.m_nFileType = RATE_SHARED_FILE;
  // The location keys are crossed, as the files of every earlier version have them.
  SetIfNotEmpty(m_settings.m_strSharedFile, value("IntranetURL"));
  SetIfNotEmpty(m_settings.m_strInternetUrl, value("InternetURL"));
  SetIfNotEmpty(m_settings.m_strIntranetUrl, value("SharedFile"));
  SetIfNotEmpty(m_settings.m_strWebCountry, value("WebCountry"));
  // The file only ever turns the CFP mode on.
  if (value("FrancCFP") == "Y") g_bFrancCFP = true;
}

void ConverterStore::SaveConfig() {
  CTextFile file;
  file.SetText("//Configuration file of the Tallimer v3.0\r\n");
  std::string& text = file.m_strText;
  text += Format("BGCOLOR=%d\r\n", m_nBackColor);
  text += Format("IndStart=%d\r\n", m_nIndStart);
  text += Format("FileType=%d\r\n", m_settings.m_nFileType);
  text += "IntranetURL=" + m_settings.m_strSharedFile + "\r\n";
  text += "InternetURL=" + m_settings.m_strInternetUrl + "\r\n";
  text += "SharedFile=" + m_settings.m_strIntranetUrl + "\r\n";
  text += "WebCountry=" + m_settings.m_strWebCountry + "\r\n";
  for (int n = FIRST_HIDE_INDEX; n <= LAST_HIDE_INDEX; ++n) {
    if (m_currencies[static_cast<size_t>(n)].m_bHidden) text += Format("Hide_%d=1;\r\n", n);
  }
  if (g_bFrancCFP) text += "FrancCFP=Y\r\n";
  // A file that cannot be written keeps its old contents; nothing is reported.
  file.WriteFile(m_settings.m_strConfigFile);
  Window().InvalidateWindow();
}

}  // namespace tallimer
