// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the shared rate file that an update fetches: a text of the rate
// file's keys or a document of the central bank. An update that succeeds applies
// only usable rates, never to the euro or a fixed euro-zone row, and a date
// from the built-in day to tomorrow, and stores exactly what it applies, as
// the next start reads it; one that fails changes nothing, not a rate, not the
// date, not a byte of the local file, and says so.
#include <string>

#include "converter_store.h"
#include "cstring_util.h"
#include "fuzz_support.h"
#include "rate_age.h"

namespace tallimer::fuzz {
namespace {

const char LOCAL_FILE[] = "currencyDate='04/01/2001';\r\r\ncurrencyUSD=0.945050;\r\r\n";

void Check(FuzzedDataProvider& data) {
  WorkFolder::Clear();
  g_bFrancCFP = false;
  WriteRaw("shared.htm", data.ConsumeRemainingBytesAsString());
  WriteRaw("Euro.htm", LOCAL_FILE);
  FuzzWindow window;
  ConverterStore store(&window);
  store.BuildCurrencyTable();
  const CurrencyTable builtIn = store.m_currencies;
  store.LoadRates();
  const CurrencyTable before = store.m_currencies;
  const std::string dateBefore = store.m_strRateDate;
  store.m_settings.m_nFileType = RATE_SHARED_FILE;
  store.m_settings.m_strSharedFile = "shared.htm";

  if (!store.UpdateRates()) {
    FUZZ_CHECK(!store.m_strUpdateFailure.empty() && window.nBoxes == 1, store.m_strUpdateFailure);
    FUZZ_CHECK(ReadRaw("Euro.htm") == LOCAL_FILE, store.m_strUpdateFailure);
    FUZZ_CHECK(store.m_strRateDate == dateBefore, store.m_strRateDate);
    for (int k = 0; k < EURO_CURRENCIES; ++k) {
      FUZZ_CHECK(store.m_currencies[static_cast<size_t>(k)].m_dRate ==
                     before[static_cast<size_t>(k)].m_dRate,
                 store.m_currencies[static_cast<size_t>(k)].m_strIso);
    }
    return;
  }

  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    const CurrencyEntry& row = store.m_currencies[static_cast<size_t>(k)];
    if (row.m_bFixedRate || k == store.m_nEuroIndex) {
      FUZZ_CHECK(row.m_dRate == builtIn[static_cast<size_t>(k)].m_dRate, row.m_strIso);
      continue;
    }
    FUZZ_CHECK(IsUsableRate(row.m_dRate) || row.m_dRate == NO_RATE,
               row.m_strIso + " " + Format("%g", row.m_dRate));
  }
  CalendarDay day;
  FUZZ_CHECK(ReadRateDate(store.m_strRateDate, day), store.m_strRateDate);
  CalendarDay builtInDay;
  ReadRateDate(BUILTIN_RATE_DATE, builtInDay);
  FUZZ_CHECK(
      DayNumber(day) >= DayNumber(builtInDay) && DayNumber(day) <= DayNumber(LocalToday()) + 1,
      store.m_strRateDate);

  // The next start reads what is shown.
  ConverterStore next(&window);
  next.BuildCurrencyTable();
  next.LoadRates();
  FUZZ_CHECK(next.m_strRateDate == RateDateText(day), next.m_strRateDate);
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    FUZZ_CHECK(next.m_currencies[static_cast<size_t>(k)].m_dRate ==
                   store.m_currencies[static_cast<size_t>(k)].m_dRate,
               store.m_currencies[static_cast<size_t>(k)].m_strIso + " stored " +
                   Format("%.17g", next.m_currencies[static_cast<size_t>(k)].m_dRate) + " shown " +
                   Format("%.17g", store.m_currencies[static_cast<size_t>(k)].m_dRate));
  }
}

}  // namespace
}  // namespace tallimer::fuzz

FUZZ_TARGET_OF_DATA(tallimer::fuzz::Check)
