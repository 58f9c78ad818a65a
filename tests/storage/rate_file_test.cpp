// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "converter_store.h"
#include "cstring_util.h"
#include "currency_rows.h"
#include "recording_store_window.h"
#include "scoped_temp_dir.h"
#include "stored_files.h"
#include "text_file.h"

namespace tallimer {
namespace {

using namespace test::currency_rows;
using test::DataPath;
using test::RatesOf;
using test::ReadBytes;
using test::Today;
using test::WriteBytes;
using Store = test::RecordedStore;
using namespace std::string_literals;

// The floating rates of tests/data/Euro.htm, dated 05/02/2001.
struct FixtureRate {
  int index;
  double rate;
};
const FixtureRate FIXTURE_RATES[] = {
    {GBP, 0.612345}, {DKK, 7.4631}, {SEK, 9.0123}, {JPY, 123.456789}, {USD, 1.05321},
    {CAD, 1.6204},   {CHF, 1.4682}, {AUD, 1.9017}, {NZD, 2.2108},     {HKD, 8.2145}};

class RateFileTest : public ::testing::Test {
 protected:
  RateFileTest() { store.BuildCurrencyTable(); }
  double Rate(int k) const { return store.m_currencies[static_cast<size_t>(k)].m_dRate; }
  double& RateOf(int k) { return store.m_currencies[static_cast<size_t>(k)].m_dRate; }

  test::ScopedTempDir dir;
  Store store;
};

// ------------------------------------------------------------------ SaveRates and LoadRates

TEST_F(RateFileTest, SaveWritesTheDateAndEveryRowButTheEuro) {
  for (const FixtureRate& r : FIXTURE_RATES) RateOf(r.index) = r.rate;
  const std::string before = Today();
  store.SaveRates();
  const std::string after = Today();
  ASSERT_TRUE(store.m_strRateDate == before || store.m_strRateDate == after) << store.m_strRateDate;

  // The fixture but for its date line.
  std::string expected = ReadBytes(DataPath("Euro.htm"));
  const std::string fixtureDate = "currencyDate='05/02/2001';\r\r\n";
  ASSERT_EQ(expected.rfind(fixtureDate, 0), 0u);
  expected.replace(0, fixtureDate.size(), "currencyDate='" + store.m_strRateDate + "';\r\r\n");
  EXPECT_EQ(ReadBytes("Euro.htm"), expected);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"Euro.htm"});
  EXPECT_TRUE(store.boxes.empty());
  EXPECT_EQ(store.pushes, 0) << "the caller pushes the date into the window";
}

TEST_F(RateFileTest, LoadReadsTheFloatingRatesOfTheFixture) {
  store.m_settings.m_strRateFile = DataPath("Euro.htm");
  store.LoadRates();
  EXPECT_EQ(store.m_strRateDate, "05/02/2001");
  for (const FixtureRate& r : FIXTURE_RATES) EXPECT_EQ(Rate(r.index), r.rate) << r.index;
  // The file holds the legal rates, as every file of SaveRates does.
  EXPECT_EQ(Rate(DEM), 1.95583);
  EXPECT_EQ(Rate(GRD), 340.75);
  EXPECT_EQ(Rate(EUR), 1.0);
}

// The rate update keeps a downloaded text as the local file: what it lists for
// the euro zone must not change the legal rates at the next start.
TEST_F(RateFileTest, LoadKeepsTheFixedRatesWhateverTheFileLists) {
  const std::vector<double> built = RatesOf(store.m_currencies);
  WriteBytes("Euro.htm",
             "currencyDate='05/02/2001';\r\r\ncurrencyDEM=2.5;\r\r\ncurrencyFRF=7;\r\r\n"
             "currencyGRD=1;\r\r\ncurrencyEUR=2;\r\r\ncurrencyUSD=1.5;\r\r\n");
  store.LoadRates();
  std::vector<double> expected = built;
  expected[USD] = 1.5;
  EXPECT_EQ(RatesOf(store.m_currencies), expected);
  EXPECT_EQ(store.m_strRateDate, "05/02/2001");
}

TEST_F(RateFileTest, SaveThenLoadRestoresEveryRateToSixDecimals) {
  const double rates[] = {0.6297512345, 7.4593549, 1e-6,   108.0570549, 0.94505,
                          1.41385,      1.5183,    1.6795, 2.1333,      1234567.891234567};
  for (int k = GBP; k <= HKD; ++k) RateOf(k) = rates[k - GBP];
  store.SaveRates();

  Store loaded;
  loaded.BuildCurrencyTable();
  loaded.LoadRates();
  EXPECT_EQ(loaded.m_strRateDate, store.m_strRateDate);
  for (int k = 1; k < EURO_CURRENCIES; ++k) {
    EXPECT_EQ(Format("%.6f", loaded.m_currencies[static_cast<size_t>(k)].m_dRate),
              Format("%.6f", Rate(k)))
        << k;
    EXPECT_NEAR(loaded.m_currencies[static_cast<size_t>(k)].m_dRate, Rate(k), 5e-7) << k;
  }
}

