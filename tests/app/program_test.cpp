// The program itself, started as a user starts it. Without a display and
// without QT_QPA_PLATFORM, so that a window where none belongs fails loudly
// (Qt ends the program with an abort when it finds no display).
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "http_test_server.h"
#include "rate_age.h"
#include "scoped_environment.h"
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

// What --convert prints on stderr of the built-in rates of 04/01/2001 on
// today's local date: either of the dates around the run's, should it cross
// midnight.
std::vector<std::string> BuiltInRatesWarnings() {
  std::vector<std::string> lines;
  for (const int nDays : {0, 1}) {
    const long age = DayNumber(LocalToday()) + nDays - DayNumber({2001, 1, 4});
    lines.push_back("tallimer: the exchange values are of 04/01/2001, " + std::to_string(age) +
                    " days old; tallimer --update-rates fetches new ones\n");
  }
  return lines;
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
      // The terminal's commands refuse what they cannot do as a wrong line is refused.
      {{"--convert", "100", "XYZ"},
       nullptr,
       2,
       "",
       "tallimer: Unknown currency 'XYZ'; the codes are EUR, GRD, ESP, FIM, FRF, IEP, ITL, LUF, "
       "NLG, ATS, PTE, BEF, DEM, GBP, DKK, SEK, JPY, USD, CAD, CHF, AUD, NZD, HKD.\n"},
      {{"--convert", "abc", "DEM"},
       nullptr,
       2,
       "",
       "tallimer: The amount 'abc' is not a number.\n"},
      {{"--convert", "100", "DEM", "--frank"},
       nullptr,
       2,
       "",
       "tallimer: Unknown option 'frank'.\n"},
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

// --convert prints the report's 23 rows and ends, without a display and
// without writing anything, from the rates and the CFP mode of its folder.
TEST(ProgramTest, ConvertPrintsTheRowsOfTheReport) {
  ScopedTempDir dir;
  const std::string dem100 =
      "                          51.13 EUR\n"
      "                         17'422 GRD\n"
      "8507 ESP\n"
      "                         304.00 FIM\n"
      "                         335.39 FRF\n"
      "                          40.27 IEP\n"
      "                         99'000 ITL\n"
      "2063 LUF\n"
      "                         112.67 NLG\n"
      "                         703.55 ATS\n"
      "                         10'250 PTE\n"
      "2063 BEF\n"
      "100 DEM\n"
      "                          32.20 GBP\n"
      "                         381.39 DKK\n"
      "                         456.52 SEK\n"
      "5525 JPY\n"
      "                          48.32 USD\n"
      "                          72.29 CAD\n"
      "                          77.63 CHF\n"
      "                          85.87 AUD\n"
      "                         109.07 NZD\n"
      "                         376.87 HKD\n";
  // 1000 CFP francs are 8.38 euros.
  const std::string frf1000Cfp =
      "8.38 EUR\n"
      "2855 GRD\n"
      "1394 ESP\n"
      "                          49.83 FIM\n"
      "1000 FRF\n"
      "6.60 IEP\n"
      "                         16'226 ITL\n"
      "338 LUF\n"
      "                          18.47 NLG\n"
      "                         115.31 ATS\n"
      "1680 PTE\n"
      "338 BEF\n"
      "                          16.39 DEM\n"
      "5.28 GBP\n"
      "                          62.51 DKK\n"
      "                          74.82 SEK\n"
      "906 JPY\n"
      "7.92 USD\n"
      "                          11.85 CAD\n"
      "                          12.72 CHF\n"
      "                          14.07 AUD\n"
      "                          17.88 NZD\n"
      "                          61.77 HKD\n";
  std::filesystem::create_directory("cfp");
  WriteBytes("cfp/Euro.cfg", "FrancCFP=Y\r\r\n");
  struct Case {
    QStringList arguments;
    std::string out;
  } cases[] = {
      {{"--convert", "100", "DEM"}, dem100},
      {{"--directory", "cfp", "--convert", "1000", "FRF"}, frf1000Cfp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const std::vector<std::string> warnings = BuiltInRatesWarnings();
    const Outcome outcome = RunProgram(c.arguments, WithoutDisplay(dir.Path()));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, c.out);
    // The built-in rates are old: one line on stderr says so.
    EXPECT_TRUE(outcome.err == warnings[0] || outcome.err == warnings[1]) << outcome.err;
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"cfp"}) << "nothing is written";
  EXPECT_EQ(ScopedTempDir::NamesIn("cfp"), std::vector<std::string>{"Euro.cfg"});
}

