// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal_conversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "converter_core.h"
#include "cstring_util.h"

namespace tallimer {

namespace {

// What is a blank in an amount argument, as it is encoded in UTF-8.
const char* const BLANKS[] = {" ", "\t", "\xC2\xA0", "\xE2\x80\x89", "\xE2\x80\xAF"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the blank that starts at `i` and ends by `end`, 0 for none.
size_t BlankAt(const std::string& text, size_t i, size_t end) {
  for (const char* blank : BLANKS) {
    const std::string_view b(blank);
    if (end - i >= b.size() && text.compare(i, b.size(), b) == 0) return b.size();
  }
  return 0;
}

// The length of the blank that ends at `end` and starts at `begin` or later.
size_t BlankBefore(const std::string& text, size_t begin, size_t end) {
  for (const char* blank : BLANKS) {
    const std::string_view b(blank);
    if (end - begin >= b.size() && text.compare(end - b.size(), b.size(), b) == 0) {
      return b.size();
    }
  }
  return 0;
}

// Whether the number significant.fraction (no leading zeros) is over the amount
// limit, an integer: compared digit by digit, where a double would round the last
// ones.
bool IsOverTheLimit(const std::string& significant, const std::string& fraction) {
  static const std::string limit = Format("%.0f", AMOUNT_LIMIT);
  if (significant.size() != limit.size()) return significant.size() > limit.size();
  if (significant != limit) return significant > limit;
  return fraction.find_first_not_of('0') != std::string::npos;
}

// The integer digits of a "%.Nf" text grouped in thousands by apostrophes.
std::string GroupDigits(const std::string& text) {
  const size_t point = text.find('.');
  const size_t digits = point == std::string::npos ? text.size() : point;
  std::string grouped;
  for (size_t i = 0; i < digits; ++i) {
    if (i > 0 && (digits - i) % 3 == 0) grouped += '\'';
    grouped += text[i];
  }
  return grouped + text.substr(digits);
}

}  // namespace

AmountArgument ReadAmountArgument(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (size_t n = BlankAt(text, begin, end)) begin += n;
  while (size_t n = BlankBefore(text, begin, end)) end -= n;

  const AmountArgument notANumber;
  std::string digits;
  std::string fraction;
  size_t i = begin;
  // Digits before the separator, in groups of three after the first group once
  // one group mark is seen, all marks of one kind.
  size_t run = 0;
  int groupMark = 0;  // 0 none yet, 1 apostrophes, 2 blanks
  for (; i < end; ++i) {
    if (IsDigit(text[i])) {
      digits += text[i];
      ++run;
      continue;
    }
    const size_t blank = BlankAt(text, i, end);
    const int mark = text[i] == '\'' ? 1 : (blank > 0 ? 2 : 0);
    if (mark == 0) break;
    if (run == 0 || run > 3 || (groupMark != 0 && (run != 3 || mark != groupMark))) {
      return notANumber;
    }
    groupMark = mark;
    run = 0;
    if (blank > 1) i += blank - 1;
  }
  if (groupMark != 0 && run != 3) return notANumber;
  if (i < end && (text[i] == '.' || text[i] == ',')) {
    for (++i; i < end && IsDigit(text[i]); ++i) fraction += text[i];
  }
  if (i != end || (digits.empty() && fraction.empty())) return notANumber;
  const size_t first = digits.find_first_not_of('0');
  const std::string significant = first == std::string::npos ? "" : digits.substr(first);
  if (IsOverTheLimit(significant, fraction)) return {AmountReading::OVER_THE_LIMIT, 0.0};

  // At most twelve significant digits before the point: the value is that of the
  // text, correctly rounded, in any locale.
  const std::string number = "0" + significant + "." + fraction + "0";
  AmountArgument amount{AmountReading::AMOUNT, 0.0};
  std::from_chars(number.data(), number.data() + number.size(), amount.value);
  return amount;
}

int FindCurrency(const CurrencyTable& table, const std::string& code) {
  std::string upper = code;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    if (table[static_cast<size_t>(k)].m_strIso == upper) return k;
  }
  return -1;
}

TerminalConversion ConvertForTerminal(const CurrencyTable& table, int nSource, double amount,
                                      bool bUnrounded, int nOnly) {
  if (nSource < 0 || nSource >= EURO_CURRENCIES) {
    return {ConversionFailure::SOURCE_HAS_NO_VALUE, ""};
  }
  const CurrencyEntry& source = table[static_cast<size_t>(nSource)];
  const double euro = source.ToEuro(amount);
  if (!IsUsableRate(source.m_dRate) || !std::isfinite(euro)) {
    return {ConversionFailure::SOURCE_HAS_NO_VALUE, ""};
  }

  const bool bOne = nOnly >= 0 && nOnly < EURO_CURRENCIES;
  std::vector<std::pair<std::string, const std::string*>> lines;
  size_t width = 0;
  for (int k = bOne ? nOnly : 0; k < (bOne ? nOnly + 1 : EURO_CURRENCIES); ++k) {
    CurrencyEntry row = table[static_cast<size_t>(k)];
    // The source row holds the amount as given, as the window's engine keeps it.
    const double value = k == nSource ? amount : row.FromEuro(euro);
    std::string shown = "-";
    if (IsUsableRate(row.m_dRate) && std::isfinite(value)) {
      shown = GroupDigits(row.FormatFixed(value, !bUnrounded));
    } else if (bOne) {
      return {ConversionFailure::TARGET_HAS_NO_VALUE, ""};
    }
    width = std::max(width, shown.size());
    lines.emplace_back(shown, &table[static_cast<size_t>(k)].m_strIso);
  }
  TerminalConversion conversion;
  for (const auto& [shown, iso] : lines) {
    conversion.text += std::string(width - shown.size(), ' ') + shown + " " + *iso + "\n";
  }
  return conversion;
}

}  // namespace tallimer
