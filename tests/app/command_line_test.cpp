// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what each start is asked to do, the folder it works in,
// and the window reading and writing its files there.
#include "command_line.h"

#include <sys/stat.h>

#include <filesystem>

#include "scoped_environment.h"
#include "terminal_lines.h"
#include "window_fixture.h"

namespace tallimer::test {
namespace {

using Action = CommandLine::Action;

CommandLine Parse(Arguments arguments) {
  arguments.insert(arguments.begin(), "tallimer");
  return ParseCommandLine(arguments);
}

TEST(CommandLineTest, ArgumentsGiveTheAction) {
  ScopedEnvironment environment;
  environment.Set("XDG_DATA_HOME", "/data/home");
  struct Case {
    Arguments arguments;
    Action action;
    std::optional<std::string> folder;
    bool bUserData;
  };
  const std::optional<std::string> none;
  const Case cases[] = {
      {{}, Action::RUN, none, false},
      {{"-h"}, Action::SHOW_HELP, none, false},
      {{"--help"}, Action::SHOW_HELP, none, false},
      {{"--help", "--version"}, Action::SHOW_HELP, none, false},
      {{"-v"}, Action::SHOW_VERSION, none, false},
      {{"--version"}, Action::SHOW_VERSION, none, false},
      {{"--directory", "work"}, Action::RUN, std::string("work"), false},
      {{"--directory=work/sub"}, Action::RUN, std::string("work/sub"), false},
      // An empty name is no current folder: entering it fails.
      {{"--directory", ""}, Action::RUN, std::string(""), false},
      {{"--user-data"}, Action::RUN, std::string("/data/home/tallimer"), true},
      {{"--user-data", "--help"}, Action::SHOW_HELP, none, false},
      // Qt's own options are the QApplication's, with their values.
      {{"-platform", "offscreen", "--directory", "w"}, Action::RUN, std::string("w"), false},
      {{"--platform", "offscreen"}, Action::RUN, none, false},
      {{"-style=fusion", "-reverse", "-session", "s1", "--user-data"},
       Action::RUN,
       std::string("/data/home/tallimer"),
       true},
      {{"-display", ":3", "-qwindowtitle", "T", "--version"}, Action::SHOW_VERSION, none, false},
      // The terminal's commands work in the folder named like the window.
      {{"--update-rates"}, Action::UPDATE_RATES, none, false},
      {{"--update-rates", "--directory", "w"}, Action::UPDATE_RATES, std::string("w"), false},
      {{"--user-data", "--convert", "1", "DEM"},
       Action::CONVERT,
       std::string("/data/home/tallimer"),
       true},
      {{"--convert", "1", "DEM", "--help"}, Action::SHOW_HELP, none, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.arguments));
    const CommandLine line = Parse(c.arguments);
    EXPECT_EQ(line.m_action, c.action);
    EXPECT_EQ(line.m_workFolder, c.folder);
    EXPECT_EQ(line.m_bUserData, c.bUserData);
    EXPECT_EQ(line.m_strError, "");
  }
}

TEST(CommandLineTest, WrongArgumentsGiveOneLineAndNoFolder) {
  const std::pair<Arguments, const char*> cases[] = {
      {{"--bogus"}, "tallimer: Unknown option 'bogus'.\n"},
      // Errors come before help: a wrong line never starts anything.
      {{"--help", "--bogus"}, "tallimer: Unknown option 'bogus'.\n"},
      {{"--directory"}, "tallimer: Missing value after '--directory'.\n"},
      {{"Euro.cfg"}, "tallimer: Unexpected argument 'Euro.cfg'.\n"},
      // A Qt option's value is taken as its value only where Qt takes it so.
      {{"-platform=offscreen", "x"}, nullptr},
      {{"--directory", "a", "--user-data"},
       "tallimer: --directory and --user-data name two folders: give one.\n"},
      {{"--convert"}, "tallimer: Missing value after '--convert'.\n"},
      {{"--convert", "100"},
       "tallimer: --convert needs an amount and then a currency code, such as --convert 100 "
       "DEM.\n"},
      {{"--convert", "100", "DEM", "FRF"}, "tallimer: Unexpected argument 'FRF'.\n"},
      {{"DEM"}, "tallimer: Unexpected argument 'DEM'.\n"},
      {{"--unrounded"}, "tallimer: --unrounded goes with --convert only.\n"},
      {{"--unrounded", "--update-rates"}, "tallimer: --unrounded goes with --convert only.\n"},
      {{"--convert", "1", "DEM", "--update-rates"},
       "tallimer: --convert and --update-rates are two commands: give one.\n"},
      {{"--help", "--convert", "1"},
       "tallimer: --convert needs an amount and then a currency code, such as --convert 100 "
       "DEM.\n"},
      {{"--to", "EUR"}, "tallimer: --to goes with --convert only.\n"},
      {{"--convert", "1", "DEM", "--to"}, "tallimer: Missing value after '--to'.\n"},
      // A value of ours is that value, whatever it looks like: Qt's option
      // takes nothing from what follows.
      {{"--convert", "-style", "DEM", "5"}, "tallimer: Unexpected argument '5'.\n"},
      {{"--directory", "-style", "fusion"}, "tallimer: Unexpected argument 'fusion'.\n"},
      // After "--" nothing is an option, Qt's neither.
      {{"--", "-reverse"}, "tallimer: Unexpected argument '-reverse'.\n"},
      // What is echoed stays on its line, and its bytes are shown as they are.
      {{"--bo\ngus"}, "tallimer: Unknown option 'bo\\ngus'.\n"},
      {{"-\xC3\xA9"}, "tallimer: Unknown option '\xC3\xA9'.\n"},
      {{"DEM\r\x1b[2J"}, "tallimer: Unexpected argument 'DEM\\r\\x1b[2J'.\n"},
      {{"x\xFF\xC3"}, "tallimer: Unexpected argument 'x\\xff\\xc3'.\n"},
  };
  for (const auto& [arguments, error] : cases) {
    SCOPED_TRACE(Joined(arguments));
    const CommandLine line = Parse(arguments);
    EXPECT_EQ(line.m_action, Action::USAGE_ERROR);
    EXPECT_FALSE(line.m_workFolder.has_value());
    if (error != nullptr) {
      EXPECT_EQ(line.m_strError, error);
    }
    EXPECT_EQ(std::count(line.m_strError.begin(), line.m_strError.end(), '\n'), 1)
        << line.m_strError;
    EXPECT_EQ(line.m_strError.rfind("tallimer: ", 0), 0u) << line.m_strError;
  }
}

// --convert takes the amount as its value, whatever it looks like (the command
// says what is wrong with it), and the currency code as the line's one argument;
// --to its currency as its value. The bytes are those given.
TEST(CommandLineTest, ConvertTakesTheAmountAndTheCurrency) {
  struct Case {
    Arguments arguments;
    const char* amount;
    const char* iso;
    std::optional<std::string> to;
    bool bUnrounded;
  };
  const std::optional<std::string> all;
  const Case cases[] = {
      {{"--convert", "100", "DEM"}, "100", "DEM", all, false},
      {{"DEM", "--convert", "100"}, "100", "DEM", all, false},
      {{"--convert=12,5", "frf", "--unrounded"}, "12,5", "frf", all, true},
      {{"--unrounded", "--convert", "-5", "USD"}, "-5", "USD", all, true},
      {{"--convert", "", "USD"}, "", "USD", all, false},
      {{"-platform", "offscreen", "--convert", "1 000", "XYZ"}, "1 000", "XYZ", all, false},
      {{"--convert", "-reverse", "DEM"}, "-reverse", "DEM", all, false},
      {{"--convert", "--", "DEM"}, "--", "DEM", all, false},
      {{"--convert", "1", "--", "-DEM"}, "1", "-DEM", all, false},
      {{"--convert", "100", "DEM", "--to", "eur"}, "100", "DEM", std::string("eur"), false},
      {{"--to=-platform", "--convert", "-v", "DEM"}, "-v", "DEM", std::string("-platform"), false},
      {{"--convert", "1\n2", "\xFF\xFE"}, "1\n2", "\xFF\xFE", all, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.arguments));
    const CommandLine line = Parse(c.arguments);
    ASSERT_EQ(line.m_action, Action::CONVERT) << line.m_strError;
    EXPECT_EQ(line.m_strAmount, c.amount);
    EXPECT_EQ(line.m_strIso, c.iso);
    EXPECT_EQ(line.m_toIso, c.to);
    EXPECT_EQ(line.m_bUnrounded, c.bUnrounded);
  }
}

