// The command line: what each start is asked to do, the folder it works in,
// and the window reading and writing its files there.
#include "command_line.h"

#include <sys/stat.h>

#include <filesystem>

#include "scoped_environment.h"
#include "window_fixture.h"

namespace tallimer::test {
namespace {

using Action = CommandLine::Action;

CommandLine Parse(QStringList arguments) {
  arguments.prepend(QStringLiteral("tallimer"));
  return ParseCommandLine(arguments);
}

TEST(CommandLineTest, ArgumentsGiveTheAction) {
  ScopedEnvironment environment;
  environment.Set("XDG_DATA_HOME", "/data/home");
  struct Case {
    QStringList arguments;
    Action action;
    std::optional<QString> folder;
    bool bUserData;
  };
  const std::optional<QString> none;
  const Case cases[] = {
      {{}, Action::kRun, none, false},
      {{"-h"}, Action::kShowHelp, none, false},
      {{"--help"}, Action::kShowHelp, none, false},
      {{"--help", "--version"}, Action::kShowHelp, none, false},
      {{"-v"}, Action::kShowVersion, none, false},
      {{"--version"}, Action::kShowVersion, none, false},
      {{"--directory", "work"}, Action::kRun, QString("work"), false},
      {{"--directory=work/sub"}, Action::kRun, QString("work/sub"), false},
      // An empty name is no current folder: entering it fails.
      {{"--directory", ""}, Action::kRun, QString(""), false},
      {{"--user-data"}, Action::kRun, QString("/data/home/tallimer"), true},
      {{"--user-data", "--help"}, Action::kShowHelp, none, false},
      // Qt's own options are the QApplication's, with their values.
      {{"-platform", "offscreen", "--directory", "w"}, Action::kRun, QString("w"), false},
      {{"--platform", "offscreen"}, Action::kRun, none, false},
      {{"-style=fusion", "-reverse", "-session", "s1", "--user-data"},
       Action::kRun,
       QString("/data/home/tallimer"),
       true},
      {{"-display", ":3", "-qwindowtitle", "T", "--version"}, Action::kShowVersion, none, false},
      // The terminal's commands work in the folder named like the window.
      {{"--update-rates"}, Action::kUpdateRates, none, false},
      {{"--update-rates", "--directory", "w"}, Action::kUpdateRates, QString("w"), false},
      {{"--user-data", "--convert", "1", "DEM"},
       Action::kConvert,
       QString("/data/home/tallimer"),
       true},
      {{"--convert", "1", "DEM", "--help"}, Action::kShowHelp, none, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CommandLine line = Parse(c.arguments);
    EXPECT_EQ(line.m_action, c.action);
    EXPECT_EQ(line.m_workFolder, c.folder);
    EXPECT_EQ(line.m_bUserData, c.bUserData);
    EXPECT_TRUE(line.m_strError.isEmpty()) << line.m_strError.toStdString();
  }
}

TEST(CommandLineTest, WrongArgumentsGiveOneLineAndNoFolder) {
  const std::pair<QStringList, const char*> cases[] = {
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
  };
  for (const auto& [arguments, error] : cases) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const CommandLine line = Parse(arguments);
    EXPECT_EQ(line.m_action, Action::kUsageError);
    EXPECT_FALSE(line.m_workFolder.has_value());
    if (error != nullptr) {
      EXPECT_EQ(line.m_strError.toStdString(), error);
    }
    EXPECT_EQ(line.m_strError.count('\n'), 1) << line.m_strError.toStdString();
    EXPECT_TRUE(line.m_strError.startsWith("tallimer: ")) << line.m_strError.toStdString();
  }
}

// --convert takes the amount as its value, whatever it looks like (the command
// says what is wrong with it), and the currency code as the line's one argument.
TEST(CommandLineTest, ConvertTakesTheAmountAndTheCurrency) {
  struct Case {
    QStringList arguments;
    const char* amount;
    const char* iso;
    bool bUnrounded;
  };
  const Case cases[] = {
      {{"--convert", "100", "DEM"}, "100", "DEM", false},
      {{"DEM", "--convert", "100"}, "100", "DEM", false},
      {{"--convert=12,5", "frf", "--unrounded"}, "12,5", "frf", true},
      {{"--unrounded", "--convert", "-5", "USD"}, "-5", "USD", true},
      {{"--convert", "", "USD"}, "", "USD", false},
      {{"-platform", "offscreen", "--convert", "1 000", "XYZ"}, "1 000", "XYZ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CommandLine line = Parse(c.arguments);
    ASSERT_EQ(line.m_action, Action::kConvert) << line.m_strError.toStdString();
    EXPECT_EQ(line.m_strAmount.toStdString(), c.amount);
    EXPECT_EQ(line.m_strIso.toStdString(), c.iso);
    EXPECT_EQ(line.m_bUnrounded, c.bUnrounded);
  }
}

TEST(CommandLineTest, HelpNamesEveryOption) {
  const std::string help = HelpText().toStdString();
  for (const char* option :
       {"-h, --help", "-v, --version", "--directory <DIR>", "--user-data",
        "Euro.cfg, Euro.htm and results.txt", "$XDG_DATA_HOME/tallimer", "--convert <AMOUNT>",
        "--convert 100 DEM", "--unrounded", "--update-rates"}) {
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
    EXPECT_EQ(UserDataFolder().toStdString(), c.expected);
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
    std::optional<QString> folder;
    const char* error;    // empty: entered
    const char* current;  // the current folder afterwards, under dir
  };
  const Case cases[] = {
      {std::nullopt, "", ""},
      {QString("there"), "", "/there"},
      {QString("new/deeper"), "", "/new/deeper"},
      {QString("file/sub"), "tallimer: cannot create the folder 'file/sub': Not a directory\n", ""},
      {QString("file"), "tallimer: cannot enter the folder 'file': Not a directory\n", ""},
      {QString(""), "tallimer: cannot create the folder '': No such file or directory\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder ? c.folder->toStdString() : "(none)");
    std::filesystem::current_path(dir.Path());
    CommandLine line;
    line.m_workFolder = c.folder;
    EXPECT_EQ(EnterWorkFolder(line).toStdString(), c.error);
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
  line.m_workFolder = QString::fromStdString(dir.Path() + "/home/share/tallimer");
  line.m_bUserData = true;
  ASSERT_EQ(EnterWorkFolder(line).toStdString(), "");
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
  const std::pair<QStringList, std::string> cases[] = {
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
    ASSERT_EQ(line.m_action, Action::kRun);
    ASSERT_EQ(EnterWorkFolder(line).toStdString(), "");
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
