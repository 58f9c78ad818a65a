// SPDX-License-Identifier: GPL-3.0-or-later
// A day that a test makes today's local date, for as long as it lives: the age
// of the rates and the latest date an update takes are counted from it.
#pragma once

#include <optional>

#include "rate_age.h"

namespace tallimer::test {

class ScopedToday {
 public:
  explicit ScopedToday(const CalendarDay& day) { SetLocalToday(day); }
  ~ScopedToday() { SetLocalToday(std::nullopt); }
  ScopedToday(const ScopedToday&) = delete;
  ScopedToday& operator=(const ScopedToday&) = delete;

  void Set(const CalendarDay& day) { SetLocalToday(day); }
};

}  // namespace tallimer::test
