// The launcher: programs started with their arguments untouched, the desktop's
// MIME database asked, and the commands of desktop files.
#include "launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTest>

#include "scoped_environment.h"
#include "scoped_temp_dir.h"
#include "scripted_mime_database.h"

// Readable failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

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

// A script that prints its arguments, one per line, into `out` (or to its output).
std::string WriteEchoScript(const std::string& folder, const std::string& out) {
  const std::string path = folder + "/echo-args";
  test::WriteBytes(path, "#!/bin/sh\n" +
                             (out.empty() ? std::string() : "exec >" + out + ".part\n") +
                             "for a in \"$@\"; do printf '%s\\n' \"$a\"; done\n" +
                             (out.empty() ? std::string() : "mv " + out + ".part " + out + "\n"));
  chmod(path.c_str(), 0755);
  return path;
}

QString Lines(const QStringList& arguments) {
  QString text;
  for (const QString& a : arguments) text += a + QLatin1Char('\n');
  return text;
}

TEST(LauncherTest, QueryGetsEveryArgumentWholeAndNoShellRunsThem) {
  test::ScopedTempDir folder;
  const std::string script = WriteEchoScript(folder.Path(), "");
  const QueryResult answer = RunQuery(QString::fromStdString(script), HOSTILE_ARGUMENTS);
  EXPECT_EQ(answer.result, LaunchResult::Started);
  EXPECT_EQ(answer.exitCode, 0);
  EXPECT_EQ(answer.output, Lines(HOSTILE_ARGUMENTS));
  EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
}

TEST(LauncherTest, LaunchedProgramGetsEveryArgumentWhole) {
  test::ScopedTempDir folder;
  const std::string out = folder.Path() + "/arguments.txt";
  const std::string script = WriteEchoScript(folder.Path(), out);
  LaunchResult result = LaunchResult::Failed;
  {
    // Found on PATH by its name, as the desktop's programs are.
    test::ScopedEnvironment env;
    env.PrependToPath(folder.Path());
    result = Launch(QStringLiteral("echo-args"), HOSTILE_ARGUMENTS);
  }
  ASSERT_EQ(result, LaunchResult::Started);
  // The program runs detached; wait for what it wrote.
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QString::fromStdString(out)), 30000);
  EXPECT_EQ(QString::fromStdString(test::ReadBytes(out)), Lines(HOSTILE_ARGUMENTS));
  EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
}

TEST(LauncherTest, MissingAndNonExecutableProgramsAreTold) {
  test::ScopedTempDir folder;
  const std::string plain = folder.Path() + "/not-a-program";
  test::WriteBytes(plain, "#!/bin/sh\n");
  chmod(plain.c_str(), 0644);
  EXPECT_EQ(Launch(QString::fromStdString(plain), {}), LaunchResult::PermissionDenied);
  EXPECT_EQ(Launch(QString::fromStdString(folder.Path()), {}), LaunchResult::PermissionDenied);
  EXPECT_EQ(Launch(QString::fromStdString(folder.Path() + "/none"), {}), LaunchResult::NotFound);
  EXPECT_EQ(Launch(QStringLiteral("tallimer-no-such-program"), {}), LaunchResult::NotFound);
  EXPECT_EQ(RunQuery(QStringLiteral("tallimer-no-such-program"), {}).result,
            LaunchResult::NotFound);
}

struct ExecCase {
  const char* exec;  // the Exec value as the desktop file holds it
  const char* target;
  QStringList expected;
};

