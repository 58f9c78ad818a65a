// SPDX-License-Identifier: GPL-3.0-or-later
#include "rate_age.h"

#include <ctime>

#include "cstring_util.h"

namespace tallimer {
namespace {

// Reads and writes rate dates and tells how many days old the rates are. OldRatesAge parses the
// date with ReadRateDate, then subtracts its DayNumber from that of LocalToday. The day below,
// when set, replaces the clock for every later call.
std::optional<CalendarDay> g_fixedToday;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number of the `count` digits at `text[at]`; -1 when one is no digit.
int Digits(const std::string& text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (i >= text.size() || !IsDigit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

bool IsRealDay(int nYear, int nMonth, int nDay) {
  // February has 29 here; the last line refuses that day outside leap years.
  static const int DAYS[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (nYear < 1 || nYear > 9999 || nMonth < 1 || nMonth > 12) return false;
  if (nDay < 1 || nDay > DAYS[nMonth - 1]) return false;
  const bool leap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
  return !(nMonth == 2 && nDay == 29 && !leap);
}

long DayNumber(const CalendarDay& day) {
  // Days from civil: the year counted from March, so that the leap day comes last.
  const long year = day.nYear - (day.nMonth <= 2 ? 1 : 0);
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yearOfEra = year - era * 400;
  // Gives 0 for 1 March and 306 for 1 January, which belongs to the year before.
  const long dayOfYear = (153 * (day.nMonth + (day.nMonth > 2 ? -3 : 9)) + 2) / 5 + day.nDay - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era is 400 years or 146097 days. For 1 January 1970: 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

bool ReadRateDate(const std::string& text, CalendarDay& day) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  const int nDay = Digits(text, at, 2);
  const int nMonth = Digits(text, at + 3, 2);
  const int nYear = Digits(text, at + 6, 4);
  if (nDay < 0 || nMonth < 0 || nYear < 0) return false;
  // The digits read up to at + 9 prove that both positions exist, so this test must follow them.
  if (text[at + 2] != '/' || text[at + 5] != '/') return false;
  const std::size_t end = at + 10;
  if (end < text.size() && text[end] != ' ' && text[end] != '\r' && text[end] != '\n') {
    return false;
  }
  if (!IsRealDay(nYear, nMonth, nDay)) return false;
  // Written only on success; a refused text leaves the caller's day unchanged.
  day = {nYear, nMonth, nDay};
  return true;
}

std::string RateDateText(const CalendarDay& day) {
  return Format("%02d/%02d/%04d", day.nDay, day.nMonth, day.nYear);
}

CalendarDay LocalToday() {
  if (g_fixedToday) return *g_fixedToday;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetLocalToday(std::optional<CalendarDay> day) { g_fixedToday = day; }

int OldRatesAge(const std::string& rateDate) {
  CalendarDay day;
  if (!ReadRateDate(rateDate, day)) return 0;
  const long age = DayNumber(LocalToday()) - DayNumber(day);
  // Rates of 04/01/2001 give 0 on 11/01/2001, seven days later, and 8 the day after.
  return age > RATES_CURRENT_DAYS ? static_cast<int>(age) : 0;
}

}  // namespace tallimer