// The window's QApplication gets Qt's own options and nothing that stood where
// a value of ours belongs: -reverse as a folder's name turns no layout around.
TEST(CommandLineTest, QtOptionsGoToTheWindowAlone) {
  struct Case {
    Arguments arguments;
    Arguments qt;
    std::optional<std::string> folder;
  };
  const std::optional<std::string> none;
  const Case cases[] = {
      {{}, {}, none},
      {{"-platform", "offscreen", "--directory", "w"}, {"-platform", "offscreen"}, "w"},
      {{"--directory", "-reverse"}, {}, "-reverse"},
      {{"--directory=-reverse", "-reverse"}, {"-reverse"}, "-reverse"},
      {{"-style", "--directory", "--directory", "-style"}, {"-style", "--directory"}, "-style"},
      {{"-style=fusion", "-reverse", "-session", "s1"},
       {"-style=fusion", "-reverse", "-session", "s1"},
       none},
      {{"-display", ":3", "--directory", "-display"}, {"-display", ":3"}, "-display"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.arguments));
    const CommandLine line = Parse(c.arguments);
    ASSERT_EQ(line.m_action, Action::RUN) << line.m_strError;
    Arguments qt;
    for (const int i : line.m_qtArguments) qt.push_back(c.arguments.at(static_cast<size_t>(i - 1)));
    EXPECT_EQ(qt, c.qt);
    EXPECT_EQ(line.m_workFolder, c.folder);
  }
}

