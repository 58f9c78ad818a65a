// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the local Euro.htm, read line by line at start (LoadRates), and as
// a text scanned for its keys anywhere (ApplyRateText). Either way every rate a
// row takes is a usable rate or none, the euro and the fixed euro-zone rates stay
// what the law says, the date is at most what the readers collect; and what
// SaveRates's form keeps of the rates read is what the next start reads.
#include <cstdlib>
#include <string>

#include "converter_store.h"
#include "cstring_util.h"
#include "fuzz_support.h"

namespace tallimer::fuzz {
namespace {

bool InDateSet(char c) { return IsDigit(c) || c == '/' || c == ':' || c == '-' || c == ' '; }

void CheckRates(const ConverterStore& store, const CurrencyTable& builtIn,
                const std::string& what) {
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    const CurrencyEntry& row = store.m_currencies[static_cast<size_t>(k)];
    const double rate = row.m_dRate;
    if (row.m_bFixedRate || k == store.m_nEuroIndex) {
      FUZZ_CHECK(rate == builtIn[static_cast<size_t>(k)].m_dRate, row.m_strIso + what);
    } else {
      FUZZ_CHECK(IsUsableRate(rate) || rate == NO_RATE, row.m_strIso + " " + Format("%g", rate));
    }
  }
}

void Check(FuzzedDataProvider& data) {
  WorkFolder::Clear();
  g_bFrancCFP = false;
  const int nFileType = data.ConsumeIntegralInRange<int>(RATE_SHARED_FILE, RATE_INTERNET_URL);
  const std::string bytes = data.ConsumeRemainingBytesAsString();
  FuzzWindow window;

  // The line reader.
  WriteRaw("Euro.htm", bytes);
  ConverterStore store(&window);
  store.BuildCurrencyTable();
  const CurrencyTable builtIn = store.m_currencies;
  store.LoadRates();
  CheckRates(store, builtIn, " read by lines");
  FUZZ_CHECK(store.m_strRateDate.size() <= 10, store.m_strRateDate);

  // What the rate file keeps of them, the next start reads.
  FUZZ_CHECK(store.WriteRateFile("05/02/2001") > 0, "the rate file is written");
  ConverterStore next(&window);
  next.BuildCurrencyTable();
  next.LoadRates();
  FUZZ_CHECK(next.m_strRateDate == "05/02/2001", next.m_strRateDate);
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    const double rate = store.m_currencies[static_cast<size_t>(k)].m_dRate;
    const double kept = k == store.m_nEuroIndex ? rate
                        : IsUsableRate(rate)    ? std::atof(Format("%.6f", rate).c_str())
                                                : NO_RATE;
    FUZZ_CHECK(next.m_currencies[static_cast<size_t>(k)].m_dRate == kept,
               store.m_currencies[static_cast<size_t>(k)].m_strIso);
  }

  // The scanner.
  ConverterStore scanned(&window);
  scanned.BuildCurrencyTable();
  scanned.m_settings.m_nFileType = nFileType;
  scanned.m_strFileTime = "12:34:56";
  scanned.ApplyRateText(bytes);
  CheckRates(scanned, builtIn, " scanned");
  std::string date = scanned.m_strRateDate;
  const std::string withTime = "\r\n12:34:56";
  // A date of the shared file shorter than 12 characters has the file's time
  // below it.
  if (nFileType == RATE_SHARED_FILE && !bytes.empty()) {
    const size_t n = withTime.size();
    const bool bTimed = date.size() >= n && date.compare(date.size() - n, n, withTime) == 0;
    FUZZ_CHECK(bTimed ? date.size() - n < 12 : date.size() >= 12, date);
    if (bTimed) date.resize(date.size() - n);
  }
  FUZZ_CHECK(date.size() <= 49, date);
  for (const char c : date) FUZZ_CHECK(InDateSet(c), date);
}

}  // namespace
}  // namespace tallimer::fuzz

FUZZ_TARGET_OF_DATA(tallimer::fuzz::Check)
