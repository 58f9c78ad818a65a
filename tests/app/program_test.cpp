// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself, started as a user or a script starts it. Without a
// display and without QT_QPA_PLATFORM, so that a window where none belongs
// fails loudly (it ends with a line saying there is no display).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "currency_rows.h"
#include "http_test_server.h"
#include "rate_age.h"
#include "scoped_environment.h"
#include "scoped_temp_dir.h"
#include "terminal_lines.h"

namespace tallimer::test {
namespace {

constexpr int END_MS = 60000;  // far more than any start needs; only a hang reaches it

QProcessEnvironment WithoutDisplay(const std::string& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name :
       {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "XDG_DATA_HOME"}) {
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

// The program started with `arguments` as they are, byte for byte: QProcess would
// pass them as UTF-8, so the child starts the program itself.
Outcome RunProgram(const Arguments& arguments, const QProcessEnvironment& environment) {
  std::vector<std::string> strings = {TALLIMER_PROGRAM};
  strings.insert(strings.end(), arguments.begin(), arguments.end());
  const std::size_t nArguments = strings.size();
  for (const QString& variable : environment.toStringList()) {
    strings.push_back(variable.toStdString());
  }
  std::vector<char*> argv;
  std::vector<char*> envp;
  for (std::size_t i = 0; i < strings.size(); ++i) {
    (i < nArguments ? argv : envp).push_back(strings[i].data());
  }
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  QProcess process;
  process.setChildProcessModifier([&] {
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  });
  process.start(QStringLiteral(TALLIMER_PROGRAM), {});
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

// The lines of what --convert printed, without the blanks that align them.
std::vector<std::string> UnalignedLines(const std::string& text) {
  std::vector<std::string> lines = LinesOf(text);
  for (std::string& line : lines) line = Unaligned(line);
  return lines;
}

// What --convert prints on stderr of rates of `date` (DD/MM/YYYY), long ago, on
// today's local date: either of the dates around the run's, should it cross
// midnight.
std::vector<std::string> OldRatesWarnings(const std::string& date = "04/01/2001") {
  CalendarDay day;
  EXPECT_TRUE(ReadRateDate(date, day)) << date;
  std::vector<std::string> lines;
  for (const int nDays : {0, 1}) {
    const long age = DayNumber(LocalToday()) + nDays - DayNumber(day);
    lines.push_back("tallimer: the exchange values are of " + date + ", " + std::to_string(age) +
                    " days old; tallimer --update-rates fetches new ones\n");
  }
  return lines;
}

// Whether `err` is all that --convert says of rates of `date`.
bool IsOldRatesWarning(const std::string& err, const std::string& date = "04/01/2001") {
  const std::vector<std::string> warnings = OldRatesWarnings(date);
  return err == warnings[0] || err == warnings[1];
}

TEST(ProgramTest, EndsWithoutAWindowWhereItMust) {
  ScopedTempDir dir;
  WriteBytes("file", "not a folder");
  const std::string file = dir.Path() + "/file";
  struct Case {
    Arguments arguments;
    const char* xdgDataHome;  // nullptr: not set
    int status;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {{"--version"}, nullptr, 0, "tallimer " TALLIMER_VERSION "\n", ""},
      {{"-v"}, nullptr, 0, "tallimer " TALLIMER_VERSION "\n", ""},
      {{"--bogus"}, nullptr, 2, "", "tallimer: Unknown option 'bogus'.\n"},
      {{"--directory", file + "/sub"},
       nullptr,
       1,
       "",
       "tallimer: cannot create the folder '" + file + "/sub': Not a directory\n"},
      {{"--directory", file},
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
    SCOPED_TRACE(Joined(c.arguments));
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

// --convert prints the 23 currencies and ends, without a display and without
// writing anything, from the rates and the CFP mode of its folder: the amounts
// in one column, each in its currency's decimals.
TEST(ProgramTest, ConvertPrintsEveryCurrencyInOneColumn) {
  ScopedTempDir dir;
  const std::string dem100 =
      " 51.13 EUR\n"
      "17'422 GRD\n"
      " 8'507 ESP\n"
      "304.00 FIM\n"
      "335.39 FRF\n"
      " 40.27 IEP\n"
      "99'000 ITL\n"
      " 2'063 LUF\n"
      "112.67 NLG\n"
      "703.55 ATS\n"
      "10'250 PTE\n"
      " 2'063 BEF\n"
      "100.00 DEM\n"
      " 32.20 GBP\n"
      "381.39 DKK\n"
      "456.52 SEK\n"
      " 5'525 JPY\n"
      " 48.32 USD\n"
      " 72.29 CAD\n"
      " 77.63 CHF\n"
      " 85.87 AUD\n"
      "109.07 NZD\n"
      "376.87 HKD\n";
  // 1000 CFP francs are 8.38 euros.
  const std::string frf1000Cfp =
      "    8.38 EUR\n"
      "   2'855 GRD\n"
      "   1'394 ESP\n"
      "   49.83 FIM\n"
      "1'000.00 FRF\n"
      "    6.60 IEP\n"
      "  16'226 ITL\n"
      "     338 LUF\n"
      "   18.47 NLG\n"
      "  115.31 ATS\n"
      "   1'680 PTE\n"
      "     338 BEF\n"
      "   16.39 DEM\n"
      "    5.28 GBP\n"
      "   62.51 DKK\n"
      "   74.82 SEK\n"
      "     906 JPY\n"
      "    7.92 USD\n"
      "   11.85 CAD\n"
      "   12.72 CHF\n"
      "   14.07 AUD\n"
      "   17.88 NZD\n"
      "   61.77 HKD\n";
  std::filesystem::create_directory("cfp");
  WriteBytes("cfp/Euro.cfg", "FrancCFP=Y\r\r\n");
  struct Case {
    Arguments arguments;
    std::string out;
  } cases[] = {
      {{"--convert", "100", "DEM"}, dem100},
      {{"--directory", "cfp", "--convert", "1000", "FRF"}, frf1000Cfp},
      // One value on request.
      {{"--convert", "100", "DEM", "--to", "EUR"}, "51.13 EUR\n"},
      {{"--to", "itl", "--convert", "1", "eur"}, "1'936 ITL\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.arguments));
    const Outcome outcome = RunProgram(c.arguments, WithoutDisplay(dir.Path()));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, c.out);
    // The built-in rates are old: one line on stderr says so.
    EXPECT_TRUE(IsOldRatesWarning(outcome.err)) << outcome.err;
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"cfp"}) << "nothing is written";
  EXPECT_EQ(ScopedTempDir::NamesIn("cfp"), std::vector<std::string>{"Euro.cfg"});
}

// What a script gives --convert is converted exactly, or refused with one line
// and status 2; no line shows anything but a number, and a code is a code in
// ASCII letters.
TEST(ProgramTest, ConvertTakesAnAmountExactlyOrRefusesIt) {
  ScopedTempDir dir;
  using namespace test::currency_rows;
  struct Converted {
    Arguments arguments;
    std::size_t nRow;
    std::string line;  // of row nRow, without the blanks before it
    std::string euroLine;
  } converted[] = {
      {{"--convert", "17'422", "GRD"}, GRD, "17'422 GRD", "51.13 EUR"},
      {{"--convert", "999'999'999'999", "EUR"},
       EUR,
       "999'999'999'999.00 EUR",
       "999'999'999'999.00 EUR"},
      {{"--convert", "1 000", "DEM"}, DEM, "1'000.00 DEM", "511.29 EUR"},
      {{"--convert", " 12,5 ", "dem"}, DEM, "12.50 DEM", "6.39 EUR"},
      {{"--convert", "0", "DEM"}, ITL, "0 ITL", "0.00 EUR"},
      {{"--convert", "100", "DEM", "--unrounded"}, DEM, "100.000000 DEM", "51.129188 EUR"},
  };
  for (const Converted& c : converted) {
    SCOPED_TRACE(Joined(c.arguments));
    const Outcome outcome = RunProgram(c.arguments, WithoutDisplay(dir.Path()));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(IsOldRatesWarning(outcome.err)) << outcome.err;
    const std::vector<std::string> lines = UnalignedLines(outcome.out);
    ASSERT_EQ(lines.size(), 23u) << outcome.out;
    EXPECT_EQ(lines[c.nRow], c.line);
    EXPECT_EQ(lines[EUR], c.euroLine);
    for (const std::string& line : lines) {
      EXPECT_NE(line.find_first_of("0123456789"), std::string::npos) << "a line without an amount";
    }
  }

  const std::string nines(400, '9');
  const std::string unknown =
      "'; the codes are EUR, GRD, ESP, FIM, FRF, IEP, ITL, LUF, NLG, ATS, PTE, BEF, DEM, GBP, "
      "DKK, SEK, JPY, USD, CAD, CHF, AUD, NZD, HKD.\n";
  const std::pair<Arguments, std::string> refused[] = {
      {{"--convert", "1e5", "DEM"}, "tallimer: The amount '1e5' is not a number.\n"},
      {{"--convert", "12abc", "DEM"}, "tallimer: The amount '12abc' is not a number.\n"},
      {{"--convert", "1,234.56", "DEM"}, "tallimer: The amount '1,234.56' is not a number.\n"},
      {{"--convert", "1,5e3", "DEM"}, "tallimer: The amount '1,5e3' is not a number.\n"},
      {{"--convert", "1.5e3", "DEM"}, "tallimer: The amount '1.5e3' is not a number.\n"},
      {{"--convert", ",x5", "EUR"}, "tallimer: The amount ',x5' is not a number.\n"},
      {{"--convert", "2000000000000x", "EUR"},
       "tallimer: The amount '2000000000000x' is not a number.\n"},
      {{"--convert", nines + "x", "EUR"},
       "tallimer: The amount '" + nines + "x' is not a number.\n"},
      {{"--convert", "9999999999999,5", "EUR"},
       "tallimer: The amount '9999999999999,5' is over the limit of 999999999999.\n"},
      {{"--convert", nines, "EUR"},
       "tallimer: The amount '" + nines + "' is over the limit of 999999999999.\n"},
      {{"--convert", "2",
        "\xC4\xB1"
        "ep"},
       "tallimer: Unknown currency '\xC4\xB1"
       "ep" +
           unknown},
      {{"--convert", "2",
        "u\xC5\xBF"
        "d"},
       "tallimer: Unknown currency 'u\xC5\xBF"
       "d" +
           unknown},
      // The value of --convert is what stands after it, an option of Qt's or not.
      {{"--convert", "-reverse", "DEM"}, "tallimer: The amount '-reverse' is not a number.\n"},
      {{"--convert", "-style", "DEM", "5"}, "tallimer: Unexpected argument '5'.\n"},
      // One line, whatever the argument holds.
      {{"--convert", "1\n2", "DEM"}, "tallimer: The amount '1\\n2' is not a number.\n"},
      {{"--convert", "1", "DEM\r\n"}, "tallimer: Unknown currency 'DEM\\r\\n" + unknown},
      {{"--convert", "1", "DEM", "--to", "\x1b[2J"},
       "tallimer: Unknown currency '\\x1b[2J" + unknown},
  };
  for (const auto& [arguments, err] : refused) {
    SCOPED_TRACE(Joined(arguments).substr(0, 60));
    const Outcome outcome = RunProgram(arguments, WithoutDisplay(dir.Path()));
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, err);
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{}) << "nothing is written";
}

// A rate that takes an amount beyond any number (1e300 is a rate the file may
// hold) shows no inf: the row has no amount, and asked for alone it fails.
TEST(ProgramTest, ConvertNeverShowsInfinity) {
  ScopedTempDir dir;
  WriteBytes("Euro.htm", "currencyDate='05/02/2001';\r\r\ncurrencyUSD=1e300;\r\r\n");
  const QProcessEnvironment environment = WithoutDisplay(dir.Path());
  Outcome outcome = RunProgram(Arguments{"--convert", "999999999999", "EUR"}, environment);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out.find("inf"), std::string::npos) << outcome.out;
  const std::vector<std::string> lines = UnalignedLines(outcome.out);
  ASSERT_EQ(lines.size(), 23u) << outcome.out;
  EXPECT_EQ(lines[test::USD], "- USD");

  outcome = RunProgram(Arguments{"--convert", "999999999999", "EUR", "--to", "USD"}, environment);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err,
            "tallimer: USD has no usable exchange value: the amount cannot be converted to it.\n");
}

// A folder's name is the bytes given, UTF-8 or not: the program works in that
// folder, with its rates, and names it escaped where it cannot.
TEST(ProgramTest, DirectoryIsTheFolderItsBytesName) {
  ScopedTempDir dir;
  const std::string folder = "rates\xFF\xE9";
  std::filesystem::create_directory(folder);
  WriteBytes(folder + "/Euro.htm", "currencyDate='05/02/2001';\r\r\ncurrencyUSD=2.000000;\r\r\n");
  WriteBytes("file", "not a folder");
  const QProcessEnvironment environment = WithoutDisplay(dir.Path());

  Outcome outcome = RunProgram(
      Arguments{"--directory", folder, "--convert", "1", "EUR", "--to", "USD"}, environment);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "2.00 USD\n");
  EXPECT_TRUE(IsOldRatesWarning(outcome.err, "05/02/2001")) << outcome.err;

  outcome =
      RunProgram(Arguments{"--directory", "file/\xE9\n", "--convert", "1", "EUR"}, environment);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "tallimer: cannot create the folder 'file/\\xe9\\n': Not a directory\n");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"file", folder})) << "no other folder";
  EXPECT_EQ(ScopedTempDir::NamesIn(folder), std::vector<std::string>{"Euro.htm"});
}

