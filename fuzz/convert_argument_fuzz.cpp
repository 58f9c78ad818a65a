// SPDX-License-Identifier: GPL-3.0-or-later
// An amount as --convert takes it, converted from any row into every row or into
// one, rounded or not, over rates the converter's paths give. A text is an amount
// only when it is one: its value is then a finite number from 0 to the limit, the
// very value the field reads from the same digits; every line printed is an
// amount in the row's decimals, grouped by apostrophes, or "-"; never "inf".
#include <cmath>
#include <cstdlib>
#include <string>

#include "converter_core.h"
#include "fuzz_support.h"
#include "terminal_conversion.h"

namespace tallimer::fuzz {
namespace {

// Digits with at most one point, one digit at least: what the field accepts as it
// stands and the command line takes too.
bool IsPlainAmount(const std::string& text) {
  size_t nPoints = 0, nDigits = 0;
  for (const char c : text) {
    if (c == '.') {
      ++nPoints;
    } else if (IsDigit(c)) {
      ++nDigits;
    } else {
      return false;
    }
  }
  return nPoints <= 1 && nDigits > 0;
}

// "1'234'567.89": a group of one to three digits, groups of three after it, then
// the decimals.
bool IsGroupedAmount(const std::string& text, int nDecimals) {
  const size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  std::string digits;
  size_t start = 0;
  for (;;) {
    const size_t mark = whole.find('\'', start);
    const size_t size = (mark == std::string::npos ? whole.size() : mark) - start;
    if (size == 0 || size > 3 || (start > 0 && size != 3)) return false;
    digits += whole.substr(start, size);
    if (mark == std::string::npos) break;
    start = mark + 1;
  }
  return IsShownAmount(digits + (point == std::string::npos ? "" : text.substr(point)), nDecimals);
}

void Check(FuzzedDataProvider& data) {
  g_bFrancCFP = data.ConsumeBool();
  FuzzWindow window;
  window.SetAnswer(IDNO);
  ConverterCore core(&window);
  core.BuildCurrencyTable();
  for (int k = 13; k < EURO_CURRENCIES; ++k) {
    if (data.ConsumeBool()) core.m_currencies[static_cast<size_t>(k)].m_dRate = RowRate(data);
  }
  const int source = data.ConsumeIntegralInRange(0, EURO_CURRENCIES - 1);
  const int only = data.ConsumeIntegralInRange(-1, EURO_CURRENCIES - 1);
  const bool bUnrounded = data.ConsumeBool();
  const std::string text = data.ConsumeRemainingBytesAsString();

  const AmountArgument amount = ReadAmountArgument(text);
  if (amount.reading == AmountReading::AMOUNT) {
    FUZZ_CHECK(std::isfinite(amount.value) && amount.value >= 0.0 && amount.value <= AMOUNT_LIMIT,
               text);
  }
  // The digits the field takes as they stand are the amount of the command line,
  // to the last bit, and over the limit in both or in neither. (The field
  // compares the value it reads, the command line the digits: they differ only
  // where a fraction rounds to the limit itself.)
  if (IsPlainAmount(text) && std::atof(text.c_str()) != AMOUNT_LIMIT) {
    std::string cleaned = text;
    const bool bAsked = !core.ValidateAmountText(cleaned);
    FUZZ_CHECK(bAsked == (amount.reading == AmountReading::OVER_THE_LIMIT), text);
    if (!bAsked) {
      FUZZ_CHECK(amount.reading == AmountReading::AMOUNT, text);
      FUZZ_CHECK(amount.value == std::atof(text.c_str()), text);
    }
  }
  if (amount.reading != AmountReading::AMOUNT) return;

  const TerminalConversion conversion =
      ConvertForTerminal(core.m_currencies, source, amount.value, bUnrounded, only);
  const CurrencyEntry& from = core.m_currencies[static_cast<size_t>(source)];
  if (conversion.failure == ConversionFailure::SOURCE_HAS_NO_VALUE) {
    FUZZ_CHECK(!IsUsableRate(from.m_dRate), from.m_strIso);
    return;
  }
  if (conversion.failure == ConversionFailure::TARGET_HAS_NO_VALUE) {
    FUZZ_CHECK(only >= 0 && !IsUsableRate(core.m_currencies[static_cast<size_t>(only)].m_dRate),
               text);
    return;
  }
  FUZZ_CHECK(IsUsableRate(from.m_dRate), from.m_strIso);
  // One line a row, all of one width: the amount right-aligned, a blank, the code.
  size_t at = 0;
  size_t width = 0;
  for (int k = only >= 0 ? only : 0; k < (only >= 0 ? only + 1 : EURO_CURRENCIES); ++k) {
    const CurrencyEntry& row = core.m_currencies[static_cast<size_t>(k)];
    const size_t end = conversion.text.find('\n', at);
    FUZZ_CHECK(end != std::string::npos, conversion.text);
    const std::string line = conversion.text.substr(at, end - at);
    at = end + 1;
    const std::string tail = " " + row.m_strIso;
    FUZZ_CHECK(line.size() > tail.size() &&
                   line.compare(line.size() - tail.size(), tail.size(), tail) == 0,
               line);
    if (width == 0) width = line.size();
    FUZZ_CHECK(line.size() == width, conversion.text);
    const std::string shown = line.substr(line.find_first_not_of(' '),
                                          line.size() - tail.size() - line.find_first_not_of(' '));
    if (shown == "-") {
      FUZZ_CHECK(!IsUsableRate(row.m_dRate), line);
      continue;
    }
    FUZZ_CHECK(IsGroupedAmount(shown, bUnrounded ? 6 : DecimalsOf(row)), line + " for " + text);
  }
  FUZZ_CHECK(at == conversion.text.size(), conversion.text);
}

}  // namespace
}  // namespace tallimer::fuzz

FUZZ_TARGET_OF_DATA(tallimer::fuzz::Check)
