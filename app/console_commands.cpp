// SPDX-License-Identifier: GPL-3.0-or-later
#include "console_commands.h"

#include <functional>

#include "command_line.h"
#include "converter_app.h"
#include "converter_store.h"
#include "cstring_util.h"
#include "rate_age_text.h"
#include "silent_window.h"
#include "terminal_conversion.h"
#include "win_types.h"

namespace tallimer {
namespace {

const char* const PREFIX = "tallimer: ";

// A text of several lines (a message box's, the shared file's date and time) on
// one line.
std::string OneLine(const std::string& text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line += c;
    } else if (!(c == '\n' && i > 0 && text[i - 1] == '\r')) {
      line += ' ';
    }
  }
  return line;
}

std::string Quoted(const std::string& bytes) { return "'" + Printable(bytes) + "'"; }

}  // namespace

int RunConvert(const CommandLine& line, std::string& out, std::string& err) {
  SilentWindow window(IDNO);
  ConverterStore store(&window);
  store.OpenFiles();
  // A conversion fetches nothing, even from the shared file.
  store.LoadRates();

  // The row converted from, and the one row asked for (--to), by their codes.
  const auto rowOf = [&](const std::string& code, int& nRow) {
    nRow = FindCurrency(store.m_currencies, code);
    if (nRow >= 0) return true;
    std::string known;
    for (const CurrencyEntry& row : store.m_currencies) {
      known += (known.empty() ? "" : ", ") + row.m_strIso;
    }
    err = PREFIX + ("Unknown currency " + Quoted(code) + "; the codes are " + known) + ".\n";
    return false;
  };
  int nSource = -1;
  int nOnly = -1;
  if (!rowOf(line.m_strIso, nSource) || (line.m_toIso && !rowOf(*line.m_toIso, nOnly))) return 2;
  const AmountArgument amount = ReadAmountArgument(line.m_strAmount);
  if (amount.reading != AmountReading::AMOUNT) {
    err = PREFIX + ("The amount " + Quoted(line.m_strAmount)) +
          (amount.reading == AmountReading::OVER_THE_LIMIT
               ? " is over the limit of " + Format("%.0f", AMOUNT_LIMIT)
               : std::string(" is not a number")) +
          ".\n";
    return 2;
  }

  // The command is one that runs: what interrupted saves left is cleared first.
  RemoveInterruptedSaves(store.m_settings);
  const TerminalConversion conversion =
      ConvertForTerminal(store.m_currencies, nSource, amount.value, line.m_bUnrounded, nOnly);
  if (conversion.failure != ConversionFailure::NONE) {
    const bool bSource = conversion.failure == ConversionFailure::SOURCE_HAS_NO_VALUE;
    const int nRow = bSource ? nSource : nOnly;
    err = PREFIX + store.m_currencies[static_cast<size_t>(nRow)].m_strIso +
          " has no usable exchange value: the amount cannot be converted " +
          (bSource ? "from" : "to") + " it.\n";
    return 1;
  }
  out = conversion.text;
  err = OldRatesWarning(store.m_strRateDate);
  return 0;
}

int RunUpdateRates(std::string& out, std::string& err) {
  // The user asked for the update: its question is answered Yes.
  SilentWindow window(IDYES);
  ConverterStore store(&window);
  RemoveInterruptedSaves(store.m_settings);
  store.OpenFiles();
  if (!store.LoadStartRates(true)) {
    std::string why = store.m_strUpdateFailure;
    if (!store.m_strUrl.empty()) why = store.UrlShown() + ": " + why;
    err = PREFIX + OneLine(store.m_strUpdateMessage + " (" + why + ")") + "\n";
    return 1;
  }
  out = OneLine(store.m_strRateDate) + "\n";
  return 0;
}

}  // namespace tallimer