// The terminal's commands remove what saves of ended runs left, as the window
// does; a command line that is refused changes nothing.
TEST(ProgramTest, CommandsRemoveTheTemporariesOfInterruptedSaves) {
  ScopedTempDir dir;
  WriteBytes("Euro.cfg", "FileType=1\r\r\nIntranetURL=" + dir.Path() + "/missing.htm\r\r\n");
  const std::string running = "Euro.htm." + std::to_string(getpid()) + "-3.tmp";
  const auto leaveTemporaries = [&] {
    const std::string dead = std::to_string(test::EndedProcess());
    for (const char* name : {"Euro.cfg", "Euro.htm", "results.txt"}) {
      WriteBytes(name + ("." + dead) + "-0.tmp", "cut sho");
    }
    WriteBytes(running, "being written");
  };
  const std::vector<std::string> cleared = {"Euro.cfg", running};
  const struct {
    Arguments arguments;
    int status;
    bool bCleared;
  } cases[] = {
      {{"--convert", "abc", "DEM"}, 2, false},
      {{"--convert", "1", "DEM", "--frank"}, 2, false},
      {{"--convert", "1", "DEM"}, 0, true},
      // The shared file is missing: the update fails, after the clearing.
      {{"--update-rates"}, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.arguments));
    leaveTemporaries();
    const std::vector<std::string> before = dir.Names();
    const Outcome outcome = RunProgram(c.arguments, WithoutDisplay(dir.Path()));
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_EQ(dir.Names(), c.bCleared ? cleared : before);
  }
}

