// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter_core.h"

#include <cstdlib>

#include "cstring_util.h"
#include "resource_ids.h"

namespace tallimer {

// Converts an amount given in one row into the amounts of the other rows by way of the euro row. A
// field change enters at OnAmountChange, which hands its row to Compute; Compute pulls the fields,
// checks the text, works out the euro value, fills the rows, pushes the fields and lets
// UpdateSummary write the result line and title. One index addresses both m_currencies and
// m_strAmount. Compute, UpdateSummary and OnAmountChange count rows from 1, methods taking nIndex
// from 0. BuildCurrencyTable has to run first, since a row without a rate converts to nothing.
const char* const AMOUNT_REPLACEMENT = "99999999999";
const char* const TITLE_PREFIX = "Vantorq  Tallimer      ";
const char* const BUILTIN_RATE_DATE = "04/01/2001";

namespace {

constexpr int GROUP_FIELD_WIDTH = 31;

bool IsRowIndex(int nIndex) { return nIndex >= 0 && nIndex < EURO_CURRENCIES; }

}  // namespace

ComputeImages ComputeImagesOf(int nIndex) {
  if (nIndex <= 15) return {IDB_STAR, IDB_STAR_PRESSED, IDB_STAR_FOCUS};
  return {IDB_TRIANGLE, IDB_TRIANGLE_PRESSED, IDB_TRIANGLE_FOCUS};
}

// Only stores the pointer: a window that derives from this class is not yet constructed here, so
// no call may go through it.
ConverterCore::ConverterCore(ConverterWindow* pWindow)
    : m_strRateDate(BUILTIN_RATE_DATE), m_pWindow(pWindow) {}

// ---------------------------------------------------------------- currency table

int ConverterCore::AddCurrency(int nIndex, const std::string& country,
                               const std::string& countryName, const std::string& iso,
                               const std::string& currencyName, bool fixedRate, double rate,
                               int decimals) {
  // A refused index gives -1, which the next chained call refuses too, so one failure stops the
  // rest of the build.
  if (nIndex < 0 || nIndex >= EURO_CURRENCIES) return -1;
  m_currencies[static_cast<size_t>(nIndex)].Init(country, countryName, iso, currencyName, fixedRate,
                                                 rate, decimals);
  return nIndex + 1;
}

void ConverterCore::BuildCurrencyTable() {
  // Must match the position of the euro in the calls below, whose order also fixes each row's
  // amount field and button images.
  m_nEuroIndex = 0;
  // Names are Windows-1252 bytes, written in octal (a hex escape would run on
  // into the letters after it): \361 is n with tilde, \347 c with cedilla.
  int n = 0;
  n = AddCurrency(n, "EU", "European", "EUR", "Euro", true, 1.0, 2);
  n = AddCurrency(n, "GR", "Ellas", "GRD", "Drachmi", true, 340.75, 0);
  n = AddCurrency(n, "ES", "Espa\361a", "ESP", "Peseta", true, 166.386, 0);
  n = AddCurrency(n, "FI", "Finland", "FIM", "Markka", true, 5.94573, 2);
  // The flag is read here for the name only, so it has to be set before the build. In CFP mode the
  // rate stays but merely has to be positive: the conversion uses the CFP constants.
  n = AddCurrency(n, "FR", g_bFrancCFP ? "France TOM" : "France", "FRF", "Franc fran\347ais", true,
                  6.55957, 2);
  n = AddCurrency(n, "IE", "Ireland", "IEP", "Irish pound", true, 0.787564, 2);
  n = AddCurrency(n, "IT", "Italia", "ITL", "Lira italiana", true, 1936.27, 0);
  n = AddCurrency(n, "LU", "Luxembourg", "LUF", "Franc belge/lux.", true, 40.3399, 0);
  n = AddCurrency(n, "NL", "Nederland", "NLG", "Nederlandse gulden", true, 2.20371, 2);
  n = AddCurrency(n, "AT", "Oesterreich", "ATS", "Oester.Schilling", true, 13.7603, 2);
  n = AddCurrency(n, "PT", "Portugal", "PTE", "Escudo", true, 200.482, 0);
  n = AddCurrency(n, "BE", "Belgique", "BEF", "Belgische frank", true, 40.3399, 0);
  n = AddCurrency(n, "DE", "Deutschland", "DEM", "Deutsche Mark", true, 1.95583, 2);
  // Floating rates: the built-in values of 4 January 2001.
  n = AddCurrency(n, "GB", "U.Kingdom", "GBP", "Pound sterling", false, 0.62975, 2);
  n = AddCurrency(n, "DK", "Danmark", "DKK", "Dansk krone", false, 7.45935, 2);
  n = AddCurrency(n, "SE", "Sverige", "SEK", "Svensk krona", false, 8.92885, 2);
  n = AddCurrency(n, "JP", "Japan", "JPY", "Yen", false, 108.05705, 0);
  n = AddCurrency(n, "US", "USA", "USD", "US dollar", false, 0.94505, 2);
  n = AddCurrency(n, "CA", "Canada", "CAD", "Canadian dollar", false, 1.41385, 2);
  n = AddCurrency(n, "CH", "Suisse", "CHF", "Franc suisse", false, 1.5183, 2);
  n = AddCurrency(n, "AU", "Australia", "AUD", "Australian dollar", false, 1.6795, 2);
  n = AddCurrency(n, "NZ", "New-Zeland", "NZD", "New Zeland dollar", false, 2.1333, 2);
  AddCurrency(n, "HK", "Hong Kong Territory", "HKD", "Hong Kong dollar", false, 7.371, 2);
}

// ------------------------------------------------------------------- amount text

bool ConverterCore::ValidateAmountText(std::string& text) {
  // Trimming alone does not count as a correction. The scan ends at the first stray character:
  // "12a3" is cut to "12", while "1,5x" becomes "1.5x", whose tail atof ignores. A second point
  // passes, and "1.2.3" reads as 1.2.
  text = Trim(text);
  bool bAsItStands = true;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= '0' && c <= '9') || c == '.') continue;
    if (c == ',') {
      text[i] = '.';
    } else {
      text.erase(i);
    }
    bAsItStands = false;
    break;
  }
  // What is left of a cut or corrected text is held to the limit too: 400 digits
  // and a letter would otherwise convert as an infinite amount.
  if (std::atof(text.c_str()) > AMOUNT_LIMIT) {
    const int answer = Window().MessageBox(
        "I am sure you will be my future best friend, is that true ?", MB_YESNO | MB_ICONQUESTION);
    // Both replacements lie below the limit, so the new text converts without asking again.
    text = answer == IDYES ? AMOUNT_REPLACEMENT : "1";
    Window().PlaySound(IDR_WAVE_CORRECTED);
    return false;
  }
  return bAsItStands;
}

