// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "converter_core.h"
#include "recording_window.h"
#include "resource_ids.h"

namespace tallimer {
namespace {

using Converter = test::Recorded<ConverterCore>;

// Rounded values use the row's number of decimals; unrounded ones have six decimals and are padded
// on the left to 15 places, so 51.129188 gets six blanks unless keepSpaces is false. The width is
// a minimum: 123456789012345.000000 takes 22 places and is not cut. Zero and negative amounts give
// an empty text, without padding, even when unrounded.
TEST(FormatValueTest, RoundedUnroundedAndEmpty) {
  struct Case {
    double value;
    int decimals;
    int rounded;
    bool keepSpaces;
    const char* expected;
  };
  const Case cases[] = {
      {51.129188119, 2, 1, true, "51.13"},
      {51.129188119, 2, 0, true, "      51.129188"},
      {51.129188119, 2, 0, false, "51.129188"},
      {340.75, 0, 1, true, "341"},
      {99000.0, 0, 1, true, "99000"},
      {0.0, 2, 1, true, ""},
      {-3.0, 2, 1, true, ""},
      {-3.0, 2, 0, true, ""},
      {123456789012345.0, 2, 0, true, "123456789012345.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    CurrencyEntry e;
    ASSERT_TRUE(e.SetDecimals(c.decimals));
    e.m_dValue = c.value;
    e.m_bRounded = c.rounded;
    EXPECT_EQ(e.FormatValue(c.keepSpaces), c.expected);
  }
}

TEST(SetDecimalsTest, RefusesTenOrMoreAndNegativeCounts) {
  CurrencyEntry e;
  EXPECT_TRUE(e.SetDecimals(9));
  EXPECT_EQ(e.m_strFormat, "%.9f");
  EXPECT_FALSE(e.SetDecimals(10));
  EXPECT_FALSE(e.SetDecimals(-1));
  // A refused count leaves the earlier format in place, so the row can still be formatted with
  // nine decimals.
  EXPECT_EQ(e.m_strFormat, "%.9f");
  EXPECT_TRUE(e.SetDecimals(0));
  EXPECT_EQ(e.m_strFormat, "%.0f");
}

// Reading skips leading blanks and stops at the first character that cannot continue the number,
// so "1.2.3" gives 1.2. A text with no number gives 0. The result is both returned and stored in
// m_dValue.
TEST(ParseAmountTest, ReadsTheLeadingNumberOnly) {
  const std::pair<const char*, double> cases[] = {
      {"12.5", 12.5}, {"1.2.3", 1.2}, {"abc", 0.0}, {"", 0.0}, {"7x", 7.0}, {"  3", 3.0},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    CurrencyEntry e;
    EXPECT_EQ(e.ParseAmount(text), expected);
    EXPECT_EQ(e.m_dValue, expected);
  }
}

TEST(ValidateAmountTextTest, CleansTheTextAndReportsChanges) {
  struct Case {
    const char* input;
    const char* cleaned;
    bool acceptedAsIs;
  };
  // Blanks at either end are dropped without counting as a change, but a comma made a point or a
  // cut does count. Only the first comma is turned: "1,2,3" becomes "1.2,3". The text ends at the
  // first character that is not allowed, so "12a5" keeps "12" and loses the 5 as well. Repeated
  // points pass; it is ParseAmount that stops at the second one.
  const Case cases[] = {
      {"100", "100", true},      {"  100  ", "100", true},
      {"1.2.3", "1.2.3", true},  {"999999999999", "999999999999", true},
      {"  12,5", "12.5", false}, {"1,2,3", "1.2,3", false},
      {"12a5", "12", false},     {"-5", "", false},
      {"1 000", "1", false},     {"5\xE9", "5", false},
      {"\x80\xFF", "", false},   {"", "", true},
      {"....", "....", true},    {"0000000", "0000000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    Converter conv;
    std::string text = c.input;
    EXPECT_EQ(conv.ValidateAmountText(text), c.acceptedAsIs);
    EXPECT_EQ(text, c.cleaned);
    // A plain correction is reported by the return value alone; the box and the sound at this
    // level belong to amounts over the limit.
    EXPECT_TRUE(conv.boxes.empty());
    EXPECT_TRUE(conv.sounds.empty());
  }
}

// Over the limit as it stands, or once a stray character is cut or a comma made
// a point: a text of 400 digits and a letter is no infinite amount.
TEST(ValidateAmountTextTest, AmountOverTheLimitAsksAndReplaces) {
  // The smallest amount here is 1000000000000, one more than the 999999999999 accepted above. The
  // last text is cut at its inner blank and still leaves 1 with twelve zeros.
  const std::string texts[] = {"1000000000000", "1000000000000a", "1000000000000,5",
                               std::string(400, '9') + "x", " 1" + std::string(12, '0') + " 5"};
  for (const std::string& typed : texts) {
    for (const int answer : {IDYES, IDNO}) {
      SCOPED_TRACE(typed);
      Converter conv;
      conv.answers = {answer};
      std::string text = typed;
      EXPECT_FALSE(conv.ValidateAmountText(text));
      // Yes gives eleven nines, which lies below the limit, and No gives 1. Either way the
      // function returns false, because the typed text was replaced.
      EXPECT_EQ(text, answer == IDYES ? "99999999999" : "1");
      ASSERT_EQ(conv.boxes.size(), 1u);
      EXPECT_EQ(conv.boxes[0].text, "I am sure you will be my future best friend, is that true ?");
      EXPECT_EQ(conv.boxes[0].type, MB_YESNO | MB_ICONQUESTION);
      EXPECT_EQ(conv.sounds, std::vector<int>{IDR_WAVE_CORRECTED});
    }
  }
}

TEST(ValidateAmountTextTest, HostileTextsStayInBounds) {
  Converter conv;
  // 100,000 digits: far over the limit, so it asks.
  std::string digits(100000, '9');
  conv.answers = {IDYES};
  EXPECT_FALSE(conv.ValidateAmountText(digits));
  EXPECT_EQ(digits, "99999999999");

  // The limit concerns the value, not the length: 100,000 zeros before a 1 are still the amount 1,
  // accepted with its zeros kept.
  std::string zeros = std::string(100000, '0') + "1";
  EXPECT_TRUE(conv.ValidateAmountText(zeros));
  EXPECT_EQ(zeros.size(), 100001u);

  std::string points(100000, '.');
  EXPECT_TRUE(conv.ValidateAmountText(points));

  std::string high;
  // The counter is an int so that the loop can pass 0xFF and end. Where char is signed these bytes
  // are negative, which a careless character test or table lookup would not expect.
  for (int b = 0x80; b <= 0xFF; ++b) high.push_back(static_cast<char>(b));
  EXPECT_FALSE(conv.ValidateAmountText(high));
  EXPECT_EQ(high, "");
}

// Grouped texts are padded on the left to 31 places: "12'345" has 6 characters and gets 25 blanks.
// Decimals after a whole part stay ungrouped, but with nothing before the point the digits behind
// it are grouped, as in ".'123'456".
TEST(GroupThousandsTest, GroupsTheIntegerDigitsRightAligned) {
  const std::pair<const char*, const char*> cases[] = {
      {"12345", "12'345"},      {"10000", "10'000"},
      {"5112.92", "5'112.92"},  {"1234567.891", "1'234'567.891"},
      {"511.29", "511.29"},     {"    5112.918812", "5'112.918812"},
      {".123456", ".'123'456"}, {"1234.56", "1'234.56"},
      {"123456", "123'456"},
  };
  for (const auto& [text, grouped] : cases) {
    SCOPED_TRACE(text);
    const std::string result = ConverterCore::GroupThousands(text);
    ASSERT_EQ(result.size(), 31u);
    EXPECT_EQ(result, std::string(31 - std::string(grouped).size(), ' ') + grouped);
  }
}

// These texts have at most four characters. Even "1000" gets no apostrophe, whereas the five
// characters of "10000" are grouped and padded.
TEST(GroupThousandsTest, ShortTextsComeBackUnchangedAndUnpadded) {
  for (const char* text : {"", "1", "1000", "9.50", " 12"}) {
    EXPECT_EQ(ConverterCore::GroupThousands(text), text);
  }
}

TEST(GroupThousandsTest, TooManyDigitsLoseTheirLeftmostCharacters) {
  // 24 integer digits need 24 + 7 apostrophes = 31 places; digits may use only 30.
  const std::string text = "123456789012345678901234";
  const std::string result = ConverterCore::GroupThousands(text);
  ASSERT_EQ(result.size(), 31u);
  // The leading 1 is lost: 23 digits and 7 apostrophes fill 30 places, and the first place stays
  // blank.
  EXPECT_EQ(result, " 23'456'789'012'345'678'901'234");

  const std::string huge(100000, '7');
  const std::string cut = ConverterCore::GroupThousands(huge);
  ASSERT_EQ(cut.size(), 31u);
  EXPECT_EQ(cut.substr(cut.size() - 8), "'777'777");
}

TEST(GetAmountTextTest, OutsideTheTableGivesEmpty) {
  Converter conv;
  // 22 is the last index of the table, counted from 0. The neighbours on both sides, 23 and -1,
  // must give an empty text instead of reading outside it.
  conv.m_strAmount[22] = "5";
  EXPECT_EQ(conv.GetAmountText(22), "5");
  EXPECT_EQ(conv.GetAmountText(23), "");
  EXPECT_EQ(conv.GetAmountText(-1), "");
}

}  // namespace
}  // namespace tallimer
