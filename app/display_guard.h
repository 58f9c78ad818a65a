// SPDX-License-Identifier: GPL-3.0-or-later
// A window needs a display that answers. Where Qt's platform cannot connect (no
// DISPLAY, nothing listening), Qt ends the program with an abort: status 134 and
// a core file where they are enabled. On a display that accepts the connection
// and never answers, it waits for ever. While the application object is made,
// a DisplayGuard holds Qt's messages back; when the platform fails, or has not
// connected within DISPLAY_WAIT_SECONDS, it prints one line on stderr and ends
// the program with status 1. Once the platform is there, the messages held back
// go out as Qt would have printed them.
#pragma once

#include <string>

namespace tallimer {

constexpr int DISPLAY_WAIT_SECONDS = 10;

class DisplayGuard {
 public:
  // `display`: the display the platform connects to, as a message names it
  // (-display, else $DISPLAY); empty when none is set.
  explicit DisplayGuard(std::string display);
  ~DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;

  // The application object is made: Qt's messages go their usual way again,
  // those held back first.
  void Opened();
};

}  // namespace tallimer
