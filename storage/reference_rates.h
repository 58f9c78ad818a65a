// SPDX-License-Identifier: GPL-3.0-or-later
// The European Central Bank's daily reference rates in its "eurofxref" XML form:
// Cube elements dated by a `time` attribute (YYYY-MM-DD), holding Cube elements
// with a `currency` and a `rate` attribute, in units of the currency for one euro,
// as the converter's table holds its rates.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tallimer {

struct ReferenceRates {
  std::string strDate;  // "DD/MM/YYYY"
  // The currencies of that date as listed, each once, with its first usable
  // rate (IsUsableRate), or NO_RATE where none of its rates is usable.
  std::vector<std::pair<std::string, double>> rates;
};

// Whether a fetched text is to be read as such a document rather than as a rate
// file of the converter's own: it is UTF-16 (a byte-order mark, or "<" first in
// either byte order), or it holds no key of that format ("currency" followed by
// a capital letter, as in currencyDate and currencyUSD) and either begins with
// an XML declaration or holds a Cube element's tag. A truncated document is one
// too, so that it can change nothing.
bool IsReferenceRateDocument(const std::string& text);

// Reads such a document: the rates of its latest valid date. False, with `why`
// saying what is wrong and `rates` untouched, when the text is not well-formed
// XML (truncated, malformed, or with a document type declaration, which such a
// document never needs) or holds no validly dated Cube. UTF-16 is decoded as
// XML is. Of a currency listed twice for the date, the first usable rate counts.
bool ReadReferenceRates(const std::string& text, ReferenceRates& rates, std::string& why);

}  // namespace tallimer
