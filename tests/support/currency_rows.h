// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the currency table named by their currency, in the order the
// converter builds the table, so that a test says DEM rather than 12.
#pragma once

#include <vector>

#include "currency_entry.h"

namespace tallimer::test {

// Inline, so that a test can take the names alone with
// `using namespace test::currency_rows;`.
inline namespace currency_rows {

// clang-format off
enum Row : int {
  EUR,
  GRD, ESP, FIM, FRF, IEP, ITL, LUF, NLG, ATS, PTE, BEF, DEM,  // the euro zone
  GBP, DKK, SEK, JPY, USD, CAD, CHF, AUD, NZD, HKD             // floating rates
};
// clang-format on

}  // namespace currency_rows

static_assert(HKD + 1 == EURO_CURRENCIES, "one name for every row of the table");

// The rate of every row, in table order.
inline std::vector<double> RatesOf(const CurrencyTable& table) {
  std::vector<double> rates;
  for (const CurrencyEntry& row : table) rates.push_back(row.m_dRate);
  return rates;
}

}  // namespace tallimer::test