// A window needs a display that answers; where there is none, the start says so
// in one line and ends with status 1, never with a signal or a wait for ever.
TEST(ProgramTest, AWindowWithoutADisplayEndsWithOneLine) {
  ScopedTempDir dir;
  // A display that refuses the connection (a port bound, not listening), and one
  // that accepts it and never says a word (listening, never read).
  const auto socketOn127 = [](bool bListen) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), size), 0);
    if (bListen) {
      EXPECT_EQ(listen(fd, 4), 0);
    }
    EXPECT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
    // X display n is reached on port 6000 + n; the port the system gave is above.
    return std::make_pair(fd, "127.0.0.1:" + std::to_string(ntohs(address.sin_port) - 6000));
  };
  const auto [refusing, refusingDisplay] = socketOn127(false);
  const auto [silent, silentDisplay] = socketOn127(true);
  const struct {
    const char* display;  // nullptr: none set
    Arguments arguments;
    std::string err;
  } cases[] = {
      {nullptr, {}, "tallimer: cannot open the window: there is no display (DISPLAY is not set)\n"},
      {refusingDisplay.c_str(),
       {"--directory", "w"},
       "tallimer: cannot open the window: the display '" + refusingDisplay +
           "' cannot be reached\n"},
      {silentDisplay.c_str(),
       {},
       "tallimer: cannot open the window: the display '" + silentDisplay + "' does not answer\n"},
      {nullptr,
       {"-platform", "nosuchplatform"},
       "tallimer: cannot open the window: Could not find the Qt platform plugin "
       "\"nosuchplatform\" in \"\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display != nullptr ? c.display : "no display");
    QProcessEnvironment environment = WithoutDisplay(dir.Path());
    if (c.display != nullptr) environment.insert("DISPLAY", c.display);
    const Outcome outcome = RunProgram(c.arguments, environment);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.err);
  }
  close(refusing);
  close(silent);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"w"}) << "nothing but the folder named";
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
