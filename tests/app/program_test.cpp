// The program itself, started as a user starts it. Without a display and
// without QT_QPA_PLATFORM, so that a window where none belongs fails loudly
// (Qt ends the program with an abort when it finds no display).
#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "scoped_temp_dir.h"

namespace tallimer::test {
namespace {

constexpr int END_MS = 60000;  // far more than any start needs; only a hang reaches it

QProcessEnvironment WithoutDisplay(const std::string& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME"}) {
    environment.remove(QString::fromLatin1(name));
  }
  environment.insert(QStringLiteral("HOME"), QString::fromStdString(home));
  return environment;
}

struct Outcome {
  int status = -1;  // -1: it crashed or did not end
  std::string out;
  std::string err;
};

Outcome RunProgram(const QStringList& arguments, const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TALLIMER_PROGRAM), arguments);
  Outcome outcome;
  if (!process.waitForFinished(END_MS)) {
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << "the program did not end";
  } else if (process.exitStatus() == QProcess::NormalExit) {
    outcome.status = process.exitCode();
  }
  outcome.out = process.readAllStandardOutput().toStdString();
  outcome.err = process.readAllStandardError().toStdString();
  return outcome;
}

TEST(ProgramTest, EndsWithoutAWindowWhereItMust) {
  ScopedTempDir dir;
  WriteBytes("file", "not a folder");
  const std::string file = dir.Path() + "/file";
  struct Case {
    QStringList arguments;
    const char* xdgDataHome;  // nullptr: not set
    int status;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {{"--version"}, nullptr, 0, "tallimer " TALLIMER_VERSION "\n", ""},
      {{"-v"}, nullptr, 0, "tallimer " TALLIMER_VERSION "\n", ""},
      {{"--bogus"}, nullptr, 2, "", "tallimer: Unknown option 'bogus'.\n"},
      {{"--directory", QString::fromStdString(file + "/sub")},
       nullptr,
       1,
       "",
       "tallimer: cannot create the folder '" + file + "/sub': Not a directory\n"},
      {{"--directory", QString::fromStdString(file)},
       nullptr,
       1,
       "",
       "tallimer: cannot enter the folder '" + file + "': Not a directory\n"},
      {{"--user-data"},
       file.c_str(),
       1,
       "",
       "tallimer: cannot create the folder '" + file + "/tallimer': Not a directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    QProcessEnvironment environment = WithoutDisplay(dir.Path());
    if (c.xdgDataHome != nullptr) environment.insert("XDG_DATA_HOME", c.xdgDataHome);
    const Outcome outcome = RunProgram(c.arguments, environment);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, c.err);
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"file"}) << "nothing is written";
}

TEST(ProgramTest, HelpNeedsNoDisplay) {
  ScopedTempDir dir;
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    const Outcome outcome = RunProgram({option}, WithoutDisplay(dir.Path()));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out.rfind("Usage: " TALLIMER_PROGRAM " [options]\n", 0), 0u) << outcome.out;
    EXPECT_NE(outcome.out.find("--directory <DIR>"), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.err, "");
  }
}

// A start with the rates on the shared file fetches them while the window
// opens and keeps them as the local Euro.htm: the program read its Euro.cfg
// and wrote its Euro.htm in the folder the options name, nowhere else.
TEST(ProgramTest, WorksInTheFolderItIsGiven) {
  ScopedTempDir dir;
  const std::string shared = dir.Path() + "/share/euro.htm";
  std::filesystem::create_directory("share");
  const std::string rates = "currencyDate='05/02/2001';\r\ncurrencyUSD=1.234500;\r\n";
  WriteBytes(shared, rates);
  const std::pair<QStringList, std::string> cases[] = {
      {{"--directory", "work"}, "work"},
      {{"--user-data"}, "data/tallimer"},
  };
  for (const auto& [arguments, folder] : cases) {
    SCOPED_TRACE(folder);
    std::filesystem::create_directories(folder);
    WriteBytes(folder + "/Euro.cfg", "FileType=1\r\nIntranetURL=" + shared + "\r\n");
    QProcessEnvironment environment = WithoutDisplay(dir.Path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_DATA_HOME", QString::fromStdString(dir.Path() + "/data"));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TALLIMER_PROGRAM), arguments);
    ASSERT_TRUE(process.waitForStarted());
    const std::string local = folder + "/Euro.htm";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(END_MS);
    while (ReadBytes(local) != rates && process.state() == QProcess::Running &&
           std::chrono::steady_clock::now() < deadline) {
      QThread::msleep(20);
    }
    EXPECT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
    process.kill();
    process.waitForFinished();
    EXPECT_EQ(ReadBytes(local), rates);
    const std::string top = folder.substr(0, folder.find('/'));
    std::vector<std::string> expected = {"share", top};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.Names(), expected) << "nothing beside it";
    std::filesystem::remove_all(top);
  }
}

}  // namespace
}  // namespace tallimer::test
