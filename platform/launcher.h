// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the programs outside the converter, and the one seam through which a
// test sees every launch. A program gets its arguments as a list, never through
// a shell, so that no character of a file name or address can change what is
// run; nothing here waits for a started program. Tests replace every launch
// with a recorder; no test starts a real program.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tallimer::platform {

enum class LaunchResult {
  STARTED,            // the program or application runs
  NOT_FOUND,          // no such program on PATH, or no such application
  PERMISSION_DENIED,  // found but not executable
  FAILED,             // found, but it could not be started
  NO_APPLICATION,     // the desktop knows no application for the file or address
};

// One launch: a program with its arguments, or an application of the desktop
// (by the id of its desktop file) with the files or addresses it opens.
struct LaunchRequest {
  QString program;        // a name looked up on PATH or a path; a desktop file id
  QStringList arguments;  // the program's arguments; what the application opens
  bool application = false;
};

using LaunchHook = std::function<LaunchResult(const LaunchRequest& request)>;

// Replaces every real launch of this folder's services (an empty hook restores
// them). Returns the previous hook.
LaunchHook SetLaunchHook(LaunchHook hook);

// For the services of this folder: true, with the hook's answer in `result`,
// when a hook takes the launch instead.
bool InterceptLaunch(const LaunchRequest& request, LaunchResult& result);

// Starts `program` (a name looked up on PATH, or a path) detached, with the
// arguments passed each as one argument.
LaunchResult StartProgram(const QString& program, const QStringList& arguments);

}  // namespace tallimer::platform
