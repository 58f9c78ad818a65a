// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as Euro.cfg, read at the window's start. Whatever the file holds, the
// colour scheme is one of three, the ring's start at most 13, the source one of
// three, only the rows the file may hide are hidden, the locations hold no line
// break; and what SaveConfig then writes reads back into the same settings and is
// written again byte for byte.
#include <string>

#include "converter_store.h"
#include "fuzz_support.h"

namespace tallimer::fuzz {
namespace {

struct Settings {
  int nBackColor, nIndStart, nFileType;
  std::string shared, internet, intranet, country;
  std::string hidden;
  bool bCfp;
  bool operator==(const Settings& o) const {
    return nBackColor == o.nBackColor && nIndStart == o.nIndStart && nFileType == o.nFileType &&
           shared == o.shared && internet == o.internet && intranet == o.intranet &&
           country == o.country && hidden == o.hidden && bCfp == o.bCfp;
  }
};

// The file of the current folder read as the window's start reads it.
Settings Load() {
  FuzzWindow window;
  ConverterStore store(&window);
  store.LoadConfig();
  store.BuildCurrencyTable();
  Settings s{store.m_nBackColor,
             store.m_nIndStart,
             store.m_settings.m_nFileType,
             store.m_settings.m_strSharedFile,
             store.m_settings.m_strInternetUrl,
             store.m_settings.m_strIntranetUrl,
             store.m_settings.m_strWebCountry,
             std::string(),
             g_bFrancCFP};
  for (const CurrencyEntry& row : store.m_currencies) s.hidden += row.m_bHidden ? 'H' : '-';
  return s;
}

void Save(const Settings& s) {
  FuzzWindow window;
  ConverterStore store(&window);
  store.BuildCurrencyTable();
  store.m_nBackColor = s.nBackColor;
  store.m_nIndStart = s.nIndStart;
  store.m_settings.m_nFileType = s.nFileType;
  store.m_settings.m_strSharedFile = s.shared;
  store.m_settings.m_strInternetUrl = s.internet;
  store.m_settings.m_strIntranetUrl = s.intranet;
  store.m_settings.m_strWebCountry = s.country;
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    store.m_currencies[static_cast<size_t>(k)].m_bHidden = s.hidden[static_cast<size_t>(k)] == 'H';
  }
  g_bFrancCFP = s.bCfp;
  store.SaveConfig();
}

void Check(FuzzedDataProvider& data) {
  WorkFolder::Clear();
  const bool bCfpBefore = data.ConsumeBool();
  WriteRaw("Euro.cfg", data.ConsumeRemainingBytesAsString());
  g_bFrancCFP = bCfpBefore;
  const Settings read = Load();
  FUZZ_CHECK(read.nBackColor >= 1 && read.nBackColor <= 3, std::to_string(read.nBackColor));
  FUZZ_CHECK(read.nIndStart <= 13, std::to_string(read.nIndStart));
  FUZZ_CHECK(read.nFileType >= 1 && read.nFileType <= 3, std::to_string(read.nFileType));
  FUZZ_CHECK(read.hidden.find('H') == std::string::npos || read.hidden.find('H') >= 12,
             read.hidden);
  FUZZ_CHECK(read.bCfp || !bCfpBefore, "the file never turns the CFP mode off");
  for (const std::string* location :
       {&read.shared, &read.internet, &read.intranet, &read.country}) {
    FUZZ_CHECK(location->find_first_of("\r\n") == std::string::npos, *location);
  }

  Save(read);
  const std::string saved = ReadRaw("Euro.cfg");
  g_bFrancCFP = false;
  const Settings again = Load();
  FUZZ_CHECK(again == read, saved);
  Save(again);
  FUZZ_CHECK(ReadRaw("Euro.cfg") == saved, saved);
  g_bFrancCFP = false;
}

}  // namespace
}  // namespace tallimer::fuzz

FUZZ_TARGET_OF_DATA(tallimer::fuzz::Check)
