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
  Started,           // the program runs (for a query: it ran to its end)
  NotFound,          // no such program on PATH
  PermissionDenied,  // found but not executable
  Failed,            // found, but it could not be started (or a query did not end)
};

using LaunchHook =
    std::function<LaunchResult(const QString& program, const QStringList& arguments)>;

// Replaces the real launcher (an empty hook restores it). Returns the previous hook.
LaunchHook SetLaunchHook(LaunchHook hook);

// Starts `program` (a name looked up on PATH, or a path) detached, with the
// arguments passed each as one argument.
LaunchResult Launch(const QString& program, const QStringList& arguments);

// ----------------------------------------------------------------- queries

// What a short lookup program (one of the desktop's database queries) printed.
struct QueryResult {
  LaunchResult result = LaunchResult::NotFound;
  int exitCode = -1;
  QString output;  // its standard output
};

using QueryHook = std::function<QueryResult(const QString& program, const QStringList& arguments)>;

// Replaces the real query runner (an empty hook restores it). Returns the previous hook.
QueryHook SetQueryHook(QueryHook hook);

// Runs `program` with the arguments and waits for its end. A query is expected to
// answer at once: one that is still running after a few seconds is ended and
// counts as Failed, so that a hanging lookup never freezes the window.
QueryResult RunQuery(const QString& program, const QStringList& arguments);

// ------------------------------------------------- the desktop's applications

// The desktop's opener for files and addresses (xdg-open), started on `target`.
LaunchResult OpenWithDesktop(const QString& target);

// The desktop file name (such as "firefox-esr.desktop") of the default
// application for a MIME type ("text/html", "x-scheme-handler/mailto"), as the
// desktop's MIME database names it (xdg-mime); empty when there is none or the
// database cannot be asked. `answered` (when given) tells whether it was asked.
QString DefaultApplication(const QString& mimeType, bool* answered = nullptr);

// The command of a desktop file's Exec line, split into program and arguments as
// the desktop entry format quotes them, cut at its file or address placeholder
// (%f %F %u %U), which is replaced by `target` as one argument; without a
// placeholder the target is appended. An empty target adds no argument. Empty
// when the line holds no program.
QStringList ExecCommand(const QString& execLine, const QString& target);

// ExecCommand of the desktop file `desktopFile` found in the applications folders
// of the XDG data directories; empty when there is no such file or no Exec line.
QStringList ApplicationCommand(const QString& desktopFile, const QString& target);

}  // namespace tallimer::platform
