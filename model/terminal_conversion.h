// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion as a command line asks for it: an amount given as text, taken
// only when the whole text is one; a currency named by its ISO code; and the
// lines that show the amount in the currencies asked for. A field cleans what is
// typed into it and converts what is left; a script gets no such guess: what is
// not exactly an amount is refused.
#pragma once

#include <string>

#include "currency_entry.h"

namespace tallimer {

enum class AmountReading {
  AMOUNT,          // the text is an amount, of `value`
  NOT_A_NUMBER,    // anything else
  OVER_THE_LIMIT,  // an amount over AMOUNT_LIMIT
};

struct AmountArgument {
  AmountReading reading = AmountReading::NOT_A_NUMBER;
  double value = 0.0;  // AMOUNT: from 0 to AMOUNT_LIMIT
};

// Digits with at most one decimal point or comma. The digits before it may be
// grouped in thousands, all by apostrophes (as the program prints amounts) or all
// by single blanks (a space, a tab, a no-break, narrow no-break or thin space);
// blanks may stand around the amount. Letters, exponents, signs and a second
// separator make no amount. The limit is that of the value, compared exactly.
AmountArgument ReadAmountArgument(const std::string& text);

// The row of the currency whose ISO code is `code` in any ASCII letter case; -1
// when there is none. Other characters are compared as they are, so no other
// alphabet's letters ever fold into a code.
int FindCurrency(const CurrencyTable& table, const std::string& code);

enum class ConversionFailure {
  NONE,
  SOURCE_HAS_NO_VALUE,  // the source row is none, or has no usable rate: nothing converts
  TARGET_HAS_NO_VALUE,  // the one row asked for has no usable rate or no finite value
};

struct TerminalConversion {
  ConversionFailure failure = ConversionFailure::NONE;
  std::string text;  // NONE: the lines, each ending in a line feed
};

// `amount` of row nSource converted through the euro into every row of the table,
// in its order, or into row nOnly alone when that is a row index. A line is the
// amount, grouped in thousands by apostrophes and right-aligned in one column for
// all the lines, then a blank and the ISO code. Every amount, the source row's
// and 0 included, has the row's decimals, or six with bUnrounded. A row without a
// usable rate, or whose value is not finite, shows "-" for its amount.
TerminalConversion ConvertForTerminal(const CurrencyTable& table, int nSource, double amount,
                                      bool bUnrounded, int nOnly);

}  // namespace tallimer