// A file of SaveRates reads back and is written again byte for byte, a row it
// stores without a rate (0.000000) included.
TEST_F(RateFileTest, AFileOfSaveRatesReadsAndWritesBackByteForByte) {
  RateOf(USD) = 0.0;
  RateOf(JPY) = 161.69;
  RateOf(SEK) = 0.000001;
  ASSERT_GE(store.WriteRateFile("05/02/2001"), 0);
  const std::string written = ReadBytes("Euro.htm");

  Store loaded;
  loaded.BuildCurrencyTable();
  loaded.LoadRates();
  EXPECT_EQ(loaded.m_strRateDate, "05/02/2001");
  EXPECT_EQ(loaded.m_currencies[USD].m_dRate, 0.0);
  ASSERT_GE(loaded.WriteRateFile(loaded.m_strRateDate), 0);
  EXPECT_EQ(ReadBytes("Euro.htm"), written);
}

TEST_F(RateFileTest, LoadComparesYearThenMonthThenDay) {
  struct Case {
    std::string shown;
    std::string fileDate;
    bool read;
  };
  const Case cases[] = {
      {"04/01/2001", "03/01/2001", false},
      {"04/01/2001", "04/01/2001", true},  // equal dates pass
      {"04/01/2001", "05/02/2001", true},
      {"04/01/2001", "01/02/2001", true},   // a later month, an earlier day
      {"04/01/2001", "31/12/2000", false},  // an earlier year, a later month and day
      {"31/12/2001", "01/01/2002", true},
      {"01/01/2002", "31/12/2001", false},
      {"04/01/2001\r\n10:20:30", "04/01/2001", true},  // a shown time is not compared
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown + " shown, file of " + c.fileDate);
    Store loaded;
    loaded.BuildCurrencyTable();
    loaded.m_strRateDate = c.shown;
    WriteBytes("Euro.htm", "currencyDate='" + c.fileDate + "';\r\r\ncurrencyUSD=1.5;\r\r\n");
    loaded.LoadRates();
    EXPECT_EQ(loaded.m_strRateDate, c.read ? c.fileDate : c.shown);
    EXPECT_EQ(loaded.m_currencies[USD].m_dRate, c.read ? 1.5 : 0.94505);
  }
}

