// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's program: the command line, the folder to work in, then either
// a command for the terminal or the window system and the application object.
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "command_line.h"
#include "console_commands.h"
#include "converter_app.h"
#include "display_guard.h"

namespace {

void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
}

void Print(std::FILE* stream, const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

// The display the window system is asked for: Qt's -display NAME, else $DISPLAY.
std::string DisplayAsked(char** argv, const std::vector<int>& qtArguments) {
  for (size_t k = 0; k + 1 < qtArguments.size(); ++k) {
    const std::string option = argv[qtArguments[k]];
    if ((option == "-display" || option == "--display") &&
        qtArguments[k + 1] == qtArguments[k] + 1) {
      return argv[qtArguments[k + 1]];
    }
  }
  const char* const display = std::getenv("DISPLAY");
  return display != nullptr ? display : "";
}

}  // namespace

int main(int argc, char** argv) {
  tallimer::SetApplicationIdentity();
  // Everything up to the window needs no display: a start without one, or one
  // in the wrong folder, ends with a message rather than a window.
  const tallimer::CommandLine line =
      tallimer::ParseCommandLine(std::vector<std::string>(argv, argv + argc));
  switch (line.m_action) {
    case tallimer::CommandLine::Action::SHOW_HELP: {
      // The help's first line names the program as it was started.
      int programOnly = 1;
      QCoreApplication core(programOnly, argv);
      Print(stdout, tallimer::HelpText());
      return 0;
    }
    case tallimer::CommandLine::Action::SHOW_VERSION:
      Print(stdout, tallimer::VersionText());
      return 0;
    case tallimer::CommandLine::Action::USAGE_ERROR: Print(stderr, line.m_strError); return 2;
    case tallimer::CommandLine::Action::RUN:
    case tallimer::CommandLine::Action::CONVERT:
    case tallimer::CommandLine::Action::UPDATE_RATES: break;
  }
  // The terminal's commands: no application object at all, so the C locale of
  // a program's start stays, and amounts are read and written with the point.
  if (line.m_action != tallimer::CommandLine::Action::RUN) {
    std::string out;
    std::string err;
    const int status = tallimer::RunTerminalCommand(line, out, err);
    Print(stdout, out);
    Print(stderr, err);
    return status;
  }
  // Before anything is read: the files are relative to the current folder.
  if (const std::string error = tallimer::EnterWorkFolder(line); !error.empty()) {
    Print(stderr, error);
    return 1;
  }

  // The application object gets Qt's own options alone: what stood where one of
  // ours expected its value is not Qt's.
  std::vector<char*> qtArgv = {argv[0]};
  for (const int i : line.m_qtArguments) qtArgv.push_back(argv[i]);
  int qtArgc = static_cast<int>(qtArgv.size());
  qtArgv.push_back(nullptr);
  tallimer::DisplayGuard guard(DisplayAsked(argv, line.m_qtArguments));
  QApplication application(qtArgc, qtArgv.data());
  guard.Opened();
  // QApplication switches to the user's locale; amounts are read and written
  // with the point.
  tallimer::UseCNumberFormat();
  tallimer::theApp.InitInstance();
  return 0;
}
