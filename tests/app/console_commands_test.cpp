// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's commands in this process, over the files of a fresh folder:
// what --convert prints for the amounts and currencies it is given, and what
// --update-rates does with the answers of a server on 127.0.0.1.
#include "console_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "currency_rows.h"
#include "http_test_server.h"
#include "recording_window.h"
#include "scoped_environment.h"
#include "scoped_temp_dir.h"
#include "scoped_today.h"
#include "terminal_lines.h"

namespace tallimer::test {
namespace {

CommandLine Convert(const std::string& amount, const std::string& iso, bool bUnrounded = false,
                    std::optional<std::string> to = std::nullopt) {
  CommandLine line;
  line.m_action = CommandLine::Action::CONVERT;
  line.m_strAmount = amount;
  line.m_strIso = iso;
  line.m_toIso = std::move(to);
  line.m_bUnrounded = bUnrounded;
  return line;
}

class ConsoleCommandsTest : public ::testing::Test {
 protected:
  // Runs --convert, which must succeed, and gives its lines.
  static std::vector<std::string> Converted(const CommandLine& line) {
    std::string out, err;
    EXPECT_EQ(RunConvert(line, out, err), 0) << err;
    EXPECT_EQ(err, "");
    return LinesOf(out);
  }

  ScopedTempDir m_dir;
  CfpModeReset m_cfp;
  // Close to the built-in rates' date: --convert says nothing of their age.
  ScopedToday m_today{{2001, 1, 6}};
};

// Every row, the source row too, shows the value of the amount given, in its
// decimals; the amount is taken exactly as written.
TEST_F(ConsoleCommandsTest, ConvertPrintsTheValueOfTheAmountInEveryRow) {
  struct Case {
    const char* amount;
    const char* iso;
    std::string sourceLine;
    std::string euroLine;
  } cases[] = {
      {"100", "DEM", "100.00 DEM", "51.13 EUR"},
      {"100", "dem", "100.00 DEM", "51.13 EUR"},
      {"12,5", "DEM", "12.50 DEM", "6.39 EUR"},
      {"  12.5  ", "DEM", "12.50 DEM", "6.39 EUR"},
      {"1 000", "DEM", "1'000.00 DEM", "511.29 EUR"},
      {"1'000", "DEM", "1'000.00 DEM", "511.29 EUR"},
      {"0", "DEM", "0.00 DEM", "0.00 EUR"},
      {"999999999999", "EUR", "999'999'999'999.00 EUR", "999'999'999'999.00 EUR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const std::vector<std::string> lines = Converted(Convert(c.amount, c.iso));
    ASSERT_EQ(lines.size(), 23u);
    const std::size_t source = std::string(c.iso) == "EUR" ? EUR : DEM;
    EXPECT_EQ(Unaligned(lines[source]), c.sourceLine);
    EXPECT_EQ(Unaligned(lines[EUR]), c.euroLine);
  }
  EXPECT_EQ(m_dir.Names(), std::vector<std::string>{}) << "nothing is written";
}

// One column of amounts for all the lines: each is as long as the others, and
// the longest amount has no blank before it.
TEST_F(ConsoleCommandsTest, ConvertAlignsTheAmountsInOneColumn) {
  const std::pair<const char*, const char*> cases[] = {
      {"100", "DEM"}, {"1", "EUR"}, {"0", "ITL"}, {"999999999999", "ITL"}, {"0.01", "GRD"}};
  for (const bool bUnrounded : {false, true}) {
    for (const auto& [amount, iso] : cases) {
      SCOPED_TRACE(std::string(amount) + " " + iso + (bUnrounded ? " unrounded" : ""));
      const std::vector<std::string> lines = Converted(Convert(amount, iso, bUnrounded));
      ASSERT_EQ(lines.size(), 23u);
      bool bWidest = false;
      for (const std::string& line : lines) {
        EXPECT_EQ(line.size(), lines[0].size()) << line;
        EXPECT_EQ(line.rfind(' '), line.size() - 4) << "one blank, then the code: " << line;
        if (line[0] != ' ') bWidest = true;
        // Six decimals or the row's own: a point six from the end, or none or two.
        const std::string amountText = Unaligned(line.substr(0, line.size() - 4));
        const std::size_t point = amountText.find('.');
        if (bUnrounded) {
          EXPECT_EQ(point, amountText.size() - 7) << line;
        } else {
          EXPECT_TRUE(point == std::string::npos || point == amountText.size() - 3) << line;
        }
      }
      EXPECT_TRUE(bWidest);
    }
  }
}

TEST_F(ConsoleCommandsTest, ConvertToOneCurrencyPrintsItsLineAlone) {
  struct Case {
    CommandLine line;
    const char* out;
  } cases[] = {
      {Convert("100", "DEM", false, "EUR"), "51.13 EUR\n"},
      {Convert("100", "DEM", false, "eur"), "51.13 EUR\n"},
      {Convert("100", "DEM", false, "DEM"), "100.00 DEM\n"},
      {Convert("100", "DEM", true, "EUR"), "51.129188 EUR\n"},
      {Convert("1'000'000", "EUR", false, "ITL"), "1'936'270'000 ITL\n"},
      {Convert("0", "EUR", false, "ITL"), "0 ITL\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.m_strAmount + " " + c.line.m_strIso + " to " + *c.line.m_toIso);
    std::string out, err;
    EXPECT_EQ(RunConvert(c.line, out, err), 0) << err;
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(err, "");
  }
}

TEST_F(ConsoleCommandsTest, ConvertRefusesWhatItCannotConvert) {
  struct Case {
    CommandLine line;
    std::string err;
  } cases[] = {
      {Convert("abc", "DEM"), "tallimer: The amount 'abc' is not a number.\n"},
      {Convert("-5", "DEM"), "tallimer: The amount '-5' is not a number.\n"},
      {Convert("", "DEM"), "tallimer: The amount '' is not a number.\n"},
      {Convert(".", "DEM"), "tallimer: The amount '.' is not a number.\n"},
      {Convert("\xEF\xBC\x91", "DEM"), "tallimer: The amount '\xEF\xBC\x91' is not a number.\n"},
      {Convert("12a5", "DEM"), "tallimer: The amount '12a5' is not a number.\n"},
      {Convert("1.2.3", "DEM"), "tallimer: The amount '1.2.3' is not a number.\n"},
      {Convert("1\n2", "DEM"), "tallimer: The amount '1\\n2' is not a number.\n"},
      {Convert("1000000000000", "DEM"),
       "tallimer: The amount '1000000000000' is over the limit of 999999999999.\n"},
      {Convert("999999999999.01", "DEM"),
       "tallimer: The amount '999999999999.01' is over the limit of 999999999999.\n"},
      {Convert("100", "XYZ"),
       "tallimer: Unknown currency 'XYZ'; the codes are EUR, GRD, ESP, FIM, FRF, IEP, ITL, LUF, "
       "NLG, ATS, PTE, BEF, DEM, GBP, DKK, SEK, JPY, USD, CAD, CHF, AUD, NZD, HKD.\n"},
      {Convert("100", "DEM", false, "X\tY"),
       "tallimer: Unknown currency 'X\\tY'; the codes are EUR, GRD, ESP, FIM, FRF, IEP, ITL, LUF, "
       "NLG, ATS, PTE, BEF, DEM, GBP, DKK, SEK, JPY, USD, CAD, CHF, AUD, NZD, HKD.\n"},
      // Only ASCII letters fold: a dotless i and a long s are no code's letters.
      {Convert("2",
               "\xC4\xB1"
               "ep"),
       ""},
      {Convert("2",
               "u\xC5\xBF"
               "d"),
       ""},
      {Convert("100", "DE"), ""},
      {Convert("100", ""), ""},
      {Convert("100", "DEM", false, ""), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.m_strAmount + " " + c.line.m_strIso);
    std::string out, err;
    EXPECT_EQ(RunConvert(c.line, out, err), 2);
    EXPECT_EQ(out, "");
    if (!c.err.empty()) {
      EXPECT_EQ(err, c.err);
    }
    EXPECT_EQ(err.rfind("tallimer: ", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
  }
}

// A conversion that is refused changes nothing: the folder it names is not even
// made. One that runs works there.
TEST_F(ConsoleCommandsTest, ARefusedConversionMakesNoFolder) {
  const std::string folder = m_dir.Path() + "/made/here";
  const auto inFolder = [&folder](CommandLine line) {
    line.m_workFolder = folder;
    return line;
  };
  const CommandLine refused[] = {
      inFolder(Convert("abc", "DEM")),
      inFolder(Convert("1000000000000", "DEM")),
      inFolder(Convert("100", "XYZ")),
      inFolder(Convert("100", "DEM", false, "XYZ")),
  };
  for (const CommandLine& line : refused) {
    SCOPED_TRACE(line.m_strAmount + " " + line.m_strIso);
    std::string out, err;
    EXPECT_EQ(RunTerminalCommand(line, out, err), 2);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err.rfind("tallimer: ", 0), 0u) << err;
    EXPECT_EQ(m_dir.Names(), std::vector<std::string>{});
    EXPECT_EQ(std::filesystem::current_path(), m_dir.Path());
  }
  std::string out, err;
  EXPECT_EQ(RunTerminalCommand(inFolder(Convert("100", "DEM", false, "EUR")), out, err), 0) << err;
  EXPECT_EQ(out, "51.13 EUR\n");
  EXPECT_EQ(std::filesystem::current_path(), folder);
  std::filesystem::current_path(m_dir.Path());
}

// The rates, the CFP mode and the hidden rows of the folder's files; every row
// is printed, hidden or not.
TEST_F(ConsoleCommandsTest, ConvertUsesTheFolderFiles) {
  WriteBytes("Euro.htm", "currencyDate='05/02/2001';\r\r\ncurrencyUSD=2.000000;\r\r\n");
  WriteBytes("Euro.cfg", "Hide_17=1;\r\r\nFrancCFP=Y\r\r\n");
  std::vector<std::string> lines = Converted(Convert("1000", "FRF"));
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(Unaligned(lines[EUR]), "8.38 EUR");
  EXPECT_EQ(Unaligned(lines[DEM]), "16.39 DEM");
  EXPECT_EQ(Unaligned(lines[USD]), "16.76 USD");

  lines = Converted(Convert("1000", "FRF", true));
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(Unaligned(lines[EUR]), "8.380000 EUR");
  EXPECT_EQ(Unaligned(lines[USD]), "16.760000 USD");
}

// A rate of the file that is no usable rate (1e300 would make values too large
// for a number) never shows as inf: the row has no amount, and asked for alone,
// or converted from, it fails.
TEST_F(ConsoleCommandsTest, ConvertShowsNoValueThatIsNoNumber) {
  WriteBytes("Euro.htm",
             "currencyDate='05/02/2001';\r\r\ncurrencyUSD=1e300;\r\r\n"
             "currencyJPY=1e-300;\r\r\n");
  const std::vector<std::string> lines = Converted(Convert("999999999999", "EUR"));
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(Unaligned(lines[USD]), "- USD");
  EXPECT_EQ(Unaligned(lines[DEM]), "1'955'829'999'998.04 DEM");

  struct Case {
    CommandLine line;
    std::string err;
  } cases[] = {
      {Convert("999999999999", "EUR", false, "USD"),
       "tallimer: USD has no usable exchange value: the amount cannot be converted to it.\n"},
      {Convert("999999999999", "JPY"),
       "tallimer: JPY has no usable exchange value: the amount cannot be converted from it.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.m_strIso);
    std::string out, err;
    EXPECT_EQ(RunConvert(c.line, out, err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, c.err);
  }
}

// Rates more than a week old are named on stderr, in one line that says how to
// get new ones; the amounts and the exit status stay what they are.
TEST_F(ConsoleCommandsTest, ConvertNamesRatesMoreThanAWeekOld) {
  m_today.Set({2026, 12, 25});
  const std::string tail = "; tallimer --update-rates fetches new ones\n";
  const std::pair<const char*, std::string> cases[] = {
      {nullptr, "tallimer: the exchange values are of 04/01/2001, 9486 days old" + tail},
      {"17/12/2026", "tallimer: the exchange values are of 17/12/2026, 8 days old" + tail},
      {"18/12/2026", ""},
      {"25/12/2026", ""},
      {"31/12/2026", ""},
  };
  std::string expectedOut;
  for (const auto& [date, warning] : cases) {
    SCOPED_TRACE(date != nullptr ? date : "the built-in rates");
    std::remove("Euro.htm");
    if (date != nullptr) {
      WriteBytes("Euro.htm",
                 "currencyDate='" + std::string(date) + "';\r\r\ncurrencyUSD=0.945050;\r\r\n");
    }
    std::string out, err;
    EXPECT_EQ(RunConvert(Convert("100", "DEM"), out, err), 0);
    EXPECT_EQ(err, warning);
    if (expectedOut.empty()) expectedOut = out;
    EXPECT_EQ(out, expectedOut);
  }

  // A line that is refused says only why.
  std::remove("Euro.htm");
  std::string out, err;
  EXPECT_EQ(RunConvert(Convert("abc", "DEM"), out, err), 2);
  EXPECT_EQ(err, "tallimer: The amount 'abc' is not a number.\n");
}

class UpdateRatesCommandTest : public ConsoleCommandsTest {
 protected:
  UpdateRatesCommandTest() {
    m_env.ClearProxies();
    // The day after the bank's fixture: every date the tests fetch is current.
    m_today.Set({2025, 3, 15});
  }

  static void UseInternet(const std::string& base) {
    WriteBytes("Euro.cfg", "FileType=3\r\r\nInternetURL=" + base + "\r\r\n");
  }

  ScopedEnvironment m_env;
};

const char LOCAL_FILE[] = "currencyDate='04/01/2001';\r\r\ncurrencyUSD=0.945050;\r\r\n";

TEST_F(UpdateRatesCommandTest, PrintsTheDateOfTheRatesItStored) {
  const std::string rateFile = "currencyDate='05/02/2001';\r\ncurrencyUSD=1.050000;\r\n";
  const std::string reference = ReadBytes(DataPath("eurofxref-daily.xml"));
  struct Case {
    const char* name;
    const char* path;
    std::string body;
    std::string out;
    std::string stored;  // the start of Euro.htm on disk
  } cases[] = {
      {"rate file", "/tools/Tallimer/", rateFile, "05/02/2001\n",
       "currencyDate='05/02/2001';\r\r\ncurrencyGRD=340.750000;\r\r\n"},
      {"reference rates", "/stats/eurofxref-daily.xml", reference, "14/03/2025\n",
       "currencyDate='14/03/2025';\r\r\ncurrencyGRD=340.750000;\r\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("Euro.htm", LOCAL_FILE);
    HttpTestServer server({HttpTestServer::Reply(200, "OK", c.body)});
    UseInternet(server.Url(c.path));
    std::string out, err;
    EXPECT_EQ(RunUpdateRates(out, err), 0) << err;
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(err, "");
    EXPECT_EQ(ReadBytes("Euro.htm").rfind(c.stored, 0), 0u) << ReadBytes("Euro.htm");
    EXPECT_NE(ReadBytes("Euro.htm")
                  .find(c.name == std::string("rate file") ? "currencyUSD=1.050000;\r\r\n"
                                                           : "currencyUSD=1.088200;\r\r\n"),
              std::string::npos);
    EXPECT_EQ(server.Requests().size(), 1u);
  }
  // Euro.cfg is the window's to write.
  EXPECT_EQ(ReadBytes("Euro.cfg").find("//Configuration"), std::string::npos);
}

TEST_F(UpdateRatesCommandTest, AFailureSaysWhyAndStoresNothing) {
  const std::string reference = ReadBytes(DataPath("eurofxref-daily.xml"));
  struct Case {
    const char* name;
    HttpTestServer::Answer answer;
    std::string why;
    std::string library;  // the transfer library loaded instead of the system's
  } cases[] = {
      {"404", HttpTestServer::Reply(404, "Not Found", "missing"),
       "the server answered with the status 404", ""},
      {"truncated reference rates", HttpTestServer::Reply(200, "OK", reference.substr(0, 700)),
       "the document is not well-formed XML", ""},
      {"a login page", HttpTestServer::Reply(200, "OK", "<!DOCTYPE html><p>Sign in</p>"),
       "the text gives no date of its rates (DD/MM/YYYY))", ""},
      {"rates of 1999",
       HttpTestServer::Reply(200, "OK", "currencyDate='04/01/1999';\r\ncurrencyUSD=1.05;\r\n"),
       "the rates are dated 04/01/1999, before the built-in ones of 04/01/2001)", ""},
      {"no transfer library", HttpTestServer::Reply(200, "OK", reference),
       "the transfer library libtallimer-no-such-library.so.0 could not be loaded",
       "libtallimer-no-such-library.so.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::ScopedTransferLibrary library(c.library);
    WriteBytes("Euro.htm", LOCAL_FILE);
    HttpTestServer server({c.answer});
    UseInternet(server.Url("/euro/"));
    std::string out, err;
    EXPECT_EQ(RunUpdateRates(out, err), 1);
    EXPECT_EQ(out, "");
    const std::string start = "tallimer: Web connection to update currencies values failed (" +
                              server.Url("/euro/Euro.htm") + ": " + c.why;
    EXPECT_EQ(err.rfind(start, 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    EXPECT_EQ(ReadBytes("Euro.htm"), LOCAL_FILE);
  }

  // Rates that cannot be stored are no update: a folder stands at Euro.htm.
  std::remove("Euro.htm");
  std::filesystem::create_directory("Euro.htm");
  {
    HttpTestServer server({HttpTestServer::Reply(200, "OK", reference)});
    UseInternet(server.Url("/eurofxref-daily.xml"));
    std::string out, err;
    EXPECT_EQ(RunUpdateRates(out, err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "tallimer: Web connection to update currencies values failed (" +
                       server.Url("/eurofxref-daily.xml") +
                       ": the rate file Euro.htm could not be written)\n");
  }
  std::filesystem::remove("Euro.htm");
  WriteBytes("Euro.htm", LOCAL_FILE);

  // The shared file's message, on one line.
  WriteBytes("Euro.cfg", "FileType=1\r\r\nIntranetURL=" + m_dir.Path() + "/missing.htm\r\r\n");
  std::string out, err;
  EXPECT_EQ(RunUpdateRates(out, err), 1);
  EXPECT_EQ(err, "tallimer: The file '" + m_dir.Path() +
                     "/missing.htm' is unreachable ! Contact your system administrator (nothing "
                     "could be read)\n");
  EXPECT_EQ(ReadBytes("Euro.htm"), LOCAL_FILE);
}

// The shared file's date is shown with the file's time below it: printed on one line.
TEST_F(UpdateRatesCommandTest, TheSharedFileDateComesWithItsTime) {
  WriteBytes("shared.htm", "currencyDate='05/02/2001';\r\ncurrencyUSD=1.050000;\r\n");
  WriteBytes("Euro.cfg", "FileType=1\r\r\nIntranetURL=" + m_dir.Path() + "/shared.htm\r\r\n");
  std::string out, err;
  EXPECT_EQ(RunUpdateRates(out, err), 0) << err;
  ASSERT_EQ(out.size(), std::string("05/02/2001 hh:mm:ss\n").size()) << out;
  EXPECT_EQ(out.substr(0, 11), "05/02/2001 ");
  EXPECT_EQ(out[13], ':');
  const std::string stored = ReadBytes("Euro.htm");
  EXPECT_EQ(stored.rfind("currencyDate='05/02/2001';\r\r\n", 0), 0u) << stored;
  EXPECT_NE(stored.find("currencyUSD=1.050000;\r\r\n"), std::string::npos) << stored;
}

}  // namespace
}  // namespace tallimer::test
