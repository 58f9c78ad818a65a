// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a document of the central bank's daily rates. A document that is
// read gives a real day and each currency once, with a usable rate or none; one
// that is not read says why and gives nothing.
#include <set>
#include <string>

#include "cstring_util.h"
#include "currency_entry.h"
#include "fuzz_support.h"
#include "rate_age.h"
#include "reference_rates.h"

namespace tallimer::fuzz {
namespace {

void Check(const std::string& text) {
  IsReferenceRateDocument(text);
  ReferenceRates rates;
  rates.strDate = "untouched";
  rates.rates = {{"XXX", 1.0}};
  std::string why;
  if (!ReadReferenceRates(text, rates, why)) {
    FUZZ_CHECK(!why.empty(), text);
    FUZZ_CHECK(rates.strDate == "untouched" && rates.rates.size() == 1, why);
    return;
  }
  CalendarDay day;
  FUZZ_CHECK(rates.strDate.size() == 10 && ReadRateDate(rates.strDate, day) &&
                 RateDateText(day) == rates.strDate,
             rates.strDate);
  std::set<std::string> seen;
  for (const auto& [currency, rate] : rates.rates) {
    FUZZ_CHECK(seen.insert(currency).second, "listed twice: " + currency);
    FUZZ_CHECK(IsUsableRate(rate) || rate == NO_RATE, currency + " " + Format("%g", rate));
  }
}

}  // namespace
}  // namespace tallimer::fuzz

FUZZ_TARGET_OF_BYTES(tallimer::fuzz::Check)
