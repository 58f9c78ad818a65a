// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes answered from a script, so that no test can block on one.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "message_box.h"
#include "scripted_answers.h"

namespace tallimer::test {

// Answers message boxes from `answers`, in order, and records every box. A
// question with no answer left fails the test and is answered No.
class ScriptedBoxes {
 public:
  ScriptedBoxes() {
    m_previous = platform::SetMessageBoxHook([this](const platform::MessageBoxRequest& request) {
      boxes.push_back(request);
      if (whileShown) whileShown(request);
      return NextScriptedAnswer(answers, request.type, request.text);
    });
  }
  ~ScriptedBoxes() { platform::SetMessageBoxHook(m_previous); }
  ScriptedBoxes(const ScriptedBoxes&) = delete;
  ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

  std::deque<int> answers;
  std::vector<platform::MessageBoxRequest> boxes;
  // Runs while a box is "open", as the user may act on the window meanwhile.
  std::function<void(const platform::MessageBoxRequest&)> whileShown;

 private:
  platform::MessageBoxHook m_previous;
};

}  // namespace tallimer::test
