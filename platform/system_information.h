// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's system information program: the first of a short list of the
// Linux desktops' information programs that can be started.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "launcher.h"

namespace tallimer::platform {

// A system information program of the Linux desktops, with its arguments.
struct SystemInfoProgram {
  QString program;
  QStringList arguments;
};

// The programs StartSystemInformation tries, in order.
const std::vector<SystemInfoProgram>& SystemInfoPrograms();

// Starts the first of SystemInfoPrograms that starts: STARTED, or the result of
// the last one tried.
LaunchResult StartSystemInformation();

}  // namespace tallimer::platform
