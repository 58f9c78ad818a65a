// SPDX-License-Identifier: GPL-3.0-or-later
// How old the exchange rates shown are, in the words of the window and of the
// command line: they are put together here only, so that they are translated
// in one place.
#pragma once

#include <QString>
#include <string>

class QTextEdit;

namespace tallimer {

// "N days old".
QString DaysOldText(int nDays);

// The line that --convert prints on stderr when the rates of `rateDate` (as
// m_strRateDate holds it) are more than a week old (OldRatesAge), ending in a
// line feed; empty for current rates.
std::string OldRatesWarning(const std::string& rateDate);

// Edit 1123: the rates' date and, when `nAge` (OldRatesAge) is not 0, a line
// "N days old" below it, in the panel's yellow.
void ShowRateDate(QTextEdit* edit, const std::string& rateDate, int nAge);

}  // namespace tallimer
