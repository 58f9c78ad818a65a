// SPDX-License-Identifier: GPL-3.0-or-later
// The answer a scripted message box gives, shared by every stand-in for the
// message boxes so that they all follow one rule.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "win_types.h"

namespace tallimer::test {

// Takes the next answer of `answers`. With none left an OK box is answered OK;
// a question fails the test and is answered No, so that no test waits on a box.
inline int NextScriptedAnswer(std::deque<int>& answers, unsigned type, const std::string& text) {
  if (!answers.empty()) {
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  if ((type & MB_TYPEMASK) == MB_OK) return IDOK;
  ADD_FAILURE() << "unexpected question: " << text;
  return IDNO;
}

}  // namespace tallimer::test
