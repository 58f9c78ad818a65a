// SPDX-License-Identifier: GPL-3.0-or-later
#include "launcher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <utility>

namespace tallimer::platform {

namespace {

// Starts outside programs detached from this process. StartProgram first offers the request to the
// hook held in this function's static; only when none is set does it resolve the name to a file
// and start that. The static is built on first use, and SetLaunchHook and InterceptLaunch share it
// without a lock.
LaunchHook& Hook() {
  static LaunchHook hook;
  return hook;
}

// The executable file of `program`, or why there is none.
LaunchResult Resolve(const QString& program, QString& path) {
  path = program;
  if (!program.contains(QLatin1Char('/'))) {
    path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return LaunchResult::NOT_FOUND;
  }
  const QFileInfo info(path);
  if (!info.exists()) return LaunchResult::NOT_FOUND;
  // A directory, or a file without execute permission, ends here, so that a caller can tell it
  // from a missing program. STARTED below only means that the file was found.
  if (!info.isFile() || !info.isExecutable()) return LaunchResult::PERMISSION_DENIED;
  return LaunchResult::STARTED;
}

}  // namespace

LaunchHook SetLaunchHook(LaunchHook hook) { return std::exchange(Hook(), std::move(hook)); }

bool InterceptLaunch(const LaunchRequest& request, LaunchResult& result) {
  if (!Hook()) return false;
  result = Hook()(request);
  return true;
}

LaunchResult StartProgram(const QString& program, const QStringList& arguments) {
  LaunchResult result = LaunchResult::FAILED;
  if (InterceptLaunch({program, arguments, false}, result)) return result;

  QString path;
  const LaunchResult found = Resolve(program, path);
  if (found != LaunchResult::STARTED) return found;

  QProcess process;
  process.setProgram(path);
  process.setArguments(arguments);
  // The started program must not inherit our terminal output.
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached() ? LaunchResult::STARTED : LaunchResult::FAILED;
}

}  // namespace tallimer::platform
