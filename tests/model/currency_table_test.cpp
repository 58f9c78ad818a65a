// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <utility>

#include "converter_core.h"
#include "currency_rows.h"
#include "recording_window.h"

namespace tallimer {
namespace {

using namespace test::currency_rows;
using Converter = test::Recorded<ConverterCore>;

// Checks how BuildCurrencyTable fills the converter's 23 rows, what a build overwrites or leaves
// alone, and where AddCurrency refuses a row. Converters are local to each test, so no rows carry
// over from one to the next. The CFP switch g_bFrancCFP is a global that the build reads for the
// France row's name, so its value at the moment of the call matters. Rows are reached by index,
// either as a number or through the currency names, which a test of their own checks against the
// codes in the table.
class CurrencyTableTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each test, so this member is constructed and
  // destroyed around every test body.
  test::CfpModeReset cfp;
};

TEST_F(CurrencyTableTest, DefaultEntryHasNoRateAndTwoDecimalWideFormat) {
  const CurrencyEntry entry;
  // The width belongs to an unfilled entry only: 51.129188 prints as ten blanks and "51.13" here,
  // while a built row's "%.2f" gives "51.13" alone.
  EXPECT_EQ(entry.m_strFormat, "%15.2f");
  EXPECT_EQ(entry.m_dRate, -1.0);
  EXPECT_EQ(entry.m_bRounded, 1);
  EXPECT_FALSE(entry.m_bHidden);
  EXPECT_FALSE(entry.m_bFixedRate);
  EXPECT_EQ(entry.m_dValue, 0.0);
  EXPECT_EQ(entry.m_nChangeCount, 0);
}

TEST_F(CurrencyTableTest, BuildFillsEveryRowInOrderWithItsRateAndDecimals) {
  struct Expected {
    const char* country;
    const char* iso;
    double rate;
    const char* format;
    bool fixed;
  };
  // Rates are units per euro: 100 DEM / 1.95583 gives 51.13 EUR. The order is part of the check,
  // since row k is compared with entry k. One row too many does not compile; one too few would
  // leave null pointers for the loop to compare.
  const Expected rows[EURO_CURRENCIES] = {
      {"EU", "EUR", 1.0, "%.2f", true},        {"GR", "GRD", 340.75, "%.0f", true},
      {"ES", "ESP", 166.386, "%.0f", true},    {"FI", "FIM", 5.94573, "%.2f", true},
      {"FR", "FRF", 6.55957, "%.2f", true},    {"IE", "IEP", 0.787564, "%.2f", true},
      {"IT", "ITL", 1936.27, "%.0f", true},    {"LU", "LUF", 40.3399, "%.0f", true},
      {"NL", "NLG", 2.20371, "%.2f", true},    {"AT", "ATS", 13.7603, "%.2f", true},
      {"PT", "PTE", 200.482, "%.0f", true},    {"BE", "BEF", 40.3399, "%.0f", true},
      {"DE", "DEM", 1.95583, "%.2f", true},    {"GB", "GBP", 0.62975, "%.2f", false},
      {"DK", "DKK", 7.45935, "%.2f", false},   {"SE", "SEK", 8.92885, "%.2f", false},
      {"JP", "JPY", 108.05705, "%.0f", false}, {"US", "USD", 0.94505, "%.2f", false},
      {"CA", "CAD", 1.41385, "%.2f", false},   {"CH", "CHF", 1.5183, "%.2f", false},
      {"AU", "AUD", 1.6795, "%.2f", false},    {"NZ", "NZD", 2.1333, "%.2f", false},
      {"HK", "HKD", 7.371, "%.2f", false},
  };
  Converter conv;
  // Starts away from 0, so that the check after the build proves a reset and not just an untouched
  // default.
  conv.m_nEuroIndex = 5;
  conv.BuildCurrencyTable();
  EXPECT_EQ(conv.m_nEuroIndex, 0);
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    SCOPED_TRACE(k);
    const CurrencyEntry& e = conv.m_currencies[static_cast<size_t>(k)];
    EXPECT_EQ(e.m_strCountry, rows[k].country);
    EXPECT_EQ(e.m_strIso, rows[k].iso);
    // Exact equality of doubles holds because the build stores the rate as given; arithmetic on it
    // could change the last bits and fail here.
    EXPECT_EQ(e.m_dRate, rows[k].rate);
    EXPECT_EQ(e.m_strFormat, rows[k].format);
    EXPECT_EQ(e.m_bFixedRate, rows[k].fixed);
    EXPECT_EQ(e.m_dValue, 0.0);
    EXPECT_EQ(e.m_bRounded, 1);
  }
  // Accented names keep their Windows-1252 bytes.
  EXPECT_EQ(conv.m_currencies[ESP].m_strCountryName, "Espa\361a");
  // An octal escape ends after three digits, so the "a" stays a letter; a hexadecimal one would
  // take it in as a further digit.
  EXPECT_EQ(conv.m_currencies[FRF].m_strCurrencyName, "Franc fran\347ais");
  EXPECT_EQ(conv.m_currencies[LUF].m_strCurrencyName, "Franc belge/lux.");
  EXPECT_EQ(conv.m_currencies[BEF].m_strCurrencyName, "Belgische frank");
  EXPECT_EQ(conv.m_currencies[HKD].m_strCountryName, "Hong Kong Territory");
}

