// SPDX-License-Identifier: GPL-3.0-or-later
// Where typing goes on after the engine has replaced the text typed into a
// field: the caret, the decimals the next digits replace, and the point kept
// where the written amount has none.
#include "amount_typing.h"

#include <gtest/gtest.h>

namespace tallimer {
namespace {

TEST(CaretAfterCorrectionTest, TypingGoesOnWhereTheNextCharacterBelongs) {
  struct Case {
    const char* name;
    const char* typed;
    int caret;  // after the character just typed
    const char* written;
    const char* text;  // what the field shows then
    int position;
    int selected;
  };
  const Case cases[] = {
      // A decimal comma: after the point, the filled-in decimals selected.
      {"comma at the end", "100,", 4, "100.00", "100.00", 4, 2},
      {"comma, unrounded", "100,", 4, "100.000000", "100.000000", 4, 6},
      {"comma after blanks", "  2,", 4, "2.00", "2.00", 2, 2},
      {"comma before typed digits", "12,34", 3, "12.34", "12.34", 3, 0},
      {"comma pasted with its decimals", "1234,56", 7, "1234.56", "1234.56", 5, 0},
      // Rows without decimals and an amount of nothing keep the typed point.
      {"comma, no decimals", "100,", 4, "100", "100.", 4, 0},
      {"comma alone", ",", 1, "", ".", 1, 0},
      {"comma after a zero", "0,", 2, "", ".", 1, 0},
      // A comma after a point is no decimal separator: the text is cut there.
      {"comma after a point", "1.5,", 4, "1.50", "1.50", 3, 0},
      // A stray character: where the characters kept end.
      {"letter at the end", "12a", 3, "12.00", "12.00", 2, 0},
      {"letter in the middle", "1a2", 2, "1.00", "1.00", 1, 0},
      {"minus first", "-", 1, "", "", 0, 0},
      {"letter after decimals", "1.5x", 4, "1.50", "1.50", 3, 0},
      {"letter after leading zeros", "0012a", 5, "12.00", "12.00", 2, 0},
      {"caret among leading zeros", "00a12", 2, "", "", 0, 0},
      {"inner blank", "1 0", 3, "1.00", "1.00", 1, 0},
      {"letter, no decimals", "25x", 3, "25", "25", 2, 0},
      // Over the limit: the end of the whole part of the replacement.
      {"over the limit", "2000000000000", 13, "99999999999.00", "99999999999.00", 11, 0},
      {"over the limit, No", "2000000000000", 13, "1.00", "1.00", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AmountCaret place = CaretAfterCorrection(c.typed, c.caret, c.written);
    EXPECT_EQ(place.text, c.text);
    EXPECT_EQ(place.nPosition, c.position);
    EXPECT_EQ(place.nSelected, c.selected);
  }
}

// Whatever the caret, it stays inside the text shown.
TEST(CaretAfterCorrectionTest, CaretOutsideTheTypedTextStaysInTheWrittenOne) {
  for (const int caret : {-5, 0, 99}) {
    SCOPED_TRACE(caret);
    const AmountCaret place = CaretAfterCorrection("  7b  ", caret, "7.00");
    EXPECT_GE(place.nPosition, 0);
    EXPECT_LE(place.nPosition + place.nSelected, 4);
  }
}

}  // namespace
}  // namespace tallimer