TEST_F(RateFileTest, LoadNeedsEachKeyAtTheStartOfItsLine) {
  struct Case {
    const char* what;
    std::string lines;  // after the date line, as in memory
    double usd;
    double eur;
  };
  const Case cases[] = {
      {"at the start", "currencyUSD=1.5;", 1.5, 1.0},
      {"after blanks", "  currencyUSD=1.5;", 0.94505, 1.0},
      {"after other text", "<p>currencyUSD=1.5;</p>", 0.94505, 1.0},
      {"a blank before the \"=\"", "currencyUSD =1.5;", 0.94505, 1.0},
      {"an empty value", "currencyUSD=", 0.94505, 1.0},
      {"a value that is no number: no rate", "currencyUSD=n/a;", 0.0, 1.0},
      {"the euro", "currencyEUR=2;", 0.94505, 1.0},
      {"below a blank line", "\r\ncurrencyUSD=1.5;", 0.94505, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store loaded;
    loaded.BuildCurrencyTable();
    CTextFile file;
    file.SetText("currencyDate='04/01/2001';\r\n" + c.lines + "\r\n");
    file.WriteFile("Euro.htm");
    loaded.LoadRates();
    EXPECT_EQ(loaded.m_currencies[USD].m_dRate, c.usd);
    EXPECT_EQ(loaded.m_currencies[EUR].m_dRate, c.eur);
  }
}

TEST_F(RateFileTest, LoadWithoutAUsableFileChangesNothing) {
  const std::vector<double> built = RatesOf(store.m_currencies);
  const std::string disks[] = {"", "currencyUSD=1.5;\r\r\n", "\032currencyDate='09/09/2009';"};
  for (const std::string& disk : disks) {
    SCOPED_TRACE(::testing::PrintToString(disk));
    std::remove("Euro.htm");
    if (!disk.empty()) WriteBytes("Euro.htm", disk);
    store.LoadRates();
    EXPECT_EQ(store.m_strRateDate, BUILTIN_RATE_DATE);
    EXPECT_EQ(RatesOf(store.m_currencies), built);
  }
}

TEST_F(RateFileTest, LoadCutsTheDateByPosition) {
  struct Case {
    std::string value;
    std::string date;
  };
  const Case cases[] = {
      {"'05/02/2001';", "05/02/2001"},
      {"'05/02/2001 12:00';", "05/02/2001"},
      {"'05-02-2001'", "05/02/2001"},
      {"'05/02/20011'", "05/02/2001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Store loaded;
    WriteBytes("Euro.htm", "currencyDate=" + c.value + "\r\r\n");
    loaded.LoadRates();
    EXPECT_EQ(loaded.m_strRateDate, c.date);
  }
}

// ------------------------------------------------------------------ ApplyRateText

TEST_F(RateFileTest, ApplyTakesTheFirstRunOfDateCharacters) {
  struct Case {
    std::string text;
    int fileType;
    std::string date;
  };
  const std::string fileRecord = "currencyDate='05/02/2001';\r\ncurrencyUSD=1.1;\r\n";
  const Case cases[] = {
      {fileRecord, RATE_INTERNET_URL, "05/02/2001"},
      {fileRecord, RATE_INTRANET_URL, "05/02/2001"},
      {fileRecord, RATE_SHARED_FILE, "05/02/2001\r\n10:20:30"},        // 10 characters: two lines
      {"x05/02/2001 1;", RATE_SHARED_FILE, "05/02/2001 1"},            // 12 characters: alone
      {"x05/02/2001 ;", RATE_SHARED_FILE, "05/02/2001 \r\n10:20:30"},  // 11
      {"<b>12:00 - 05/02/2001</b>", RATE_INTERNET_URL, "12:00 - 05/02/2001"},
      {"Rates of 05/02/2001", RATE_INTERNET_URL, " "},  // the blank counts
      {"no date at all", RATE_INTERNET_URL, " "},
      {"nodate", RATE_INTERNET_URL, ""},
      {"nodate", RATE_SHARED_FILE, "\r\n10:20:30"},
      {"\0"
       "1/2/3\0"s,
       RATE_INTERNET_URL, "1/2/3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text) + " from source " + std::to_string(c.fileType));
    Store applied;
    applied.m_settings.m_nFileType = c.fileType;
    applied.m_strFileTime = "10:20:30";
    applied.ApplyRateText(c.text);
    EXPECT_EQ(applied.m_strRateDate, c.date);
  }
}

TEST_F(RateFileTest, ApplyFindsAKeyAnywhereButAtTheVeryStart) {
  struct Case {
    std::string text;
    double usd;
  };
  const double old = 0.94505;
  const double none = 0.0;  // a run that is no usable rate: no rate
  const Case cases[] = {
      {"xcurrencyUSD=1.05;", 1.05},
      {"<td>currencyUSD=1.05;</td>", 1.05},
      {"currencyUSD=1.05;", old},                 // a key at position 0 is ignored ...
      {"currencyUSD=1.05; currencyUSD=2;", old},  // ... and so are its repetitions
      {"x currencyUSD = 1.05;", none},            // the blank starts a run that "=" ends
      {"xcurrencyUSD=-1.05;", none},
      {"xcurrencyUSD='1.05'", none},  // the quote starts the run
      {"xcurrencyUSD=1,05;", 1.0},
      {"xcurrencyUSD=\r\n1.05;", 1.05},  // CR LF lies outside the range and is skipped
      {"xcurrencyUSD=abc7.5x", 7.5},     // so are letters before the number
      {"xcurrencyUSD=1.05e3;", 1.05},    // a letter ends the run
      {"xcurrencyUSD", none},            // no run at all
      {"xcurrencyusd=1.05;", old},       // keys are case-sensitive
      {"xcurrencyUS=1.05;", old},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    Store applied;
    applied.BuildCurrencyTable();
    applied.ApplyRateText(c.text);
    EXPECT_EQ(applied.m_currencies[USD].m_dRate, c.usd);
  }
}

TEST_F(RateFileTest, ApplyLeavesTheFixedRowsAndRowsWithoutCode) {
  const std::vector<double> built = RatesOf(store.m_currencies);
  store.m_currencies[CHF].m_strIso = "";  // "currency" alone is no key
  store.ApplyRateText(
      "<html>currencyEUR=2; currencyDEM=2; currencyFRF=7; currencyGRD=1; currency=5;"
      " currencyGBP=0.7; currencyJPY=130</html>");
  std::vector<double> expected = built;
  expected[GBP] = 0.7;
  expected[JPY] = 130;
  EXPECT_EQ(RatesOf(store.m_currencies), expected);
}

TEST_F(RateFileTest, ApplyOfTheFixtureTextTakesTheFloatingRatesOnly) {
  CTextFile file;
  file.ReadFile(DataPath("Euro.htm"));
  ASSERT_FALSE(file.m_strText.empty());
  RateOf(DEM) = 2.0;
  store.ApplyRateText(file.m_strText);
  EXPECT_EQ(store.m_strRateDate, "05/02/2001");
  for (const FixtureRate& r : FIXTURE_RATES) EXPECT_EQ(Rate(r.index), r.rate) << r.index;
  EXPECT_EQ(Rate(DEM), 2.0);
}

TEST_F(RateFileTest, AnEmptyTextChangesNothing) {
  const std::vector<double> built = RatesOf(store.m_currencies);
  store.m_settings.m_nFileType = RATE_SHARED_FILE;
  store.m_strFileTime = "10:20:30";
  store.ApplyRateText("");
  EXPECT_EQ(store.m_strRateDate, BUILTIN_RATE_DATE);
  EXPECT_EQ(RatesOf(store.m_currencies), built);
}

TEST_F(RateFileTest, RunsAreCutAtFortyNineCharacters) {
  const std::string dateRun(10000, '1');
  store.m_settings.m_nFileType = RATE_SHARED_FILE;
  store.ApplyRateText("currencyDate='" + dateRun + "';\r\ncurrencyUSD=" + std::string(48, '0') +
                      "1.5;\r\ncurrencyGBP=0." + std::string(60, '0') + "1;");
  EXPECT_EQ(store.m_strRateDate, std::string(49, '1'));
  EXPECT_EQ(Rate(USD), 1.0);  // 48 zeros and the 1: the ".5" lies beyond
  EXPECT_EQ(Rate(GBP), 0.0);  // the 1 lies beyond the 49th character: 0, no rate
}

// One rule for both readers: a value that is no usable rate (no finite number
// from 0.000001 to 1,000,000,000) leaves the row with no rate, whose amount
// stays empty: never "inf", never the built-in rate under the file's date.
TEST_F(RateFileTest, BothReadersTakeAValueThatIsNoUsableRateAsNoRate) {
  const double none = 0.0;
  struct Case {
    const char* value;  // after "currencyUSD="
    double loaded;      // by LoadRates, from its own line
    double applied;     // by ApplyRateText, which takes blanks, signs and digits only
  };
  const Case cases[] = {
      {"1.05;", 1.05, 1.05},
      {"0.002;", 0.002, 0.002},
      {"0.000001;", 0.000001, 0.000001},  // the smallest the file's six decimals keep
      {"1000000000;", 1e9, 1e9},
      {"0.0000009;", none, none},
      {"0.0000004;", none, none},  // SaveRates would store it as 0.000000
      {"1000000001;", none, none},
      {"1e308;", none, 1.0},  // the scanner stops at the letter
      {"0;", none, none},
      {"0.000000;", none, none},
      {"-0;", none, none},
      {"-2;", none, none},
      {"abc;", none, none},
      {"N/A;", none, none},
      {"1e999;", none, 1.0},
      {"inf;", none, none},
      {"-inf;", none, none},
      {"nan;", none, none},
      {";", none, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Store loaded;
    loaded.BuildCurrencyTable();
    WriteBytes("Euro.htm", "currencyDate='05/02/2001';\r\r\ncurrencyUSD="s + c.value + "\r\r\n");
    loaded.LoadRates();
    EXPECT_EQ(loaded.m_strRateDate, "05/02/2001");
    EXPECT_EQ(loaded.m_currencies[USD].m_dRate, c.loaded);
    loaded.Type(DEM, "100");
    EXPECT_EQ(loaded.fields[USD].empty(), c.loaded == none) << loaded.fields[USD];
    EXPECT_EQ(loaded.fields[USD].find("inf"), std::string::npos) << loaded.fields[USD];

    Store applied;
    applied.BuildCurrencyTable();
    applied.ApplyRateText("xcurrencyUSD="s + c.value);
    EXPECT_EQ(applied.m_currencies[USD].m_dRate, c.applied);
  }
}

// A row left without a rate in a running window loses the amount it had too:
// the next conversion shows it empty, not converted at the rate it lost.
TEST_F(RateFileTest, ARowThatLosesItsRateShowsNoAmount) {
  store.Type(DEM, "100");
  ASSERT_EQ(store.fields[USD], "48.32");
  store.ApplyRateText("xcurrencyUSD=0; currencyGBP=0.7;");
  store.Type(DEM, "200");
  EXPECT_EQ(store.fields[USD], "");
  EXPECT_EQ(store.fields[GBP], "71.58");
}

}  // namespace
}  // namespace tallimer
