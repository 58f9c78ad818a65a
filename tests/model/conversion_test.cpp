// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter_core.h"
#include "currency_rows.h"
#include "recording_window.h"
#include "resource_ids.h"

namespace tallimer {
namespace {

using Converter = test::Recorded<ConverterCore>;
using ImageSet = test::RecordingWindow::ImageSet;

using namespace test::currency_rows;

// Amounts are typed into a real ConverterCore whose window side is recorded, and the tests read
// back what it shows, plays and asks. Type sets a row's text and reports the change; the core
// cleans the text, converts it to euros and from there to the other rows, then updates fields,
// summary and title. Compute starts the same work from the text already in a field. Row constants
// count from 0, but Compute, UpdateSummary and OnAmountChange take the row plus one. The core
// remembers its last source row, so the order of calls within a test matters.
class ConversionTest : public ::testing::Test {
 protected:
  // The table is built in the constructor's body, when both members exist and the CFP mode has
  // been reset.
  ConversionTest() { conv.BuildCurrencyTable(); }
  const std::string& Field(int k) const { return conv.fields[static_cast<size_t>(k)]; }
  test::CfpModeReset cfp;  // before the table: it is built with the mode off
  Converter conv;
};

TEST_F(ConversionTest, HundredMarksRounded) {
  conv.Type(DEM, "100");
  EXPECT_EQ(Field(EUR), "51.13");
  EXPECT_EQ(Field(FRF), "335.39");
  EXPECT_EQ(Field(ITL), "99000");
  EXPECT_EQ(Field(ATS), "703.55");
  EXPECT_EQ(Field(BEF), "2063");
  EXPECT_EQ(Field(GBP), "32.20");
  EXPECT_EQ(Field(JPY), "5525");
  // The source keeps the text as typed; a converted amount in this row would read "100.00".
  EXPECT_EQ(Field(DEM), "100");
  EXPECT_EQ(conv.summaryField, "100 DEM = 51.13 EUR");
  ASSERT_FALSE(conv.titles.empty());
  EXPECT_EQ(conv.titles.back(), "Vantorq  Tallimer      Deutsche Mark");
  EXPECT_TRUE(conv.sounds.empty());
  EXPECT_EQ(conv.m_nLastSource, DEM);
}

TEST_F(ConversionTest, HundredMarksUnroundedKeepsTheWidthExceptInTheSource) {
  conv.roundedOffBox = 0;
  // Setting the box alone changes nothing in the rows; this handler passes its state on to them,
  // so it has to run before the amount is typed.
  conv.OnRoundedOff();
  conv.Type(DEM, "100");
  EXPECT_EQ(Field(EUR), "      51.129188");
  EXPECT_EQ(Field(FRF), "     335.385489");
  EXPECT_EQ(Field(DEM), "100");
  EXPECT_EQ(conv.summaryField, "100 DEM = 51.129188 EUR");
}

TEST_F(ConversionTest, TenThousandMarksAreGroupedInTheSummary) {
  conv.Type(DEM, "10000");
  EXPECT_EQ(conv.summaryField, "10'000 DEM = 5'112.92 EUR");
  // The row summary keeps the 31 places of the grouped amount, 25 blanks and 6 characters here,
  // while the summary field above drops the blanks.
  EXPECT_EQ(conv.GetRowSummary(DEM), std::string(25, ' ') + "10'000 DEM");
  EXPECT_EQ(conv.GetRowSummary(EUR), std::string(23, ' ') + "5'112.92 EUR");
  EXPECT_EQ(conv.GetRowSummary(23), "");
}

TEST_F(ConversionTest, OneEuroShowsEveryRateRounded) {
  conv.Type(EUR, "1");
  const std::pair<int, const char*> cases[] = {
      {GRD, "341"}, {ESP, "166"},  {FRF, "6.56"}, {ITL, "1936"}, {PTE, "200"},
      {JPY, "108"}, {DEM, "1.96"}, {USD, "0.95"}, {HKD, "7.37"}, {BEF, "40"},
  };
  // With one euro as the source, a field shows its row's rate at that row's decimals: the lira's
  // 1936.27 appears as 1936.
  for (const auto& [k, text] : cases) EXPECT_EQ(Field(k), text) << k;
  // The source field keeps the typed text, and so does the summary.
  EXPECT_EQ(conv.summaryField, "1 EUR = 1 EUR");
}

TEST_F(ConversionTest, CfpParityBothWays) {
  // The flag is read at conversion time: switching it takes effect with the next amount, without
  // building the table again. 1000 francs at this parity are 8.38 euros, and 8.38 * 1.95583 gives
  // the 16.39 marks.
  g_bFrancCFP = true;
  conv.Type(FRF, "1000");
  EXPECT_EQ(Field(EUR), "8.38");
  EXPECT_EQ(Field(DEM), "16.39");
  conv.Type(EUR, "8.38");
  EXPECT_EQ(Field(FRF), "1000.00");

  g_bFrancCFP = false;
  conv.Type(FRF, "6.55957");
  EXPECT_EQ(Field(EUR), "1.00");
}

TEST_F(ConversionTest, CfpConstantsAreAppliedInTheirOrder) {
  g_bFrancCFP = true;
  CurrencyEntry& frf = conv.m_currencies[FRF];
  // These are exact comparisons of doubles. Multiplying in another order, or merging the
  // constants, can change the last bit and fail here even if the displayed amount is the same.
  EXPECT_EQ(frf.ToEuro(1000.0), 1000.0 * 8.38 * 0.001);
  EXPECT_EQ(frf.FromEuro(8.38), 8.38 * 1000.0 * 0.11933174224343675);
  // Only the row with country code FR uses the parity.
  EXPECT_EQ(conv.m_currencies[DEM].ToEuro(1.95583), 1.95583 / 1.95583);
}

TEST_F(ConversionTest, RowsWithoutARate) {
  CurrencyEntry& usd = conv.m_currencies[USD];
  usd.m_dRate = 0.0;
  // A rate of 0 must not be divided by: the result is 0 euros, not infinity.
  EXPECT_EQ(usd.ToEuro(5.0), 0.0);
  usd.m_dValue = 7.0;
  EXPECT_EQ(usd.FromEuro(3.0), 7.0);  // a target without a rate keeps its amount
  EXPECT_EQ(conv.m_currencies[DEM].ToEuro(-1.0), 0.0);
  EXPECT_EQ(conv.m_currencies[DEM].ToEuro(0.0), 0.0);

  // Typing marks first fills the other fields, so that the next step shows them being emptied.
  conv.Type(DEM, "10");
  conv.Type(USD, "10");  // as the source it converts to no euros
  EXPECT_EQ(Field(EUR), "");
  EXPECT_EQ(Field(DEM), "");
  EXPECT_EQ(Field(USD), "10");
}

TEST_F(ConversionTest, ZeroEmptiesTheOtherFieldsAndKeepsTheTypedText) {
  // A first conversion leaves amounts, a summary and a title behind; otherwise the checks below
  // would pass on fields that were empty from the start.
  conv.Type(DEM, "100");
  conv.Type(ITL, "0");
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    if (k != ITL) {
      EXPECT_EQ(Field(k), "") << k;
    }
  }
  EXPECT_EQ(Field(ITL), "0");
  // The euro field is empty: the summary is cleared and the title not changed.
  EXPECT_EQ(conv.summaryField, "");
  EXPECT_EQ(conv.titles.back(), "Vantorq  Tallimer      Deutsche Mark");
}

TEST_F(ConversionTest, CorrectedSourceTextIsRewrittenWithTheRecomputedAmount) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  // Once the text has been corrected, the field gets the amount formatted with the row's two
  // decimals, so "12,5" becomes "12.50" and not "12.5". A lone minus is worth 0 and therefore
  // leaves the field empty.
  const Case cases[] = {{"-", ""}, {"12,5", "12.50"}, {"12a", "12.00"}, {"1 000", "1.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Without this the sounds of earlier cases would pile up and the check for exactly one would
    // fail.
    conv.ClearRecords();
    conv.Type(DEM, c.typed);
    EXPECT_EQ(Field(DEM), c.shown);
    EXPECT_EQ(conv.sounds, std::vector<int>{IDR_WAVE_CORRECTED});
  }
}

TEST_F(ConversionTest, AmountOverTheLimitPlaysTheSoundTwice) {
  conv.answers = {IDYES};
  conv.Type(EUR, "1000000000000");
  EXPECT_EQ(Field(EUR), "99999999999.00");
  // One sound comes from the limit check itself, the other from the handling of any corrected
  // text.
  EXPECT_EQ(conv.sounds, (std::vector<int>{IDR_WAVE_CORRECTED, IDR_WAVE_CORRECTED}));
  EXPECT_EQ(conv.boxes.size(), 1u);
}

TEST_F(ConversionTest, TypingTwoThenFiveComputesTwice) {
  // TypeKeys reports a change after each character, so the row is computed from "2" and then from
  // "25". The final euro amount is 25 / 1936.27, about 0.0129, shown as 0.01.
  conv.TypeKeys(ITL, "25");
  EXPECT_EQ(conv.m_currencies[ITL].m_nChangeCount, 2);
  EXPECT_EQ(conv.m_currencies[ITL].m_dValue, 25.0);
  EXPECT_EQ(Field(EUR), "0.01");
  // Each computation ends with a push and a summary: the first from 2, then 25.
  EXPECT_EQ(conv.titles.size(), 2u);
  EXPECT_EQ(conv.summaryField, "25 ITL = 0.01 EUR");
}

TEST_F(ConversionTest, ComputeButtonImagesFollowTheSourceRow) {
  conv.Type(DEM, "100");
  // There was no source before, so only one row's images are loaded.
  EXPECT_EQ(conv.images, (std::vector<ImageSet>{{DEM, 131, 130, 131}}));

  conv.images.clear();
  conv.Compute(USD + 1);
  // A change of source loads two rows, the former one first and then the new one. Between the two
  // states of a row only the first of the three image numbers differs: 131 and 129 for DEM.
  EXPECT_EQ(conv.images, (std::vector<ImageSet>{{DEM, 129, 130, 131}, {USD, 179, 180, 179}}));

  conv.images.clear();
  conv.Compute(USD + 1);  // the same source again reloads nothing
  EXPECT_TRUE(conv.images.empty());

  conv.Compute(DEM + 1);
  EXPECT_EQ(conv.images, (std::vector<ImageSet>{{USD, 169, 180, 179}, {DEM, 131, 130, 131}}));
}

TEST_F(ConversionTest, ComputeButtonRecomputesFromTheRowsCurrentText) {
  conv.Type(ITL, "1936.27");
  EXPECT_EQ(Field(DEM), "1.96");
  conv.fields[DEM] = "2";  // shown but not typed: no change notification
  // The button reads the field again instead of using the stored amount: 2 / 1.95583 gives 1.02
  // euros, while the old amount would give 1.00.
  conv.Compute(DEM + 1);
  EXPECT_EQ(Field(EUR), "1.02");
  EXPECT_EQ(conv.m_id, DEM);
}

TEST_F(ConversionTest, RoundedOffRecomputesFromTheLastSource) {
  conv.OnRoundedOff();  // before any computation: only the sound
  EXPECT_EQ(conv.sounds, std::vector<int>{IDR_WAVE_CORRECTED});
  EXPECT_TRUE(conv.titles.empty());

  conv.Type(DEM, "100");
  conv.Type(ITL, "1000");
  // Typing the lire overwrote this field with their value in marks, so the 100 is put back before
  // the button makes DEM the source again.
  conv.fields[DEM] = "100";
  conv.Compute(DEM + 1);
  conv.roundedOffBox = 0;
  conv.OnRoundedOff();
  // The last source counts, not the last field typed into: recomputing from the 1000 lire would
  // give about 0.516457.
  EXPECT_EQ(Field(EUR), "      51.129188");
  for (const CurrencyEntry& e : conv.m_currencies) EXPECT_EQ(e.m_bRounded, 0);
  conv.roundedOffBox = 1;
  conv.OnRoundedOff();
  EXPECT_EQ(Field(EUR), "51.13");
  EXPECT_EQ(conv.m_nLastSource, DEM);
}

TEST_F(ConversionTest, FocusOnAFieldPairsItsTextWithTheLastEuroAmount) {
  // Focus only pairs a field's text with an existing euro amount; it starts no conversion, so
  // before the first one there is nothing to show.
  conv.UpdateSummary(GBP + 1);  // nothing computed: no summary, no title
  EXPECT_EQ(conv.summaryField, "");
  EXPECT_TRUE(conv.titles.empty());

  conv.Type(DEM, "100");
  conv.UpdateSummary(GBP + 1);
  EXPECT_EQ(conv.summaryField, "32.20 GBP = 51.13 EUR");
  // The title follows the field that has the focus, although the marks are still the source of the
  // amounts.
  EXPECT_EQ(conv.titles.back(), "Vantorq  Tallimer      Pound sterling");
}

TEST_F(ConversionTest, RowNumberOutsideTheTableAsksFirst) {
  conv.Type(DEM, "100");
  const std::string before = Field(EUR);
  conv.answers = {IDNO};
  // The new text is set without a change notification, so the euro field moves only if Compute
  // really runs.
  conv.fields[DEM] = "200";
  conv.Compute(0);
  ASSERT_EQ(conv.boxes.size(), 1u);
  EXPECT_EQ(conv.boxes[0].text, "Bug autodetect, please send a mail to the author Ok ?");
  EXPECT_EQ(conv.boxes[0].type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(Field(EUR), before);

  conv.answers = {IDYES};
  // Valid numbers are 1 to 23, so 24 is the first one past the end. The current row is still DEM,
  // and its 200 marks give 102.26 euros.
  conv.Compute(24);  // Yes computes from the current row
  EXPECT_EQ(Field(EUR), "102.26");
}

// Unlike Compute, the change handler asks nothing: it returns before the fields are even read,
// which the unchanged pull count shows.
TEST_F(ConversionTest, ChangeHandlerIgnoresRowNumbersOutsideTheTable) {
  const int pulls = conv.pulls;
  conv.OnAmountChange(0);
  conv.OnAmountChange(-3);
  conv.OnAmountChange(24);
  EXPECT_EQ(conv.pulls, pulls);
  EXPECT_TRUE(conv.boxes.empty());
}

TEST_F(ConversionTest, HugeTypedTextNeverCrashes) {
  // The leading zeros do not affect the amount: 5 / 1.95583 is 2.56.
  conv.Type(DEM, std::string(100000, '0') + "5");
  EXPECT_EQ(Field(EUR), "2.56");
  conv.Type(DEM, std::string(100000, '.'));
  EXPECT_EQ(Field(EUR), "");
  conv.Type(DEM, std::string(50000, '\xC3'));
  EXPECT_EQ(Field(DEM), "");
  // Digits beyond what a number holds, then a letter: the limit's question, then
  // its replacement converted, never "inf".
  conv.answers = {IDYES};
  conv.Type(DEM, std::string(400, '9') + "x");
  EXPECT_EQ(Field(DEM), "99999999999.00");
  // The euros come from the replacement 99999999999, not from the 400 nines, which would overflow
  // a double.
  EXPECT_EQ(Field(EUR), "51129188119.11");
}

}  // namespace
}  // namespace tallimer
