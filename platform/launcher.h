// Starts the programs outside the converter (text editor, browser, mail client,
// system information) with an argument list, never through a shell, so that no
// character of a file name or address can change what is run. Tests replace the
// launcher with a recorder; no test starts a real program.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tallimer::platform {

enum class LaunchResult {
  Started,           // the program runs
  NotFound,          // no such program on PATH
  PermissionDenied,  // found but not executable
  Failed,            // found, but it could not be started
};

using LaunchHook = std::function<LaunchResult(const QString& program, const QStringList& arguments)>;

// Replaces the real launcher (an empty hook restores it). Returns the previous hook.
LaunchHook SetLaunchHook(LaunchHook hook);

// Starts `program` (a name looked up on PATH, or a path) detached, with the
// arguments passed each as one argument.
LaunchResult Launch(const QString& program, const QStringList& arguments);

// Full path of `name` on PATH, empty when there is none.
QString FindProgram(const QString& name);

}  // namespace tallimer::platform
