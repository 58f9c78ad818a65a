#include "launcher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace tallimer::platform {

namespace {

LaunchHook& Hook() {
  static LaunchHook hook;
  return hook;
}

}  // namespace

LaunchHook SetLaunchHook(LaunchHook hook) {
  LaunchHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

QString FindProgram(const QString& name) { return QStandardPaths::findExecutable(name); }

LaunchResult Launch(const QString& program, const QStringList& arguments) {
  if (Hook()) return Hook()(program, arguments);

  QString path = program;
  if (!program.contains(QLatin1Char('/'))) {
    path = FindProgram(program);
    if (path.isEmpty()) return LaunchResult::NotFound;
  }
  const QFileInfo info(path);
  if (!info.exists()) return LaunchResult::NotFound;
  if (!info.isFile() || !info.isExecutable()) return LaunchResult::PermissionDenied;

  QProcess process;
  process.setProgram(path);
  process.setArguments(arguments);
  // The started program must not inherit our terminal output.
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached() ? LaunchResult::Started : LaunchResult::Failed;
}

}  // namespace tallimer::platform
