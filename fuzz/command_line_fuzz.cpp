// SPDX-License-Identifier: GPL-3.0-or-later
// Any arguments (the bytes cut at NUL) as the program's command line, and the
// commands of the terminal run as the program runs them, in a folder of their
// own. A refused line says why in one line that starts with the program's name;
// Qt is given only arguments there are; a conversion takes its values as given;
// and a line that is refused (status 2) changes no file and makes no folder.
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "command_line.h"
#include "console_commands.h"
#include "fuzz_support.h"

namespace tallimer::fuzz {
namespace {

// Every file and folder below the current one, with the bytes of the files.
std::map<std::string, std::string> Tree() {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
    const std::string path = entry.path().string();
    tree[path] = entry.is_regular_file() ? ReadRaw(path) : std::string("folder");
  }
  return tree;
}

bool IsOneLine(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7F) return false;
  }
  return !text.empty() && text.back() == '\n';
}

// Whether a work folder stays below the folder of the run.
bool StaysHere(const CommandLine& line) {
  if (!line.m_workFolder) return true;
  const std::string& folder = *line.m_workFolder;
  if (line.m_bUserData) return true;  // XDG_DATA_HOME is below it
  if (folder.empty() || folder[0] == '/') return false;
  for (const auto& part : std::filesystem::path(folder)) {
    if (part == "..") return false;
  }
  return true;
}

void Check(const std::string& bytes) {
  WorkFolder::Clear();
  g_bFrancCFP = false;
  static const bool bXdg = [] {
    const std::string data = (WorkFolder::Path() / "xdg").string();
    return setenv("XDG_DATA_HOME", data.c_str(), 1) == 0;
  }();
  (void)bXdg;
  std::vector<std::string> arguments = {"tallimer"};
  size_t start = 0;
  while (start <= bytes.size() && arguments.size() < 12) {
    const size_t end = std::min(bytes.find('\0', start), bytes.size());
    arguments.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }

  const CommandLine line = ParseCommandLine(arguments);
  if (line.m_action == CommandLine::Action::USAGE_ERROR) {
    FUZZ_CHECK(line.m_strError.rfind("tallimer: ", 0) == 0 && IsOneLine(line.m_strError),
               line.m_strError);
  }
  int previous = 0;
  for (const int i : line.m_qtArguments) {
    FUZZ_CHECK(i > previous && i < static_cast<int>(arguments.size()), std::to_string(i));
    previous = i;
  }
  if (line.m_action != CommandLine::Action::CONVERT || !StaysHere(line)) return;
  // A conversion's values are arguments as they were given.
  const auto given = [&arguments](const std::string& value) {
    for (const std::string& argument : arguments) {
      if (argument == value) return true;
      const size_t equals = argument.find('=');
      if (equals != std::string::npos &&
          argument.compare(equals + 1, std::string::npos, value) == 0) {
        return true;
      }
    }
    return false;
  };
  FUZZ_CHECK(given(line.m_strAmount) && given(line.m_strIso), line.m_strAmount);
  FUZZ_CHECK(!line.m_toIso || given(*line.m_toIso), *line.m_toIso);

  WriteRaw("Euro.cfg", "BGCOLOR=2\r\r\nFileType=1\r\r\n");
  WriteRaw("Euro.htm", "currencyDate='05/02/2001';\r\r\ncurrencyUSD=1.050000;\r\r\n");
  const auto before = Tree();
  std::string out, err;
  const int status = RunTerminalCommand(line, out, err);
  std::filesystem::current_path(WorkFolder::Path());
  FUZZ_CHECK(status == 0 || IsOneLine(err), err);
  FUZZ_CHECK(status == 0 || out.empty(), out);
  if (status == 2) FUZZ_CHECK(Tree() == before, err);
  FUZZ_CHECK(out.find("inf") == std::string::npos && out.find("nan") == std::string::npos, out);
}

}  // namespace
}  // namespace tallimer::fuzz

FUZZ_TARGET_OF_BYTES(tallimer::fuzz::Check)
