// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher: programs started with their arguments untouched, and the seam
// through which tests take every launch.
#include "launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTest>
#include <vector>

#include "qstring_print.h"
#include "scoped_environment.h"
#include "scoped_temp_dir.h"

namespace tallimer::platform {
namespace {

// Arguments no shell may see: each must arrive whole, as one argument.
const QStringList HOSTILE_ARGUMENTS = {QStringLiteral("two words"),
                                       QStringLiteral("a;touch pwned"),
                                       QStringLiteral("$(touch pwned)"),
                                       QStringLiteral("`touch pwned`"),
                                       QStringLiteral("\"quoted\" 'and' \\"),
                                       QStringLiteral("*"),
                                       QStringLiteral(""),
                                       QString(5000, QLatin1Char('z'))};

// A script that prints its arguments, one per line, into `out`.
std::string WriteEchoScript(const std::string& folder, const std::string& out) {
  const std::string path = folder + "/echo-args";
  test::WriteBytes(path, "#!/bin/sh\nexec >" + out + ".part\n" +
                             "for a in \"$@\"; do printf '%s\\n' \"$a\"; done\n" + "mv " + out +
                             ".part " + out + "\n");
  chmod(path.c_str(), 0755);
  return path;
}

QString Lines(const QStringList& arguments) {
  QString text;
  for (const QString& a : arguments) text += a + QLatin1Char('\n');
  return text;
}

TEST(LauncherTest, LaunchedProgramGetsEveryArgumentWhole) {
  test::ScopedTempDir folder;
  const std::string out = folder.Path() + "/arguments.txt";
  const std::string script = WriteEchoScript(folder.Path(), out);
  LaunchResult result = LaunchResult::FAILED;
  {
    // Found on PATH by its name, as the desktop's programs are.
    test::ScopedEnvironment env;
    env.PrependToPath(folder.Path());
    result = StartProgram(QStringLiteral("echo-args"), HOSTILE_ARGUMENTS);
  }
  ASSERT_EQ(result, LaunchResult::STARTED);
  // The program runs detached; wait for what it wrote. (QtTest's QTRY_VERIFY
  // would end the test quietly: gtest never hears of its failure.)
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(QString::fromStdString(out)); }, 30000))
      << "the program wrote nothing";
  EXPECT_EQ(QString::fromStdString(test::ReadBytes(out)), Lines(HOSTILE_ARGUMENTS));
  EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
}

TEST(LauncherTest, MissingAndNonExecutableProgramsAreTold) {
  test::ScopedTempDir folder;
  const std::string plain = folder.Path() + "/not-a-program";
  test::WriteBytes(plain, "#!/bin/sh\n");
  chmod(plain.c_str(), 0644);
  EXPECT_EQ(StartProgram(QString::fromStdString(plain), {}), LaunchResult::PERMISSION_DENIED);
  EXPECT_EQ(StartProgram(QString::fromStdString(folder.Path()), {}),
            LaunchResult::PERMISSION_DENIED);
  EXPECT_EQ(StartProgram(QString::fromStdString(folder.Path() + "/none"), {}),
            LaunchResult::NOT_FOUND);
  EXPECT_EQ(StartProgram(QStringLiteral("tallimer-no-such-program"), {}), LaunchResult::NOT_FOUND);
}

TEST(LauncherTest, HookTakesTheLaunchWithItsArgumentsAsAProgram) {
  std::vector<LaunchRequest> seen;
  const LaunchHook previous = SetLaunchHook([&](const LaunchRequest& request) {
    seen.push_back(request);
    return LaunchResult::PERMISSION_DENIED;
  });
  EXPECT_EQ(StartProgram(QStringLiteral("tallimer-no-such-program"), HOSTILE_ARGUMENTS),
            LaunchResult::PERMISSION_DENIED);
  SetLaunchHook(previous);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].program, QStringLiteral("tallimer-no-such-program"));
  EXPECT_EQ(seen[0].arguments, HOSTILE_ARGUMENTS);
  EXPECT_FALSE(seen[0].application);
}

}  // namespace
}  // namespace tallimer::platform