// Echoed arguments keep a message on one line and say which bytes they hold.
TEST(CommandLineTest, PrintableShowsControlsAndStrayBytesEscaped) {
  const std::pair<const char*, const char*> cases[] = {
      {"Euro.cfg", "Euro.cfg"},
      {"", ""},
      {"a b\\c", "a b\\c"},
      {"Espa\xC3\xB1"
       "a \xE2\x82\xAC \xF0\x9F\x92\xB6",
       "Espa\xC3\xB1"
       "a \xE2\x82\xAC \xF0\x9F\x92\xB6"},
      {"1\n2\r3\t4", "1\\n2\\r3\\t4"},
      {"\x1b[31m\x7f\x01", "\\x1b[31m\\x7f\\x01"},
      // C1 controls, and the line and paragraph separators.
      {"a\xC2\x85"
       "b\xC2\x9B\xE2\x80\xA8\xE2\x80\xA9",
       "a\\u0085b\\u009b\\u2028\\u2029"},
      // Bytes that are no UTF-8: a Latin-1 name, a cut sequence, an overlong
      // form, a surrogate, beyond U+10FFFF.
      {"caf\xE9", "caf\\xe9"},
      {"\xE2\x82", "\\xe2\\x82"},
      {"\xC0\xAF", "\\xc0\\xaf"},
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},
      {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
  };
  for (const auto& [bytes, shown] : cases) {
    SCOPED_TRACE(shown);
    EXPECT_EQ(Printable(bytes), shown);
  }
  EXPECT_EQ(Printable(std::string("a\0b", 3)), "a\\x00b");
}