TEST(ExecCommandTest, SplitsQuotesAndPutsTheTargetAtThePlaceholder) {
  const QString T = QStringLiteral("http://h.example/a b");
  const ExecCase cases[] = {
      {"firefox-esr %u", "http://h.example/a b", {"firefox-esr", T}},
      {"chromium %U", "http://h.example/a b", {"chromium", T}},
      // The placeholder and everything after it go; the target takes their place.
      {"/usr/bin/browser --new \"%u\" --after",
       "http://h.example/a b",
       {"/usr/bin/browser", "--new", T}},
      {"browser --url=%u --after", "http://h.example/a b", {"browser", "--url=" + T}},
      // No placeholder: the target is appended.
      {"browser --new-window", "http://h.example/a b", {"browser", "--new-window", T}},
      // Quoted program path; icon, name and location codes vanish.
      {"\"/opt/My Browser/run\" %i %c %k --flag %f",
       "http://h.example/a b",
       {"/opt/My Browser/run", "--flag", T}},
      // %% is a percent sign, not a placeholder.
      {"browser --title=100%% %u", "x", {"browser", "--title=100%", "x"}},
      // The string escapes of desktop files, then the quoting ones.
      {"\"br\\sowser\" \"a\\\\\"b\" %u", "x", {"br owser", "a\"b", "x"}},
      {"br\\sowser %u", "x", {"br", "owser", "x"}},
      {"browser \"\" %u", "x", {"browser", "", "x"}},
      // No target: no argument for it.
      {"browser --private %u", "", {"browser", "--private"}},
      {"browser", "", {"browser"}},
      // No program.
      {"%u", "x", {}},
      {"", "x", {}},
      {"   ", "x", {}},
  };
  for (const ExecCase& c : cases) {
    SCOPED_TRACE(c.exec);
    EXPECT_EQ(ExecCommand(QString::fromUtf8(c.exec), QString::fromUtf8(c.target)), c.expected);
  }
}

TEST(ApplicationCommandTest, ReadsTheExecLineOfTheDesktopEntryGroup) {
  test::ScopedDesktopEntries desktop;
  desktop.Add("web.desktop",
              "[Desktop Entry]\n"
              "Name=Web\n"
              "Exec=webbrowser %u\n"
              "[Desktop Action new-window]\n"
              "Exec=webbrowser --new-window %u\n");
  desktop.Add("broken.desktop", "[Desktop Entry]\nName=X\n");
  const QString T = QStringLiteral("http://h.example/");
  EXPECT_EQ(ApplicationCommand(QStringLiteral("web.desktop"), T),
            (QStringList{QStringLiteral("webbrowser"), T}));
  EXPECT_EQ(ApplicationCommand(QStringLiteral("broken.desktop"), T), QStringList());
  EXPECT_EQ(ApplicationCommand(QStringLiteral("missing.desktop"), T), QStringList());
  EXPECT_EQ(ApplicationCommand(QStringLiteral("../applications/web.desktop"), T), QStringList());
  EXPECT_EQ(ApplicationCommand(QString(), T), QStringList());
}

TEST(DefaultApplicationTest, AsksTheMimeDatabaseAndTakesOnlyADesktopFileName) {
  struct Case {
    QueryResult answer;
    QString expected;
    bool answered;
  };
  const Case cases[] = {
      {{LaunchResult::Started, 0, QStringLiteral("firefox-esr.desktop\n")},
       QStringLiteral("firefox-esr.desktop"),
       true},
      {{LaunchResult::Started, 0, QString()}, QString(), true},
      // Some desktops end with an error when they know no application.
      {{LaunchResult::Started, 4, QString()}, QString(), true},
      {{LaunchResult::Started, 0, QStringLiteral("/etc/passwd\n")}, QString(), true},
      {{LaunchResult::NotFound, -1, QString()}, QString(), false},
      {{LaunchResult::Failed, -1, QString()}, QString(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.output.toStdString());
    QStringList asked;
    const QueryHook previous = SetQueryHook([&](const QString& program, const QStringList& args) {
      asked = QStringList{program} + args;
      return c.answer;
    });
    bool answered = !c.answered;
    EXPECT_EQ(DefaultApplication(QStringLiteral("text/html"), &answered), c.expected);
    EXPECT_EQ(answered, c.answered);
    SetQueryHook(previous);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("xdg-mime"), QStringLiteral("query"),
                                  QStringLiteral("default"), QStringLiteral("text/html")}));
  }
}

}  // namespace
}  // namespace tallimer::platform
