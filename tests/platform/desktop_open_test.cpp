// SPDX-License-Identifier: GPL-3.0-or-later
// Opening files and addresses through the real GIO, on a desktop of the test's
// own: its applications, its associations and an xdg-open, all scripts that
// write down the arguments they got. PATH holds only the test's programs, so
// that no real program can start.
#include "desktop_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qstring_print.h"
#include "scoped_environment.h"
#include "scoped_library.h"
#include "scoped_temp_dir.h"

namespace tallimer::platform {
namespace {

// An address no shell may see: each character must arrive as it is.
const QString HOSTILE_ADDRESS = QStringLiteral(
    "tallimer-test:a b;touch pwned $(touch pwned) `touch pwned` \"q\" 'r' \\ & | >x");

class DesktopOpenTest : public ::testing::Test {
 protected:
  // GIO reads the desktop's folders once per process: the whole desktop is
  // laid out before its first use.
  static void SetUpTestSuite() {
    s_folder = std::make_unique<test::ScopedTempDir>();
    s_env = std::make_unique<test::ScopedEnvironment>();
    const std::string root = s_folder->Path();
    for (const char* sub : {"/data/applications", "/config", "/none", "/bin"}) {
      std::filesystem::create_directories(root + sub);
    }
    // Only shell built-ins: the script needs nothing on PATH.
    const std::string echo = root + "/bin/echo-args";
    test::WriteBytes(
        echo,
        "#!/bin/sh\n"
        "{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >\"$TALLIMER_ECHO_OUT\"\n"
        ": >\"$TALLIMER_ECHO_OUT.done\"\n");
    chmod(echo.c_str(), 0755);
    const std::string apps = root + "/data/applications/";
    test::WriteBytes(apps + "tallimer-echo.desktop",
                     "[Desktop Entry]\nType=Application\nName=Echo\nExec=\"" + echo +
                         "\" --first %u --ignored\n");
    test::WriteBytes(
        apps + "tallimer-files.desktop",
        "[Desktop Entry]\nType=Application\nName=Files\nExec=\"" + echo + "\" --file %f\n");
    test::WriteBytes(apps + "tallimer-gone.desktop",
                     "[Desktop Entry]\nType=Application\nName=Gone\nTryExec=" + root +
                         "/bin/no-such-program\nExec=\"" + echo + "\" gone %u\n");
    test::WriteBytes(root + "/config/mimeapps.list",
                     "[Default Applications]\n"
                     "x-scheme-handler/tallimer-test=tallimer-echo.desktop\n"
                     "x-scheme-handler/tallimer-gone=tallimer-gone.desktop\n"
                     "text/x-tallimer-test=tallimer-echo.desktop\n"
                     "text/plain=tallimer-files.desktop\n");
    s_env->Set("XDG_DATA_HOME", root + "/data");
    s_env->Set("XDG_DATA_DIRS", root + "/none");
    s_env->Set("XDG_CONFIG_HOME", root + "/config");
    s_env->Set("XDG_CONFIG_DIRS", root + "/none");
    s_env->Unset("XDG_CURRENT_DESKTOP");
    // No session bus: nothing is activated over D-Bus or starts a bus.
    s_env->Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + root + "/none/bus");
    s_env->Set("PATH", root + "/bin");
  }
  static void TearDownTestSuite() {
    s_env.reset();
    s_folder.reset();
  }

  void SetUp() override { NextOutput(); }

  // A file of its own for what the next program of the test writes down.
  void NextOutput() {
    static int run = 0;
    m_out = s_folder->Path() + "/received-" + std::to_string(++run);
    m_env.Set("TALLIMER_ECHO_OUT", m_out);
  }

  // The arguments a script of the test got, once it has written them down.
  QStringList Received() {
    // The application runs detached: wait for what it wrote.
    const QString done = QString::fromStdString(m_out + ".done");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(done); }, 30000))
        << "no program wrote " << m_out;
    QStringList lines = QString::fromStdString(test::ReadBytes(m_out)).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
  }
  // Puts an xdg-open of the test's on PATH.
  void AddOpener() {
    std::filesystem::copy_file(s_folder->Path() + "/bin/echo-args",
                               s_folder->Path() + "/bin/xdg-open",
                               std::filesystem::copy_options::overwrite_existing);
  }
  void RemoveOpener() { std::filesystem::remove(s_folder->Path() + "/bin/xdg-open"); }

  static std::unique_ptr<test::ScopedTempDir> s_folder;
  static std::unique_ptr<test::ScopedEnvironment> s_env;
  std::string m_out;
  test::ScopedEnvironment m_env;
};