TEST(CommandLineTest, HelpNamesEveryOption) {
  const std::string help = HelpText().toStdString();
  for (const char* option :
       {"-h, --help", "-v, --version", "--directory <DIR>", "--user-data",
        "Euro.cfg, Euro.htm and results.txt", "$XDG_DATA_HOME/tallimer", "--convert <AMOUNT>",
        "--convert 100 DEM", "--to <ISO>", "--unrounded", "--update-rates"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option << " in\n" << help;
  }
}

TEST(CommandLineTest, UserDataFolderFollowsTheXdgBaseDirectories) {
  struct Case {
    const char* xdgDataHome;  // nullptr: not set
    const char* expected;
  };
  const Case cases[] = {
      {"/srv/share", "/srv/share/tallimer"},
      {nullptr, "/home/ann/.local/share/tallimer"},
      {"", "/home/ann/.local/share/tallimer"},
      // A relative path is invalid there, and ignored.
      {"share", "/home/ann/.local/share/tallimer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdgDataHome != nullptr ? c.xdgDataHome : "(not set)");
    ScopedEnvironment environment;
    environment.Set("HOME", "/home/ann");
    if (c.xdgDataHome != nullptr) {
      environment.Set("XDG_DATA_HOME", c.xdgDataHome);
    } else {
      environment.Unset("XDG_DATA_HOME");
    }
    EXPECT_EQ(UserDataFolder(), c.expected);
  }
}

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

TEST(WorkFolderTest, IsCreatedAndEnteredOrNamedWithTheReason) {
  ScopedTempDir dir;
  WriteBytes("file", "not a folder");
  std::filesystem::create_directory("there");
  struct Case {
    std::optional<std::string> folder;
    const char* error;    // empty: entered
    const char* current;  // the current folder afterwards, under dir
  };
  const Case cases[] = {
      {std::nullopt, "", ""},
      {std::string("there"), "", "/there"},
      {std::string("new/deeper"), "", "/new/deeper"},
      {std::string("file/sub"), "tallimer: cannot create the folder 'file/sub': Not a directory\n",
       ""},
      {std::string("file"), "tallimer: cannot enter the folder 'file': Not a directory\n", ""},
      {std::string(""), "tallimer: cannot create the folder '': No such file or directory\n", ""},
      // A name is its bytes, UTF-8 or not; a message shows them escaped.
      {std::string("caf\xE9/\xFF"), "", "/caf\xE9/\xFF"},
      {std::string("file/\xE9\n"),
       "tallimer: cannot create the folder 'file/\\xe9\\n': Not a directory\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder ? *c.folder : "(none)");
    std::filesystem::current_path(dir.Path());
    CommandLine line;
    line.m_workFolder = c.folder;
    EXPECT_EQ(EnterWorkFolder(line), c.error);
    EXPECT_EQ(std::filesystem::current_path().string(), dir.Path() + c.current);
  }
  // As mkdir -p makes them.
  EXPECT_EQ(ModeOf(dir.Path() + "/new"), 0777 & ~CurrentUmask());
  EXPECT_EQ(ModeOf(dir.Path() + "/new/deeper"), 0777 & ~CurrentUmask());
}

TEST(WorkFolderTest, UserDataFoldersAreMadePrivate) {
  ScopedTempDir dir;
  std::filesystem::create_directory("home");
  CommandLine line;
  line.m_workFolder = dir.Path() + "/home/share/tallimer";
  line.m_bUserData = true;
  ASSERT_EQ(EnterWorkFolder(line), "");
  EXPECT_EQ(std::filesystem::current_path().string(), dir.Path() + "/home/share/tallimer");
  EXPECT_EQ(ModeOf(dir.Path() + "/home/share"), 0700u);
  EXPECT_EQ(ModeOf(dir.Path() + "/home/share/tallimer"), 0700u);
  EXPECT_EQ(ModeOf(dir.Path() + "/home"), 0777 & ~CurrentUmask()) << "an existing folder stays";
}

// The window started with a folder reads its files there and writes them
// there, and nothing in the folder it was started in.
using WorkFolderWindowTest = WindowTest;

TEST_F(WorkFolderWindowTest, ReadsAndWritesInTheNamedFolder) {
  ScopedEnvironment environment;
  environment.Set("XDG_DATA_HOME", m_dir.Path() + "/data");
  const std::pair<Arguments, std::string> cases[] = {
      {{"--directory", "work"}, "work"},
      {{"--user-data"}, "data/tallimer"},
  };
  for (const auto& [arguments, folder] : cases) {
    SCOPED_TRACE(folder);
    std::filesystem::current_path(m_dir.Path());
    std::filesystem::create_directories(folder);
    WriteBytes(folder + "/Euro.cfg", "BGCOLOR=1\r\nIndStart=5\r\n");
    WriteBytes(folder + "/Euro.htm", "currencyDate='05/02/2001';\r\ncurrencyUSD=1.234500;\r\n");

    const CommandLine line = Parse(arguments);
    ASSERT_EQ(line.m_action, Action::RUN);
    ASSERT_EQ(EnterWorkFolder(line), "");
    CConverterDlg& dlg = Open();
    EXPECT_EQ(dlg.m_nBackColor, 1);
    EXPECT_EQ(dlg.m_nIndStart, 5);
    EXPECT_DOUBLE_EQ(dlg.m_currencies[USD].m_dRate, 1.2345);
    dlg.reject();
    m_dlg.reset();

    const std::string written = ReadBytes(m_dir.Path() + "/" + folder + "/Euro.cfg");
    EXPECT_EQ(written.rfind("//Configuration file of the Tallimer v3.0\r\r\nBGCOLOR=1\r\r\n", 0),
              0u)
        << written;
    const std::string top = folder.substr(0, folder.find('/'));
    EXPECT_EQ(m_dir.Names(), std::vector<std::string>{top}) << "nothing beside the folder";
    std::filesystem::remove_all(m_dir.Path() + "/" + top);
  }
}

}  // namespace
}  // namespace tallimer::test
