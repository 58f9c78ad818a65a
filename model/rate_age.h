// SPDX-License-Identifier: GPL-3.0-or-later
// Days of the calendar as the rates are dated ("DD/MM/YYYY"), today's local
// date, and how old the rates shown are: the window and the command line warn
// about rates more than a week old, and an update refuses rates dated before
// the built-in ones or after tomorrow.
#pragma once

#include <optional>
#include <string>

namespace tallimer {

struct CalendarDay {
  int nYear = 0;
  int nMonth = 0;  // 1 to 12
  int nDay = 0;    // 1 to 31
};

// Whether the three name a day of the Gregorian calendar (years 1 to 9999).
bool IsRealDay(int nYear, int nMonth, int nDay);

// The day's number counted from 1 January 1970: two numbers subtract to the
// whole days between their days.
long DayNumber(const CalendarDay& day);

// The date "DD/MM/YYYY" of a real day that `text` starts with (blanks before it
// are skipped), followed by the end of the text, a blank, CR or LF: the rates'
// date as the window shows it, perhaps with a time after it. False for
// anything else ("5/2/2001", "05-02-2001", "05/02/20011", "31/02/2001").
bool ReadRateDate(const std::string& text, CalendarDay& day);

// "DD/MM/YYYY".
std::string RateDateText(const CalendarDay& day);

// Today's date in local time.
CalendarDay LocalToday();
// Tests only: the day LocalToday() gives from now on; nullopt, the clock's again.
void SetLocalToday(std::optional<CalendarDay> day);

// Rates up to this many days old are current.
constexpr int RATES_CURRENT_DAYS = 7;

// The whole days between the date the rates shown are of (`rateDate`, as
// m_strRateDate holds it) and today, when that is more than RATES_CURRENT_DAYS;
// 0 when they are current, dated later than today, or of no readable date.
int OldRatesAge(const std::string& rateDate);

}  // namespace tallimer
