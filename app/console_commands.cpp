// SPDX-License-Identifier: GPL-3.0-or-later
#include "console_commands.h"

#include <utility>

#include "command_line.h"
#include "converter_app.h"
#include "converter_store.h"
#include "cstring_util.h"
#include "host_address.h"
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

// What --convert is given: the rows of its codes (nOnly -1 for no --to) and the
// amount.
struct ConvertArguments {
  int nSource = -1;
  int nOnly = -1;
  AmountArgument amount;
};

// The codes and the amount of --convert, which no file changes: 0 when they can
// be converted, else 2 with the line for stderr.
int CheckConvert(const CommandLine& line, const CurrencyTable& table, ConvertArguments& arguments,
                 std::string& err) {
  // The row converted from, and the one row asked for (--to), by their codes.
  const auto rowOf = [&](const std::string& code, int& nRow) {
    nRow = FindCurrency(table, code);
    if (nRow >= 0) return true;
    std::string known;
    for (const CurrencyEntry& row : table) {
      known += (known.empty() ? "" : ", ") + row.m_strIso;
    }
    err = PREFIX + ("Unknown currency " + Quoted(code) + "; the codes are " + known) + ".\n";
    return false;
  };
  if (!rowOf(line.m_strIso, arguments.nSource) ||
      (line.m_toIso && !rowOf(*line.m_toIso, arguments.nOnly))) {
    return 2;
  }
  const AmountArgument& amount = arguments.amount = ReadAmountArgument(line.m_strAmount);
  if (amount.reading != AmountReading::AMOUNT) {
    err = PREFIX + ("The amount " + Quoted(line.m_strAmount)) +
          (amount.reading == AmountReading::OVER_THE_LIMIT
               ? " is over the limit of " + Format("%.0f", AMOUNT_LIMIT)
               : std::string(" is not a number")) +
          ".\n";
    return 2;
  }
  return 0;
}

}  // namespace

int RunConvert(const CommandLine& line, std::string& out, std::string& err) {
  SilentWindow window(IDNO);
  ConverterStore store(&window);
  store.OpenFiles();
  // A conversion fetches nothing, even from the shared file.
  store.LoadRates();

  ConvertArguments arguments;
  if (const int status = CheckConvert(line, store.m_currencies, arguments, err)) return status;
  const int nSource = arguments.nSource;
  const int nOnly = arguments.nOnly;

  // The command is one that runs: what interrupted saves left is cleared first.
  RemoveInterruptedSaves(store.m_settings);
  const TerminalConversion conversion = ConvertForTerminal(
      store.m_currencies, nSource, arguments.amount.value, line.m_bUnrounded, nOnly);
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

int RunTerminalCommand(const CommandLine& line, std::string& out, std::string& err) {
  if (line.m_action == CommandLine::Action::CONVERT) {
    // A conversion that is refused is refused before anything is done: its
    // folder is not even made.
    SilentWindow window(IDNO);
    ConverterCore core(&window);
    core.BuildCurrencyTable();
    ConvertArguments arguments;
    if (const int status = CheckConvert(line, core.m_currencies, arguments, err)) return status;
  }
  if (std::string error = EnterWorkFolder(line); !error.empty()) {
    err = std::move(error);
    return 1;
  }
  if (line.m_action == CommandLine::Action::CONVERT) return RunConvert(line, out, err);
  // The site rule of the default source needs this machine's address.
  g_strHostAddress = platform::FindHostAddress();
  return RunUpdateRates(out, err);
}

}  // namespace tallimer