// The tests name rows by their currency: each name must be the row of that code.
TEST_F(CurrencyTableTest, EveryRowNameOfTheTestsIsTheRowOfItsCurrency) {
  // The code stands beside each name as text because the name itself is only an int at run time.
  const std::pair<int, const char*> names[] = {
      {EUR, "EUR"}, {GRD, "GRD"}, {ESP, "ESP"}, {FIM, "FIM"}, {FRF, "FRF"}, {IEP, "IEP"},
      {ITL, "ITL"}, {LUF, "LUF"}, {NLG, "NLG"}, {ATS, "ATS"}, {PTE, "PTE"}, {BEF, "BEF"},
      {DEM, "DEM"}, {GBP, "GBP"}, {DKK, "DKK"}, {SEK, "SEK"}, {JPY, "JPY"}, {USD, "USD"},
      {CAD, "CAD"}, {CHF, "CHF"}, {AUD, "AUD"}, {NZD, "NZD"}, {HKD, "HKD"},
  };
  Converter conv;
  conv.BuildCurrencyTable();
  for (const auto& [k, iso] : names) {
    EXPECT_EQ(conv.m_currencies[static_cast<size_t>(k)].m_strIso, iso) << k;
  }
}

TEST_F(CurrencyTableTest, FranceRowNameFollowsTheCfpModeOnlyAtBuildTime) {
  Converter off;
  off.BuildCurrencyTable();
  // The first converter is already built, so its row must still say "France" when it is compared
  // with the switch on.
  g_bFrancCFP = true;
  Converter on;
  on.BuildCurrencyTable();
  EXPECT_EQ(off.m_currencies[FRF].m_strCountryName, "France");
  EXPECT_EQ(on.m_currencies[FRF].m_strCountryName, "France TOM");
  EXPECT_EQ(on.m_currencies[FRF].m_strIso, off.m_currencies[FRF].m_strIso);
  EXPECT_EQ(on.m_currencies[FRF].m_dRate, off.m_currencies[FRF].m_dRate);
  EXPECT_EQ(on.m_currencies[FRF].m_strCurrencyName, off.m_currencies[FRF].m_strCurrencyName);
  // Switching later changes the conversion, not the name.
  g_bFrancCFP = false;
  EXPECT_EQ(on.m_currencies[FRF].m_strCountryName, "France TOM");
}

TEST_F(CurrencyTableTest, BuildKeepsHiddenFlagsChangeCountsAndSourceRows) {
  Converter conv;
  conv.m_currencies[20].m_bHidden = true;
  conv.m_currencies[3].m_nChangeCount = 4;
  // The default is 1, so a build that set this flag would be noticed.
  conv.m_currencies[7].m_bRounded = 0;
  conv.m_id = 9;
  conv.m_nLastSource = 6;
  conv.BuildCurrencyTable();
  EXPECT_TRUE(conv.m_currencies[20].m_bHidden);
  EXPECT_EQ(conv.m_currencies[3].m_nChangeCount, 4);
  EXPECT_EQ(conv.m_currencies[7].m_bRounded, 0);
  EXPECT_EQ(conv.m_id, 9);
  EXPECT_EQ(conv.m_nLastSource, 6);
}

TEST_F(CurrencyTableTest, AddCurrencyStopsAtTheEndOfTheTable) {
  Converter conv;
  conv.BuildCurrencyTable();
  const CurrencyTable before = conv.m_currencies;
  // Valid rows are 0 to 22: 23 is the first index past the end, and -1 lies just before the start.
  EXPECT_EQ(conv.AddCurrency(23, "XX", "Nowhere", "XXX", "None", false, 2.0, 2), -1);
  EXPECT_EQ(conv.AddCurrency(-1, "XX", "Nowhere", "XXX", "None", false, 2.0, 2), -1);
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    EXPECT_EQ(conv.m_currencies[static_cast<size_t>(k)].m_strIso,
              before[static_cast<size_t>(k)].m_strIso);
  }
  // The last row is still accepted and replaces HKD. The result is the index after it, 23, which
  // as a row is refused above.
  EXPECT_EQ(conv.AddCurrency(22, "XX", "Nowhere", "XXX", "None", false, 2.0, 2), 23);
  EXPECT_EQ(conv.m_currencies[22].m_strIso, "XXX");
  EXPECT_EQ(conv.m_currencies[22].m_dRate, 2.0);
}

}  // namespace
}  // namespace tallimer