std::string ConverterCore::GetAmountText(int nIndex) const {
  if (!IsRowIndex(nIndex)) return std::string();
  return m_strAmount[static_cast<size_t>(nIndex)];
}

std::string ConverterCore::GroupThousands(const std::string& text) {
  const int length = static_cast<int>(text.size());
  if (length <= 4) return text;

  // A point in first position counts as no point.
  const size_t dot = text.find('.');
  const bool noPoint = dot == std::string::npos || dot == 0;
  // The count goes up only for characters left of p. Without a point the last digit sits at p
  // itself, so the count starts at 1 to include it: "12345" gives "12'345".
  const int p = noPoint ? length - 1 : static_cast<int>(dot);
  int count = noPoint ? 1 : 0;

  // Filled from the right, so the result is padded with blanks to the full width and callers trim
  // it.
  std::string field(GROUP_FIELD_WIDTH, ' ');
  int w = GROUP_FIELD_WIDTH - 1;
  for (int i = length - 1; i >= 0; --i) {
    const char c = text[static_cast<size_t>(i)];
    if (c == ' ') break;  // the leading spaces of a "%15.6f" text
    // The apostrophe is written only once a further character is known to follow, so "123456" gets
    // none in front. "1234567.89" becomes "1'234'567.89".
    if (count == 3) {
      if (w >= 0) field[static_cast<size_t>(w)] = '\'';
      --w;
      count = 0;
    }
    // Position 0 takes only an apostrophe; a digit that finds no room is dropped.
    if (w > 0) {
      field[static_cast<size_t>(w)] = c;
      --w;
    }
    if (i < p) ++count;
  }
  return field;
}

// ------------------------------------------------------------- conversion engine

