// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion of the command line: which texts are amounts and of what value,
// which currency a code names, and the lines that show the converted amounts.
#include "terminal_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "converter_core.h"
#include "currency_rows.h"
#include "recording_window.h"

namespace tallimer {
namespace {

using namespace test::currency_rows;

// Texts that are amounts, and the value each converts. Blanks are spaces and
// tabs, and the no-break (U+00A0), thin (U+2009) and narrow no-break (U+202F)
// spaces of typeset numbers.
TEST(AmountArgumentTest, AnAmountIsTakenAtItsValue) {
  const struct {
    std::string text;
    double value;
  } cases[] = {
      {"100", 100.0},
      {"0", 0.0},
      {"000", 0.0},
      {"007", 7.0},
      {"12.5", 12.5},
      {"12,5", 12.5},
      {"12.", 12.0},
      {".5", 0.5},
      {",5", 0.5},
      {"0.1", 0.1},
      {"1234567.891", 1234567.891},
      {"0.0000001", 1e-7},
      {"1." + std::string(400, '0') + "1", 1.0},
      {"  12.5  ", 12.5},
      {"\t12,5\t ", 12.5},
      // Grouped as the program prints its amounts, or by blanks.
      {"17'422", 17422.0},
      {"999'999'999'999", 999999999999.0},
      {"1'000.50", 1000.5},
      {"0'000", 0.0},
      {"1 000", 1000.0},
      {"1 000 000,25", 1000000.25},
      {" 12 345 ", 12345.0},
      {"1\xC2\xA0"
       "000",
       1000.0},
      {"1\xE2\x80\xAF"
       "000,5",
       1000.5},
      {"12\xE2\x80\x89"
       "345\xE2\x80\x89"
       "678",
       12345678.0},
      {"\xC2\xA0"
       "5\xE2\x80\xAF",
       5.0},
      // The limit itself, however it is written.
      {"999999999999", 999999999999.0},
      {"999999999999.000", 999999999999.0},
      {std::string(300, '0') + "999999999999", 999999999999.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const AmountArgument amount = ReadAmountArgument(c.text);
    ASSERT_EQ(amount.reading, AmountReading::AMOUNT);
    EXPECT_EQ(amount.value, c.value);
  }
}

TEST(AmountArgumentTest, AnythingElseIsRefused) {
  const std::string manyNines(400, '9');
  const struct {
    std::string text;
    AmountReading reading;
  } cases[] = {
      // No digit at all.
      {"", AmountReading::NOT_A_NUMBER},
      {"   ", AmountReading::NOT_A_NUMBER},
      {".", AmountReading::NOT_A_NUMBER},
      {",", AmountReading::NOT_A_NUMBER},
      {"abc", AmountReading::NOT_A_NUMBER},
      {",x5", AmountReading::NOT_A_NUMBER},
      // Letters, exponents, signs, a second separator.
      {"12abc", AmountReading::NOT_A_NUMBER},
      {"12a5", AmountReading::NOT_A_NUMBER},
      {"1e5", AmountReading::NOT_A_NUMBER},
      {"1E5", AmountReading::NOT_A_NUMBER},
      {"1,5e3", AmountReading::NOT_A_NUMBER},
      {"1.5e3", AmountReading::NOT_A_NUMBER},
      {"0x10", AmountReading::NOT_A_NUMBER},
      {"inf", AmountReading::NOT_A_NUMBER},
      {"nan", AmountReading::NOT_A_NUMBER},
      {"-5", AmountReading::NOT_A_NUMBER},
      {"+5", AmountReading::NOT_A_NUMBER},
      {"\xE2\x88\x92"
       "5",
       AmountReading::NOT_A_NUMBER},
      {"1,234.56", AmountReading::NOT_A_NUMBER},
      {"1.234,56", AmountReading::NOT_A_NUMBER},
      {"1.2.3", AmountReading::NOT_A_NUMBER},
      {"1,2,3", AmountReading::NOT_A_NUMBER},
      {"1.000.000", AmountReading::NOT_A_NUMBER},
      {"2000000000000x", AmountReading::NOT_A_NUMBER},
      {manyNines + "x", AmountReading::NOT_A_NUMBER},
      // Groups that are not thousands, or of two kinds.
      {"1'", AmountReading::NOT_A_NUMBER},
      {"'000", AmountReading::NOT_A_NUMBER},
      {"1''000", AmountReading::NOT_A_NUMBER},
      {"1'00", AmountReading::NOT_A_NUMBER},
      {"1'0000", AmountReading::NOT_A_NUMBER},
      {"1000'000", AmountReading::NOT_A_NUMBER},
      {"1'000'00", AmountReading::NOT_A_NUMBER},
      {"1'000 000", AmountReading::NOT_A_NUMBER},
      {"1 000'000", AmountReading::NOT_A_NUMBER},
      {"1  000", AmountReading::NOT_A_NUMBER},
      {"12 5", AmountReading::NOT_A_NUMBER},
      {"1.000'000", AmountReading::NOT_A_NUMBER},
      {"1'000.000'000", AmountReading::NOT_A_NUMBER},
      {"1_000", AmountReading::NOT_A_NUMBER},
      // What is no blank between the digits, or no digit.
      {"1\n000", AmountReading::NOT_A_NUMBER},
      {"12\n", AmountReading::NOT_A_NUMBER},
      {"1\xC2", AmountReading::NOT_A_NUMBER},
      {"\xEF\xBC\x91", AmountReading::NOT_A_NUMBER},
      {"\xD9\xA1\xD9\xA2", AmountReading::NOT_A_NUMBER},
      {std::string("1\0"
                   "2",
                   3),
       AmountReading::NOT_A_NUMBER},
      // Over the limit by its value, however little.
      {"1000000000000", AmountReading::OVER_THE_LIMIT},
      {"1'000'000'000'000", AmountReading::OVER_THE_LIMIT},
      {"9999999999999,5", AmountReading::OVER_THE_LIMIT},
      {"999999999999.01", AmountReading::OVER_THE_LIMIT},
      {"999999999999.0000000000000000001", AmountReading::OVER_THE_LIMIT},
      {manyNines, AmountReading::OVER_THE_LIMIT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(ReadAmountArgument(c.text).reading, c.reading);
  }
}

class TerminalConversionTest : public ::testing::Test {
 protected:
  TerminalConversionTest() { m_converter.BuildCurrencyTable(); }
  CurrencyTable& Table() { return m_converter.m_currencies; }
  std::string Lines(int nSource, double amount, bool bUnrounded = false, int nOnly = -1) {
    const TerminalConversion conversion =
        ConvertForTerminal(Table(), nSource, amount, bUnrounded, nOnly);
    EXPECT_EQ(conversion.failure, ConversionFailure::NONE);
    return conversion.text;
  }

  test::CfpModeReset m_cfp;
  test::Recorded<ConverterCore> m_converter;
};

TEST_F(TerminalConversionTest, CodesAreComparedInAsciiCaseOnly) {
  const std::pair<std::string, int> cases[] = {
      {"DEM", DEM},
      {"dem", DEM},
      {"DeM", DEM},
      {"hkd", HKD},
      {"EUR", EUR},
      // A dotless i, a long s, a Kelvin sign: no code's letters in any case.
      {"\xC4\xB1"
       "ep",
       -1},
      {"u\xC5\xBF"
       "d",
       -1},
      {"\xE2\x84\xAA"
       "KK",
       -1},
      {"DE", -1},
      {"DEMX", -1},
      {" DEM", -1},
      {"", -1}};
  for (const auto& [code, row] : cases) {
    SCOPED_TRACE(code);
    EXPECT_EQ(FindCurrency(Table(), code), row);
  }
}

// The amounts in one column as wide as the widest, each in its row's decimals
// and grouped in thousands, the source row's as well.
TEST_F(TerminalConversionTest, AmountsStandInOneColumn) {
  const std::string lines = Lines(EUR, 1000.0);
  EXPECT_EQ(lines.substr(0, 7 * 14),
            " 1'000.00 EUR\n"
            "  340'750 GRD\n"
            "  166'386 ESP\n"
            " 5'945.73 FIM\n"
            " 6'559.57 FRF\n"
            "   787.56 IEP\n"
            "1'936'270 ITL\n");
  EXPECT_EQ(lines.size(), 23u * 14) << lines;
  EXPECT_EQ(Lines(DEM, 100.0, false, EUR), "51.13 EUR\n");
  EXPECT_EQ(Lines(DEM, 100.0, true, EUR), "51.129188 EUR\n");
  EXPECT_EQ(Lines(DEM, 100.0, true, DEM), "100.000000 DEM\n");
  EXPECT_EQ(Lines(EUR, 999999999999.0, false, ITL), "1'936'269'999'998'064 ITL\n");
}

TEST_F(TerminalConversionTest, NothingIsLeftOutOfAnyLine) {
  struct Case {
    int nSource;
    double amount;
    bool bUnrounded;
    int nRow;
    const char* line;  // without the blanks before it
  } cases[] = {
      // Zero in every row's decimals.
      {DEM, 0.0, false, EUR, "0.00 EUR"},
      {DEM, 0.0, false, ITL, "0 ITL"},
      {DEM, 0.0, false, DEM, "0.00 DEM"},
      {DEM, 0.0, true, ITL, "0.000000 ITL"},
      // The source row as its value, not as it was written.
      {DEM, 12.5, false, DEM, "12.50 DEM"},
      {ITL, 1000.0, false, ITL, "1'000 ITL"},
      {ITL, 1000.0, true, ITL, "1'000.000000 ITL"},
      // Less than the row shows.
      {EUR, 0.001, false, EUR, "0.00 EUR"},
      {EUR, 0.001, false, ITL, "2 ITL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string lines = Lines(c.nSource, c.amount, c.bUnrounded);
    const std::string only = Lines(c.nSource, c.amount, c.bUnrounded, c.nRow);
    EXPECT_EQ(only, std::string(c.line) + "\n");
    EXPECT_NE(lines.find(std::string(c.line) + "\n"), std::string::npos) << lines;
  }
}

// A row without a rate, or with one that puts its value beyond any number, has
// no amount to show; asked for alone, or converted from, it fails.
TEST_F(TerminalConversionTest, ARowWithoutAUsableRateShowsNoNumber) {
  Table()[USD].m_dRate = -1.0;
  Table()[CAD].m_dRate = 0.0;
  Table()[CHF].m_dRate = 1e300;
  Table()[JPY].m_dRate = 1e-300;
  const std::string lines = Lines(EUR, 999999999999.0);
  for (const char* line : {"- USD\n", "- CAD\n", "- CHF\n", "999'999'999'999.00 EUR\n"}) {
    EXPECT_NE(lines.find(line), std::string::npos) << line << " in\n" << lines;
  }
  EXPECT_EQ(lines.find("inf"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("nan"), std::string::npos) << lines;

  struct Case {
    int nSource;
    double amount;
    int nOnly;
    ConversionFailure failure;
  } cases[] = {
      {EUR, 1.0, USD, ConversionFailure::TARGET_HAS_NO_VALUE},
      {EUR, 1.0, CAD, ConversionFailure::TARGET_HAS_NO_VALUE},
      {EUR, 999999999999.0, CHF, ConversionFailure::TARGET_HAS_NO_VALUE},
      {USD, 1.0, -1, ConversionFailure::SOURCE_HAS_NO_VALUE},
      {CAD, 0.0, EUR, ConversionFailure::SOURCE_HAS_NO_VALUE},
      {JPY, 999999999999.0, -1, ConversionFailure::SOURCE_HAS_NO_VALUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Table()[static_cast<size_t>(c.nSource)].m_strIso + " " + std::to_string(c.nOnly));
    const TerminalConversion conversion =
        ConvertForTerminal(Table(), c.nSource, c.amount, false, c.nOnly);
    EXPECT_EQ(conversion.failure, c.failure);
    EXPECT_EQ(conversion.text, "");
  }
}

}  // namespace
}  // namespace tallimer
