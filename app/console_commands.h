// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's commands for a terminal: the converter's state and files as the
// window has them, without a window, a display or a question to anyone. Each
// returns the program's exit status and fills what goes to stdout and to stderr.
#pragma once

#include <string>

namespace tallimer {

struct CommandLine;

// --convert AMOUNT ISO [--to ISO] [--unrounded], in the current folder: AMOUNT of
// the currency ISO in every currency, or in the one of --to, with the rates and
// the CFP mode of Euro.htm and Euro.cfg (ConvertForTerminal). Status 2, with one
// line on stderr, for an unknown currency or an amount that is not exactly a
// number (ReadAmountArgument) or is over the amount limit; status 1 when the
// currency converted from, or the one of --to, has no usable rate.
int RunConvert(const CommandLine& line, std::string& out, std::string& err);

// --update-rates, in the current folder: the rate update of Euro.cfg's source, as
// the window runs it once the user has said Yes. Status 0 with the date of the
// rates on stdout, or 1 with the reason on stderr, nothing stored.
int RunUpdateRates(std::string& out, std::string& err);

// A command of the terminal (CONVERT or UPDATE_RATES) as the program runs it:
// the codes and the amount of a conversion checked first (status 2 leaves every
// file and folder as it was), then the line's work folder entered (status 1 with
// the line of EnterWorkFolder when that fails), then the command.
int RunTerminalCommand(const CommandLine& line, std::string& out, std::string& err);

}  // namespace tallimer