void ConverterCore::Compute(int n) {
  if (n >= 1 && n <= EURO_CURRENCIES) {
    m_id = n - 1;
  } else {
    const int answer = Window().MessageBox("Bug autodetect, please send a mail to the author Ok ?",
                                           MB_YESNO | MB_ICONQUESTION);
    if (answer == IDNO) return;
    // Yes goes on with the current source row; one that is not a row stops here,
    // since there is nothing to compute from.
    if (!IsRowIndex(m_id)) return;
  }

  Window().UpdateData(true);

  // The buttons are reloaded only when the source row changes. The old source gets its normal
  // image back; the new one has its focus image loaded as the normal one too, which marks it even
  // without the focus.
  if (m_nLastSource != m_id) {
    if (IsRowIndex(m_nLastSource)) {
      const ComputeImages previous = ComputeImagesOf(m_nLastSource);
      Window().SetComputeImages(m_nLastSource, previous.nNormal, previous.nPressed,
                                previous.nFocus);
    }
    m_nLastSource = m_id;
    const ComputeImages current = ComputeImagesOf(m_id);
    Window().SetComputeImages(m_id, current.nFocus, current.nPressed, current.nFocus);
  }

  // A copy is checked, so the field itself keeps the typed text unless the loop below rewrites it.
  std::string text = GetAmountText(m_id);
  const bool corrected = !ValidateAmountText(text);
  if (corrected) Window().PlaySound(IDR_WAVE_CORRECTED);

  CurrencyEntry& source = m_currencies[static_cast<size_t>(m_id)];
  source.ParseAmount(text);
  CurrencyEntry& euro = m_currencies[static_cast<size_t>(m_nEuroIndex)];
  // With 100 in the DEM row this is 100 / 1.95583 = 51.129188, from which the FRF row gets
  // 335.385488, shown rounded as 335.39. When the euro is the source, both references name the
  // same entry, and its rate of 1 leaves the value unchanged.
  euro.m_dValue = source.ToEuro(source.m_dValue);

  for (int i = 0; i < EURO_CURRENCIES; ++i) {
    if (i == m_id && !corrected) continue;  // the source field keeps what was typed
    CurrencyEntry& row = m_currencies[static_cast<size_t>(i)];
    row.FromEuro(euro.m_dValue);
    // A corrected source text loses its leading blanks; the other rows keep the padding of the
    // unrounded format.
    m_strAmount[static_cast<size_t>(i)] = row.FormatValue(i != m_id);
  }

  // Has to come before UpdateSummary, which begins by pulling the controls: without this push the
  // old field contents would overwrite the new amounts.
  Window().UpdateData(false);
  UpdateSummary(m_id + 1);
}

std::string ConverterCore::GetRowSummary(int nIndex) const {
  if (!IsRowIndex(nIndex)) return std::string();
  const size_t k = static_cast<size_t>(nIndex);
  return GroupThousands(m_strAmount[k]) + " " + m_currencies[k].m_strIso;
}

void ConverterCore::UpdateSummary(int n) {
  Window().UpdateData(true);
  // With an empty euro text or a row number out of range the summary stays blank and the title is
  // left as it was. Otherwise it reads like "100 DEM = 51.13 EUR".
  m_strSummary.clear();
  const std::string& euroText = m_strAmount[static_cast<size_t>(m_nEuroIndex)];
  if (!euroText.empty() && n >= 1 && n <= EURO_CURRENCIES) {
    m_strSummary = TrimLeft(GetRowSummary(n - 1));
    m_strSummary += " = " + TrimLeft(GroupThousands(euroText)) + " EUR";
    Window().SetTitle(TITLE_PREFIX + m_currencies[static_cast<size_t>(n - 1)].m_strCurrencyName);
  }
  Window().UpdateData(false);
}

void ConverterCore::ApplyRounding() {
  for (CurrencyEntry& row : m_currencies) row.m_bRounded = m_bRoundedOff;
  // Computes again from the source row's field, not from the rounded results; before the first
  // computation there is nothing to redo.
  if (m_nLastSource >= 0) Compute(m_nLastSource + 1);
}

void ConverterCore::OnRoundedOff() {
  // Fetches the new state of the check box, which ApplyRounding copies into the rows before
  // Compute pulls anything.
  Window().UpdateData(true);
  Window().PlaySound(IDR_WAVE_CORRECTED);
  ApplyRounding();
}

void ConverterCore::OnAmountChange(int n) {
  // Only the 23 rows have a change count to add to.
  if (n <= 0 || n > EURO_CURRENCIES) return;
  m_id = n - 1;
  Window().UpdateData(true);
  m_currencies[static_cast<size_t>(n - 1)].m_nChangeCount += 1;
  Compute(n);
}

}  // namespace tallimer
