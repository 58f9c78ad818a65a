// SPDX-License-Identifier: GPL-3.0-or-later
#include "currency_entry.h"

#include <cstdlib>

#include "cstring_util.h"

namespace tallimer {

// Holds one row's rate and amount and converts between that amount and euros. Init sets the rate
// and display format, ParseAmount or FromEuro sets the amount, and FormatValue turns it into text.
// The flag below is shared by all entries and read at each conversion, so switching it takes
// effect at the next one.
bool g_bFrancCFP = false;

void CurrencyEntry::Init(const std::string& country, const std::string& countryName,
                         const std::string& iso, const std::string& currencyName, bool fixedRate,
                         double rate, int decimals) {
  m_strCountry = country;
  m_strCountryName = countryName;
  m_dRate = rate;
  m_strIso = iso;
  // A refused count leaves the former format in place.
  SetDecimals(decimals);
  m_dValue = 0.0;
  m_strCurrencyName = currencyName;
  m_bFixedRate = fixedRate;
}

bool CurrencyEntry::SetDecimals(int decimals) {
  if (decimals < 0 || decimals >= 10) return false;
  // Two decimals give "%.2f".
  m_strFormat = Format("%c.%df", '%', decimals);
  return true;
}

double CurrencyEntry::ParseAmount(const std::string& text) {
  m_dValue = std::atof(text.c_str());
  return m_dValue;
}

std::string CurrencyEntry::FormatValue(bool keepLeadingSpaces) const {
  std::string text;
  if (m_dValue > 0.0) {
    // m_strFormat is always one of our own "%.Nf" formats (SetDecimals).
    text = Format(m_bRounded ? m_strFormat.c_str() : "%15.6f", m_dValue);
  }
  if (!keepLeadingSpaces) text = TrimLeft(text);
  return text;
}

std::string CurrencyEntry::FormatFixed(double value, bool bRounded) const {
  return Format(bRounded ? m_strFormat.c_str() : "%.6f", value);
}

bool CurrencyEntry::IsCfpFranc() const { return m_strCountry == "FR" && g_bFrancCFP; }

double CurrencyEntry::ToEuro(double amount) const {
  // Written as a negation so that NaN also ends up as 0.
  if (!(amount > 0.0)) return 0.0;
  if (!(m_dRate > 0.0)) return 0.0;
  if (IsCfpFranc()) return amount * CFP_EURO_PER_1000 * CFP_THOUSANDTH;
  return amount / m_dRate;
}

double CurrencyEntry::FromEuro(double euroAmount) {
  // Without a rate the row keeps its previous amount.
  if (!(m_dRate > 0.0)) return m_dValue;
  if (IsCfpFranc()) {
    m_dValue = euroAmount * CFP_THOUSAND * CFP_INVERSE;
  } else {
    m_dValue = euroAmount * m_dRate;
  }
  return m_dValue;
}

}  // namespace tallimer
