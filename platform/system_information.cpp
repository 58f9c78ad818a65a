// SPDX-License-Identifier: GPL-3.0-or-later
#include "system_information.h"

namespace tallimer::platform {

const std::vector<SystemInfoProgram>& SystemInfoPrograms() {
  // The dedicated system profilers first, then the "About this system" pages of
  // the desktops' settings programs (GNOME, Cinnamon, Xfce).
  static const std::vector<SystemInfoProgram> programs = {
      {QStringLiteral("hardinfo"), {}},
      {QStringLiteral("kinfocenter"), {}},
      {QStringLiteral("gnome-control-center"), {QStringLiteral("info-overview")}},
      {QStringLiteral("cinnamon-settings"), {QStringLiteral("info")}},
      {QStringLiteral("xfce4-about"), {}},
  };
  return programs;
}

LaunchResult StartSystemInformation() {
  LaunchResult result = LaunchResult::NOT_FOUND;
  for (const SystemInfoProgram& candidate : SystemInfoPrograms()) {
    result = StartProgram(candidate.program, candidate.arguments);
    if (result == LaunchResult::STARTED) break;
  }
  return result;
}

}  // namespace tallimer::platform
