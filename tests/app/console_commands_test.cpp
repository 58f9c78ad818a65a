// The terminal's commands in this process, over the files of a fresh folder:
// what --convert prints for the amounts and currencies it is given, and what
// --update-rates does with the answers of a server on 127.0.0.1.
#include "console_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "command_line.h"
#include "currency_rows.h"
#include "http_test_server.h"
#include "recording_window.h"
#include "scoped_environment.h"
#include "scoped_temp_dir.h"
#include "scoped_today.h"

namespace tallimer::test {
namespace {

CommandLine Convert(const QString& amount, const QString& iso, bool bUnrounded = false) {
  CommandLine line;
  line.m_action = CommandLine::Action::kConvert;
  line.m_strAmount = amount;
  line.m_strIso = iso;
  line.m_bUnrounded = bUnrounded;
  return line;
}

// The lines of `text`. What --convert prints has one for every row of the table,
// in its order: lines[DEM] is the Deutsche Mark's.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "every line ends in a line feed";
  return lines;
}

// A line of the report for a grouped amount: right-aligned in 31 characters.
std::string Aligned(const std::string& amount, const std::string& iso) {
  return std::string(31 - amount.size(), ' ') + amount + " " + iso;
}

class ConsoleCommandsTest : public ::testing::Test {
 protected:
  ScopedTempDir m_dir;
  CfpModeReset m_cfp;
  // Close to the built-in rates' date: --convert says nothing of their age.
  ScopedToday m_today{{2001, 1, 6}};
};

// The amount is cleaned as a field cleans it: a corrected text is shown as the
// amount it comes to, an accepted one as it was typed.
TEST_F(ConsoleCommandsTest, ConvertCleansTheAmountAsAField) {
  struct Case {
    const char* amount;
    const char* iso;
    std::string sourceLine;
    std::string euroLine;
  } cases[] = {
      {"100", "DEM", "100 DEM", Aligned("51.13", "EUR")},
      {"100", "dem", "100 DEM", Aligned("51.13", "EUR")},
      {"12,5", "DEM", Aligned("12.50", "DEM"), "6.39 EUR"},
      {"  12.5  ", "DEM", "12.5 DEM", "6.39 EUR"},
      {"12a5", "DEM", Aligned("12.00", "DEM"), "6.14 EUR"},
      {"1 000", "DEM", "1.00 DEM", "0.51 EUR"},
      {"1.2.3", "DEM", Aligned("1.2.3", "DEM"), "0.61 EUR"},
      {"0", "DEM", "0 DEM", " EUR"},
      {"999999999999", "EUR", Aligned("999'999'999'999", "EUR"), Aligned("999'999'999'999", "EUR")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    std::string out, err;
    ASSERT_EQ(RunConvert(Convert(c.amount, c.iso), out, err), 0) << err;
    EXPECT_EQ(err, "");
    const std::vector<std::string> lines = LinesOf(out);
    ASSERT_EQ(lines.size(), 23u);
    const std::size_t source = std::string(c.iso) == "EUR" ? EUR : DEM;
    EXPECT_EQ(lines[source], c.sourceLine);
    EXPECT_EQ(lines[0], c.euroLine);
  }
  EXPECT_EQ(m_dir.Names(), std::vector<std::string>{}) << "nothing is written";
}

TEST_F(ConsoleCommandsTest, ConvertRefusesWhatItCannotConvert) {
  struct Case {
    const char* amount;
    const char* iso;
    std::string err;
  } cases[] = {
      {"abc", "DEM", "tallimer: The amount 'abc' is not a number.\n"},
      {"-5", "DEM", "tallimer: The amount '-5' is not a number.\n"},
      {"", "DEM", "tallimer: The amount '' is not a number.\n"},
      {".", "DEM", "tallimer: The amount '.' is not a number.\n"},
      {"\xEF\xBC\x91", "DEM", "tallimer: The amount '\xEF\xBC\x91' is not a number.\n"},
      {"1000000000000", "DEM",
       "tallimer: The amount '1000000000000' is over the limit of 999999999999.\n"},
      {"100", "XYZ",
       "tallimer: Unknown currency 'XYZ'; the codes are EUR, GRD, ESP, FIM, FRF, IEP, ITL, LUF, "
       "NLG, ATS, PTE, BEF, DEM, GBP, DKK, SEK, JPY, USD, CAD, CHF, AUD, NZD, HKD.\n"},
      {"100", "DE", ""},
      {"100", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + " " + c.iso);
    std::string out, err;
    EXPECT_EQ(RunConvert(Convert(QString::fromUtf8(c.amount), c.iso), out, err), 2);
    EXPECT_EQ(out, "");
    if (!c.err.empty()) {
      EXPECT_EQ(err, c.err);
    }
    EXPECT_EQ(err.rfind("tallimer: ", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
  }
}

// The rates, the CFP mode and the hidden rows of the folder's files; every row
// is printed, hidden or not.
TEST_F(ConsoleCommandsTest, ConvertUsesTheFolderFiles) {
  WriteBytes("Euro.htm", "currencyDate='05/02/2001';\r\r\ncurrencyUSD=2.000000;\r\r\n");
  WriteBytes("Euro.cfg", "Hide_17=1;\r\r\nFrancCFP=Y\r\r\n");
  std::string out, err;
  ASSERT_EQ(RunConvert(Convert("1000", "FRF"), out, err), 0) << err;
  const std::vector<std::string> lines = LinesOf(out);
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[0], "8.38 EUR");
  EXPECT_EQ(lines[DEM], Aligned("16.39", "DEM"));
  EXPECT_EQ(lines[USD], Aligned("16.76", "USD"));

  out.clear();
  ASSERT_EQ(RunConvert(Convert("1000", "FRF", true), out, err), 0) << err;
  EXPECT_EQ(LinesOf(out)[0], Aligned("8.380000", "EUR"));
  EXPECT_EQ(LinesOf(out)[USD], Aligned("16.760000", "USD"));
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
