// SPDX-License-Identifier: GPL-3.0-or-later
// The rates' dates, today's date and the age of the rates shown.
#include "rate_age.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>

#include "scoped_today.h"

namespace tallimer {
namespace {

TEST(RateAgeTest, ADateIsDdMmYyyyOfARealDay) {
  struct Case {
    const char* text;
    bool bDate;
    CalendarDay day;
  };
  const Case cases[] = {
      {"04/01/2001", true, {2001, 1, 4}},
      {"29/02/2024", true, {2024, 2, 29}},
      {"  31/12/1999", true, {1999, 12, 31}},          // blanks before it
      {"05/02/2001 12:00", true, {2001, 2, 5}},        // a time after a blank
      {"05/02/2001\r\n14:07:09", true, {2001, 2, 5}},  // the shared file's time below it
      {"29/02/2025", false, {}},
      {"29/02/1900", false, {}},
      {"31/04/2001", false, {}},
      {"00/01/2001", false, {}},
      {"01/13/2001", false, {}},
      {"5/2/2001", false, {}},
      {"05-02-2001", false, {}},
      {"05/02/20011", false, {}},
      {"05/02/2001x", false, {}},
      {"12:00 - 05/02/2001", false, {}},
      {"22/22/2222", false, {}},
      {"05/02/200", false, {}},
      {" ", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    CalendarDay day{1, 1, 1};
    EXPECT_EQ(ReadRateDate(c.text, day), c.bDate);
    if (c.bDate) {
      EXPECT_EQ(day.nYear, c.day.nYear);
      EXPECT_EQ(day.nMonth, c.day.nMonth);
      EXPECT_EQ(day.nDay, c.day.nDay);
      EXPECT_EQ(RateDateText(day),
                std::string(c.text).substr(std::string(c.text).find('/') - 2, 10));
    }
  }
}

TEST(RateAgeTest, DayNumbersCountTheDaysBetween) {
  struct Case {
    CalendarDay from, to;
    long days;
  };
  const Case cases[] = {
      {{1970, 1, 1}, {1970, 1, 1}, 0},      {{2000, 2, 28}, {2000, 3, 1}, 2},
      {{1900, 2, 28}, {1900, 3, 1}, 1},     {{2000, 12, 31}, {2001, 1, 1}, 1},
      {{2001, 1, 4}, {2026, 12, 25}, 9486}, {{1969, 12, 31}, {1970, 1, 1}, 1},
      {{2024, 1, 1}, {2025, 1, 1}, 366},    {{2025, 1, 1}, {2026, 1, 1}, 365},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(RateDateText(c.from) + " to " + RateDateText(c.to));
    EXPECT_EQ(DayNumber(c.to) - DayNumber(c.from), c.days);
  }
  EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
}

// Rates more than a week older than today have an age; any other has none.
TEST(RateAgeTest, RatesMoreThanAWeekOldHaveAnAge) {
  const test::ScopedToday today({2026, 12, 25});
  const std::pair<const char*, int> cases[] = {
      {"04/01/2001", 9486},      {"17/12/2026", 8}, {"17/12/2026\r\n08:00:00", 8},
      {"18/12/2026", 0},                             // seven days: current
      {"25/12/2026", 0},         {"26/12/2026", 0},  // of tomorrow
      {"01/01/2027", 0},         {"", 0},           {"22/22/2222", 0},
      {"12:00 - 05/02/2001", 0},
  };
  for (const auto& [date, age] : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(date)));
    EXPECT_EQ(OldRatesAge(date), age);
  }
}

// The age counts local days, across a leap day and the turn of a year.
TEST(RateAgeTest, TheAgeCountsDaysAcrossMonthsAndYears) {
  test::ScopedToday today({2024, 3, 1});
  EXPECT_EQ(OldRatesAge("22/02/2024"), 8);
  EXPECT_EQ(OldRatesAge("23/02/2024"), 0);
  today.Set({2025, 1, 2});
  EXPECT_EQ(OldRatesAge("25/12/2024"), 8);
  EXPECT_EQ(OldRatesAge("26/12/2024"), 0);
}

// Without a day set by a test, today is the local date of the clock (taken
// before and after, so that midnight cannot fail the test).
TEST(RateAgeTest, TodayIsTheClocksLocalDate) {
  const auto local = [] {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return RateDateText({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday});
  };
  const std::string before = local();
  const std::string today = RateDateText(LocalToday());
  const std::string after = local();
  EXPECT_TRUE(today == before || today == after) << today;
}

}  // namespace
}  // namespace tallimer
