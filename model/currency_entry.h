// SPDX-License-Identifier: GPL-3.0-or-later
// One currency of the converter: its codes, names, rate per euro, display format
// and the amount the window currently shows for it.
#pragma once

#include <array>
#include <cmath>
#include <string>

namespace tallimer {

// Number of rows of the currency table: the euro, twelve euro-zone currencies and
// ten floating ones.
constexpr int EURO_CURRENCIES = 23;

// The CFP mode: the French row stands for the CFP franc (1000 CFP = 8.38 EUR).
extern bool g_bFrancCFP;

// A plain value type, copied whole (the country values dialog edits a copy).
struct CurrencyEntry {
  std::string m_strCountry;            // two-letter country code, "EU" for the euro
  std::string m_strIso;                // ISO 4217 code
  std::string m_strCurrencyName;       // shown in titles and dialogs
  std::string m_strCountryName;        // shown in tooltips and dialogs
  bool m_bFixedRate = false;           // euro and euro-zone rows: rate not editable
  bool m_bHidden = false;              // row hidden in the window
  std::string m_strFormat = "%15.2f";  // printf format of the rounded display
  int m_nChangeCount = 0;              // changes typed into the row's field
  double m_dRate = -1.0;               // units for one euro; not > 0 means no rate
  int m_bRounded = 1;                  // display rounded to the row's decimals
  double m_dValue = 0.0;               // current amount; 0 or less shows empty

  // Leaves m_bHidden, m_nChangeCount and m_bRounded alone, so a hidden flag read
  // from Euro.cfg before the table is built survives the build.
  void Init(const std::string& country, const std::string& countryName, const std::string& iso,
            const std::string& currencyName, bool fixedRate, double rate, int decimals);

  // Builds m_strFormat; refuses (false, format unchanged) 10 decimals or more,
  // and negative counts, which would make no valid format.
  bool SetDecimals(int decimals);

  // m_dValue = atof(text): the longest leading number, 0 when there is none.
  double ParseAmount(const std::string& text);

  // Display text of m_dValue: empty when not > 0; "%15.6f" when not rounded.
  std::string FormatValue(bool keepLeadingSpaces) const;
  // Any value, 0 included, in the row's decimals (bRounded) or with six, without
  // leading spaces.
  std::string FormatFixed(double value, bool bRounded) const;

  // Euro value of an amount of this currency; the entry is unchanged.
  double ToEuro(double amount) const;
  // Sets m_dValue to the euro amount in this currency (unless there is no rate).
  double FromEuro(double euroAmount);

 private:
  bool IsCfpFranc() const;
};

using CurrencyTable = std::array<CurrencyEntry, EURO_CURRENCIES>;

// The one rule for a rate read from a file, a fetched text or a document, or
// typed: a finite number from the smallest that the rate file's six decimals
// keep to a largest that keeps every converted amount finite. Any other value
// is no rate: it would show as "inf", or be stored as 0.000000 and read back as
// nothing.
constexpr double MIN_USABLE_RATE = 0.000001;
constexpr double MAX_USABLE_RATE = 1000000000.0;
inline bool IsUsableRate(double rate) {
  return std::isfinite(rate) && rate >= MIN_USABLE_RATE && rate <= MAX_USABLE_RATE;
}
// What a row takes for a value that is not usable: no rate, a row of rate 0.
constexpr double NO_RATE = 0.0;

// The one rule for the rows that a rate file, a fetched text or a document
// gives a rate: those with a code and no rate fixed by law. The euro's rate and
// the euro zone's are fixed, whatever a file lists for them (a downloaded file
// is kept as the local one).
inline bool TakesRate(const CurrencyEntry& row) {
  return !row.m_strIso.empty() && !row.m_bFixedRate;
}

// CFP parity: 8.38 euros for 1000 CFP francs, applied in this order of operations.
constexpr double CFP_EURO_PER_1000 = 8.38;
constexpr double CFP_THOUSANDTH = 0.001;
constexpr double CFP_THOUSAND = 1000.0;
constexpr double CFP_INVERSE = 0.11933174224343675;  // nearest double to 1/8.38

}  // namespace tallimer
