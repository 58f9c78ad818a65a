// The program's command line: what a start is asked to do, decided before any
// window system is there, so that --help, --version, a wrong folder and the
// commands of a terminal (--convert, --update-rates) never need a display.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tallimer {

// The program's name, its version, the maker's domain and the id of its
// desktop entry (which Wayland compositors take as the window's app id).
void SetApplicationIdentity();

struct CommandLine {
  enum class Action {
    kRun,          // open the window
    kShowHelp,     // print HelpText() to stdout, status 0
    kShowVersion,  // print VersionText() to stdout, status 0
    kUsageError,   // print m_strError to stderr, status 2
    kConvert,      // print m_strAmount of m_strIso in every currency, no window
    kUpdateRates,  // run the configured rate update once, no window
  };
  Action m_action = Action::kRun;
  // kConvert: the amount and the currency code as given, and whether the amounts
  // are printed with six decimals rather than rounded.
  QString m_strAmount;
  QString m_strIso;
  bool m_bUnrounded = false;
  // The folder to work in (--directory, --user-data); none: the current folder.
  std::optional<QString> m_workFolder;
  // The folder is the per-user data folder: what it creates is private to the
  // user, as the XDG base directories want it.
  bool m_bUserData = false;
  // One line, ending in a line feed, for kUsageError.
  QString m_strError;
};

// `arguments` as the program got them, the program itself first. The options
// of Qt itself (-platform NAME, -style NAME, ...) are left to the QApplication.
CommandLine ParseCommandLine(const QStringList& arguments);

// The options and what they do.
QString HelpText();
// "tallimer 3.0" and a line feed.
QString VersionText();

// $XDG_DATA_HOME/tallimer, by default ~/.local/share/tallimer.
QString UserDataFolder();

// Creates the line's work folder where it is missing and makes it the current
// folder; nothing without one. Empty on success, else a line for stderr that
// names the folder and the reason.
QString EnterWorkFolder(const CommandLine& line);

}  // namespace tallimer
