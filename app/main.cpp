// The converter's program: the command line, the folder to work in, then either
// a command for the terminal or the window system and the application object.
#include <QApplication>
#include <QCoreApplication>
#include <clocale>
#include <cstdio>
#include <string>

#include "command_line.h"
#include "console_commands.h"
#include "converter_app.h"
#include "host_address.h"
#include "source_settings.h"

namespace {

void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
}

void Print(std::FILE* stream, const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  tallimer::SetApplicationIdentity();
  // Everything up to the window needs no display: a start without one, or one
  // in the wrong folder, ends with a message rather than a window.
  const tallimer::CommandLine line = tallimer::ParseCommandLine(ArgumentsOf(argc, argv));
  switch (line.m_action) {
    case tallimer::CommandLine::Action::kShowHelp: {
      // The help's first line names the program as it was started.
      QCoreApplication core(argc, argv);
      Print(stdout, tallimer::HelpText());
      return 0;
    }
    case tallimer::CommandLine::Action::kShowVersion:
      Print(stdout, tallimer::VersionText());
      return 0;
    case tallimer::CommandLine::Action::kUsageError: Print(stderr, line.m_strError); return 2;
    case tallimer::CommandLine::Action::kRun:
    case tallimer::CommandLine::Action::kConvert:
    case tallimer::CommandLine::Action::kUpdateRates: break;
  }
  // Before anything is read: the files are relative to the current folder.
  if (const QString error = tallimer::EnterWorkFolder(line); !error.isEmpty()) {
    Print(stderr, error);
    return 1;
  }

  // The terminal's commands: no application object at all, so the C locale of
  // a program's start stays, and amounts are read and written with the point.
  if (line.m_action != tallimer::CommandLine::Action::kRun) {
    std::string out;
    std::string err;
    int status = 0;
    if (line.m_action == tallimer::CommandLine::Action::kConvert) {
      status = tallimer::RunConvert(line, out, err);
    } else {
      // The site rule of the default source needs this machine's address.
      tallimer::g_strHostAddress = tallimer::platform::FindHostAddress();
      status = tallimer::RunUpdateRates(out, err);
    }
    Print(stdout, out);
    Print(stderr, err);
    return status;
  }

  QApplication application(argc, argv);
  // QApplication switches to the user's locale; amounts are read and written
  // with the point.
  tallimer::UseCNumberFormat();
  tallimer::theApp.InitInstance();
  return 0;
}
