// SPDX-License-Identifier: GPL-3.0-or-later
// An amount typed into a field of the window, whole or key by key, into any row,
// rounded or not, in the CFP mode or not, over rates the converter's paths give
// (none, or usable ones up to the ends of the range). What the window then shows
// is amounts: no field, no summary is ever "inf" or "nan" or any other text, what
// the clean-up leaves is within the limit (digits and points where it took the
// text as it stood), and a computation changes no rate.
#include <cmath>
#include <cstdlib>
#include <string>

#include "converter_core.h"
#include "fuzz_support.h"

namespace tallimer::fuzz {
namespace {

// A summary line: the source row's text as it stands in its field, grouped, its
// code, then " = " and the euro amount, grouped (the euro field's own text where
// it is the source), and " EUR".
bool IsSummary(const std::string& summary, bool bEuroTyped) {
  if (summary.empty()) return true;
  const size_t equals = summary.rfind(" = ");
  if (summary.size() < 4 || summary.compare(summary.size() - 4, 4, " EUR") != 0) return false;
  if (bEuroTyped) return true;
  if (equals == std::string::npos || summary.size() < equals + 3 + 4) return false;
  const std::string euro = summary.substr(equals + 3, summary.size() - equals - 3 - 4);
  return !euro.empty() && euro.find_first_not_of("0123456789.'") == std::string::npos;
}

void Check(FuzzedDataProvider& data) {
  g_bFrancCFP = data.ConsumeBool();
  FuzzWindow window;
  window.SetAnswer(data.ConsumeBool() ? IDYES : IDNO);
  ConverterCore core(&window);
  core.BuildCurrencyTable();
  const CurrencyTable builtIn = core.m_currencies;
  for (int k = 13; k < EURO_CURRENCIES; ++k) {
    if (data.ConsumeBool()) core.m_currencies[static_cast<size_t>(k)].m_dRate = RowRate(data);
  }
  const CurrencyTable before = core.m_currencies;
  core.m_bRoundedOff = data.ConsumeBool() ? 1 : 0;
  core.ApplyRounding();
  const int source = data.ConsumeIntegralInRange(0, EURO_CURRENCIES - 1);
  const bool bKeyByKey = data.ConsumeBool();
  const std::string typed = data.ConsumeRemainingBytesAsString();

  // The clean-up alone.
  std::string cleaned = typed;
  const bool bAccepted = core.ValidateAmountText(cleaned);
  FUZZ_CHECK(std::atof(cleaned.c_str()) <= AMOUNT_LIMIT, cleaned);
  FUZZ_CHECK(!bAccepted || cleaned.find_first_not_of("0123456789.") == std::string::npos, cleaned);
  const std::string grouped = ConverterCore::GroupThousands(typed);
  FUZZ_CHECK(grouped.size() == (typed.size() <= 4 ? typed.size() : 31u), typed);

  // Typed into the field, as the field reports it.
  std::string& field = core.m_strAmount[static_cast<size_t>(source)];
  const bool bWhole = !bKeyByKey || typed.size() > 64;
  if (!bWhole) {
    for (const char c : typed) {
      field.push_back(c);
      core.OnAmountChange(source + 1);
    }
  } else {
    field = typed;
    core.OnAmountChange(source + 1);
  }

  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    const CurrencyEntry& row = core.m_currencies[static_cast<size_t>(k)];
    const std::string& text = core.m_strAmount[static_cast<size_t>(k)];
    FUZZ_CHECK(std::isfinite(row.m_dValue), row.m_strIso + " " + text);
    FUZZ_CHECK(row.m_dRate == before[static_cast<size_t>(k)].m_dRate, row.m_strIso);
    if (row.m_bFixedRate) {
      FUZZ_CHECK(row.m_dRate == builtIn[static_cast<size_t>(k)].m_dRate, row.m_strIso);
    }
    // The source field keeps what was typed unless it was corrected (typed key
    // by key, what was typed after a correction); every other field shows an
    // amount or nothing.
    if (k == source && (!bWhole || text == typed)) continue;
    FUZZ_CHECK(text.empty() || IsShownAmount(text, core.m_bRoundedOff ? DecimalsOf(row) : 6),
               row.m_strIso + " shows '" + text + "' for '" + typed + "'");
  }
  FUZZ_CHECK(IsSummary(core.m_strSummary, source == core.m_nEuroIndex), core.m_strSummary);
}

}  // namespace
}  // namespace tallimer::fuzz

FUZZ_TARGET_OF_DATA(tallimer::fuzz::Check)
