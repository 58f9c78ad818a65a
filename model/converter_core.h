// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the converter and its conversion engine, without any window: the
// currency table, the texts of the fields, the rate-source settings and the
// operations that convert an amount typed in one row into all the others.
// The main window derives from it (through the storage layer) and supplies the
// window operations of ConverterWindow.
#pragma once

#include <array>
#include <string>

#include "converter_window.h"
#include "currency_entry.h"
#include "source_settings.h"
#include "win_types.h"

namespace tallimer {

// The amount limit: a larger typed value is replaced by AMOUNT_REPLACEMENT or "1".
constexpr double AMOUNT_LIMIT = 999999999999.0;
extern const char* const AMOUNT_REPLACEMENT;
extern const char* const TITLE_PREFIX;  // followed by the source row's currency name
extern const char* const BUILTIN_RATE_DATE;

class ConverterCore {
 public:
  explicit ConverterCore(ConverterWindow* pWindow);
  virtual ~ConverterCore() = default;
  ConverterCore(const ConverterCore&) = delete;
  ConverterCore& operator=(const ConverterCore&) = delete;

  // Currency table.
  int AddCurrency(int nIndex, const std::string& country, const std::string& countryName,
                  const std::string& iso, const std::string& currencyName, bool fixedRate,
                  double rate, int decimals);
  void BuildCurrencyTable();

  // Amount text.
  bool ValidateAmountText(std::string& text);
  std::string GetAmountText(int nIndex) const;
  static std::string GroupThousands(const std::string& text);

  // Conversion engine; n is a row number 1 to 23.
  void Compute(int n);
  std::string GetRowSummary(int nIndex) const;
  void UpdateSummary(int n);
  void ApplyRounding();
  void OnRoundedOff();
  // Common part of the 23 amount-field change handlers.
  void OnAmountChange(int n);

  // Members bound to the window's controls by the data exchange.
  std::array<std::string, EURO_CURRENCIES> m_strAmount;  // fields 1030 + index
  std::string m_strRateDate;                             // edit 1123
  int m_bRoundedOff = 1;                                 // check box 1125
  std::string m_strSummary;                              // edit 1126

  // The table and the rows it is addressed by.
  CurrencyTable m_currencies;
  int m_nEuroIndex = 0;
  int m_id = 0;            // current source row (index)
  int m_nLastSource = -1;  // source row of the last computation, -1 for none

  // Rate source, its working URL and the shared file's time.
  SourceSettings m_settings;
  std::string m_strUrl;
  std::string m_strFileTime;

  // Colour scheme 1 to 3 and the ring's start position (Euro.cfg).
  int m_nBackColor = 3;
  int m_nIndStart = 0;

  // The window this state belongs to.
  ConverterWindow& Window() { return *m_pWindow; }

 private:
  ConverterWindow* m_pWindow;
};

// Compute-button image sets: star for rows 0 to 15, triangle for 16 to 22.
struct ComputeImages {
  int nNormal;
  int nPressed;
  int nFocus;
};
ComputeImages ComputeImagesOf(int nIndex);

}  // namespace tallimer