std::unique_ptr<test::ScopedTempDir> DesktopOpenTest::s_folder;
std::unique_ptr<test::ScopedEnvironment> DesktopOpenTest::s_env;

TEST_F(DesktopOpenTest, ContentTypeIsTheSchemesOrTheFiles) {
  const std::string text = s_folder->Path() + "/notes.txt";
  test::WriteBytes(text, "Tallimer v3.0 Output\r\n");
  const QString path = QString::fromStdString(text);
  const std::string fifo = s_folder->Path() + "/pipe.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    QString target;
    QString type;
  };
  const Case cases[] = {
      {QStringLiteral("http://www.vantorq.example/tools/"),
       QStringLiteral("x-scheme-handler/http")},
      {QStringLiteral("MAILTO:someone@vantorq.example"), QStringLiteral("x-scheme-handler/mailto")},
      {path, QStringLiteral("text/plain")},
      {QStringLiteral("file://") + path, QStringLiteral("text/plain")},
      // No scheme and no such file: nothing to look up.
      {QStringLiteral("www.vantorq.example"), QString()},
      {QString::fromStdString(s_folder->Path()), QString()},
      // A pipe is not read: with no writer, that would never end.
      {QString::fromStdString(fifo), QString()},
      {QString(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    EXPECT_EQ(ContentTypeOf(c.target), c.type);
  }
}

TEST_F(DesktopOpenTest, AddressGoesToTheSchemesApplicationWholeAndNoShellSeesIt) {
  EXPECT_EQ(DefaultApplicationFor(QStringLiteral("x-scheme-handler/tallimer-test")),
            QStringLiteral("tallimer-echo.desktop"));
  ASSERT_EQ(OpenWithDesktop(HOSTILE_ADDRESS), LaunchResult::STARTED);
  // The Exec line's own arguments stay; the address takes the place of %u.
  EXPECT_EQ(Received(),
            (QStringList{QStringLiteral("--first"), HOSTILE_ADDRESS, QStringLiteral("--ignored")}));
  EXPECT_FALSE(std::filesystem::exists(s_folder->Path() + "/pwned"));
}

TEST_F(DesktopOpenTest, FileGoesToTheApplicationOfItsTypeAsAPath) {
  const std::string report = s_folder->Path() + "/results.txt";
  test::WriteBytes(report, "Tallimer v3.0 Output\r\nComputed currency : DEM\r\n");
  ASSERT_EQ(OpenWithDesktop(QString::fromStdString(report)), LaunchResult::STARTED);
  EXPECT_EQ(Received(), (QStringList{QStringLiteral("--file"), QString::fromStdString(report)}));
}

TEST_F(DesktopOpenTest, WithoutTheSchemesApplicationTheNextTypesTakesTheAddress) {
  const QString address = QStringLiteral("tallimer-none:x");
  ASSERT_EQ(OpenWithDesktop(address, {QStringLiteral("text/x-tallimer-none"),
                                      QStringLiteral("text/x-tallimer-test")}),
            LaunchResult::STARTED);
  EXPECT_EQ(Received(),
            (QStringList{QStringLiteral("--first"), address, QStringLiteral("--ignored")}));
}

TEST_F(DesktopOpenTest, ApplicationWhoseTryExecIsMissingIsNoneAndTheOpenerTakesTheAddress) {
  EXPECT_EQ(DefaultApplicationFor(QStringLiteral("x-scheme-handler/tallimer-gone")), QString());
  AddOpener();
  const QString address = QStringLiteral("tallimer-gone:a b");
  EXPECT_EQ(OpenWithDesktop(address), LaunchResult::STARTED);
  EXPECT_EQ(Received(), QStringList{address});
  RemoveOpener();
}

TEST_F(DesktopOpenTest, NoApplicationAndNoOpenerIsNoApplication) {
  RemoveOpener();
  EXPECT_EQ(OpenWithDesktop(QStringLiteral("tallimer-none:x")), LaunchResult::NO_APPLICATION);
  EXPECT_EQ(StartApplicationFor(QStringLiteral("x-scheme-handler/tallimer-none")),
            LaunchResult::NO_APPLICATION);
  EXPECT_FALSE(std::filesystem::exists(m_out + ".done"));
}

TEST_F(DesktopOpenTest, ApplicationStartsOnNothing) {
  ASSERT_EQ(StartApplicationFor(QStringLiteral("text/x-tallimer-test")), LaunchResult::STARTED);
  EXPECT_EQ(Received(), (QStringList{QStringLiteral("--first"), QStringLiteral("--ignored")}));
}

// GIO is loaded when it is first needed. Where it cannot be, the desktop names
// no application: the opener takes files and addresses, as it takes those of a
// desktop without associations.
TEST_F(DesktopOpenTest, WithoutGioTheOpenerTakesEveryTarget) {
  const std::string text = s_folder->Path() + "/without-gio.txt";
  test::WriteBytes(text, "Tallimer v3.0 Output\r\n");
  for (const std::string& file : test::UnusableLibraries()) {
    SCOPED_TRACE(file);
    const test::ScopedLibraryFile<SetDesktopLibraryFile> library(file);
    EXPECT_EQ(ContentTypeOf(QString::fromStdString(text)), QString());
    EXPECT_EQ(ContentTypeOf(HOSTILE_ADDRESS), QStringLiteral("x-scheme-handler/tallimer-test"));
    EXPECT_EQ(DefaultApplicationFor(QStringLiteral("x-scheme-handler/tallimer-test")), QString());
    EXPECT_EQ(StartApplicationFor(QStringLiteral("text/x-tallimer-test")),
              LaunchResult::NO_APPLICATION);
    AddOpener();
    NextOutput();
    EXPECT_EQ(OpenWithDesktop(HOSTILE_ADDRESS), LaunchResult::STARTED);
    EXPECT_EQ(Received(), QStringList{HOSTILE_ADDRESS});
    RemoveOpener();
  }
  // With GIO at hand again, the desktop's associations count again.
  EXPECT_EQ(ContentTypeOf(QString::fromStdString(text)), QStringLiteral("text/plain"));
  EXPECT_EQ(DefaultApplicationFor(QStringLiteral("x-scheme-handler/tallimer-test")),
            QStringLiteral("tallimer-echo.desktop"));
}

// The test seam: with hooks set, neither the desktop nor a program is reached.
TEST(DesktopOpenHookTest, HooksAnswerTheLookupsAndTakeEveryLaunch) {
  std::vector<LaunchRequest> launches;
  const LaunchHook previousLaunch = SetLaunchHook([&](const LaunchRequest& request) {
    launches.push_back(request);
    return request.application ? LaunchResult::FAILED : LaunchResult::STARTED;
  });
  std::vector<QString> asked;
  const AssociationHook previousLookup = SetAssociationHook([&](const QString& type) {
    asked.push_back(type);
    return type == QLatin1String("x-scheme-handler/mailto") ? QStringLiteral("mail.desktop")
                                                            : QString();
  });
  // Nothing to open: neither a lookup nor a launch.
  EXPECT_EQ(OpenWithDesktop(QString(), {QStringLiteral("text/html")}), LaunchResult::NOT_FOUND);
  EXPECT_TRUE(launches.empty());
  const QString address = QStringLiteral("mailto:someone@vantorq.example");
  // The application fails: no association is missing, so the opener is not tried.
  EXPECT_EQ(OpenWithDesktop(address), LaunchResult::FAILED);
  EXPECT_EQ(OpenWithDesktop(QStringLiteral("http://www.vantorq.example/")), LaunchResult::STARTED);
  SetAssociationHook(previousLookup);
  SetLaunchHook(previousLaunch);
  EXPECT_EQ(asked, (std::vector<QString>{QStringLiteral("x-scheme-handler/mailto"),
                                         QStringLiteral("x-scheme-handler/http")}));
  ASSERT_EQ(launches.size(), 2u);
  EXPECT_EQ(launches[0].program, QStringLiteral("mail.desktop"));
  EXPECT_TRUE(launches[0].application);
  EXPECT_EQ(launches[0].arguments, QStringList{address});
  EXPECT_EQ(launches[1].program, QStringLiteral("xdg-open"));
  EXPECT_FALSE(launches[1].application);
  EXPECT_EQ(launches[1].arguments, QStringList{QStringLiteral("http://www.vantorq.example/")});
}

}  // namespace
}  // namespace tallimer::platform