// --update-rates fetches the rates of the folder's source, here a server on
// 127.0.0.1, stores them and prints their date, without a display.
TEST(ProgramTest, UpdateRatesFetchesStoresAndPrintsTheDate) {
  ScopedTempDir dir;
  const std::string rates = "currencyDate='05/02/2001';\r\ncurrencyUSD=1.234500;\r\n";
  HttpTestServer server({HttpTestServer::Reply(200, "OK", rates),
                         HttpTestServer::Reply(404, "Not Found", ""),
                         HttpTestServer::Reply(200, "OK", "<html><p>Sign in</p></html>")});
  WriteBytes("Euro.cfg",
             "FileType=3\r\r\nInternetURL=" + server.Url("/tools/Tallimer/") + "\r\r\n");
  ScopedEnvironment proxies;
  proxies.ClearProxies();
  const QProcessEnvironment environment = WithoutDisplay(dir.Path());

  Outcome outcome = RunProgram({"--update-rates"}, environment);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "05/02/2001\n");
  EXPECT_EQ(outcome.err, "");
  // Kept in the rate file's own form.
  const std::string stored = ReadBytes("Euro.htm");
  EXPECT_EQ(stored.rfind("currencyDate='05/02/2001';\r\r\ncurrencyGRD=340.750000;\r\r\n", 0), 0u)
      << stored;
  EXPECT_NE(stored.find("\r\r\ncurrencyUSD=1.234500;\r\r\n"), std::string::npos) << stored;
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].rfind("GET /tools/Tallimer/Euro.htm HTTP/1.1\r\n", 0), 0u);

  // The next ones fail: each says why, and the rates stay.
  const std::string reasons[] = {"the server answered with the status 404",
                                 "the text gives no date of its rates (DD/MM/YYYY)"};
  for (const std::string& why : reasons) {
    outcome = RunProgram({"--update-rates"}, environment);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "tallimer: Web connection to update currencies values failed (" +
                               server.Url("/tools/Tallimer/Euro.htm") + ": " + why + ")\n");
    EXPECT_EQ(ReadBytes("Euro.htm"), stored);
  }
  std::vector<std::string> expected = {"Euro.cfg", "Euro.htm"};
  EXPECT_EQ(dir.Names(), expected);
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
    // Events are handled meanwhile: without them the process would never be
    // seen to end. The checks below tell which came first.
    // The rates are kept in the rate file's own form.
    const auto stored = [&local] {
      return ReadBytes(local).find("\r\r\ncurrencyUSD=1.234500;\r\r\n") != std::string::npos;
    };
    static_cast<void>(
        QTest::qWaitFor([&] { return stored() || process.state() != QProcess::Running; }, END_MS));
    EXPECT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
    process.kill();
    process.waitForFinished();
    EXPECT_TRUE(stored()) << ReadBytes(local);
    EXPECT_EQ(ReadBytes(local).rfind("currencyDate='05/02/2001';\r\r\n", 0), 0u);
    const std::string top = folder.substr(0, folder.find('/'));
    std::vector<std::string> expected = {"share", top};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.Names(), expected) << "nothing beside it";
    std::filesystem::remove_all(top);
  }
}

}  // namespace
}  // namespace tallimer::test
