// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: what a start is asked to do, decided before any
// window system is there, so that --help, --version, a wrong folder and the
// commands of a terminal (--convert, --update-rates) never need a display.
// Arguments are bytes, as Linux gives them: a folder's name need not be UTF-8.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace tallimer {

// The program's name, its version, the maker's domain and the id of its
// desktop entry (which Wayland compositors take as the window's app id).
void SetApplicationIdentity();

struct CommandLine {
  enum class Action {
    RUN,           // open the window
    SHOW_HELP,     // print HelpText() to stdout, status 0
    SHOW_VERSION,  // print VersionText() to stdout, status 0
    USAGE_ERROR,   // print m_strError to stderr, status 2
    CONVERT,       // print m_strAmount of m_strIso in every currency, no window
    UPDATE_RATES,  // run the configured rate update once, no window
  };
  Action m_action = Action::RUN;
  // CONVERT: the amount and the currency code as given, the one currency to
  // print (--to), and whether the amounts have six decimals rather than the
  // currencies' own.
  std::string m_strAmount;
  std::string m_strIso;
  std::optional<std::string> m_toIso;
  bool m_bUnrounded = false;
  // The folder to work in (--directory, --user-data); none: the current folder.
  std::optional<std::string> m_workFolder;
  // The folder is the per-user data folder: what it creates is private to the
  // user, as the XDG base directories want it.
  bool m_bUserData = false;
  // One line, ending in a line feed, for USAGE_ERROR.
  std::string m_strError;
  // RUN: the options of Qt itself (-platform NAME, -style NAME, ...) with their
  // values, by their index in the arguments: all the QApplication is given after
  // the program's name.
  std::vector<int> m_qtArguments;
};

// `arguments` as the program got them, the program itself first. Where an option
// of ours expects its value, the next argument is that value, whatever it looks
// like; Qt's own options are taken only elsewhere, and not after "--".
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The options and what they do.
QString HelpText();
// "tallimer 3.0" and a line feed.
QString VersionText();

// $XDG_DATA_HOME/tallimer, by default ~/.local/share/tallimer.
std::string UserDataFolder();

// Creates the line's work folder where it is missing and makes it the current
// folder; nothing without one. Empty on success, else a line for stderr that
// names the folder and the reason.
std::string EnterWorkFolder(const CommandLine& line);

// `bytes` fit to be shown inside a message of one line: UTF-8 as it is, but a
// control character (a line break, a tab, an escape; C1 controls and the
// Unicode line and paragraph separators too) as \n, \t, \x1b or \u0085, and
// every byte that is no part of UTF-8 as \xff.
std::string Printable(const std::string& bytes);

}  // namespace tallimer
