// SPDX-License-Identifier: GPL-3.0-or-later
// The rate update from the shared file and from a web server on 127.0.0.1,
// through the recorder that stands in for the main window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "atomic_file.h"
#include "converter_store.h"
#include "currency_rows.h"
#include "http_test_server.h"
#include "recording_store_window.h"
#include "reference_documents.h"
#include "resource_ids.h"
#include "scoped_library.h"
#include "scoped_temp_dir.h"
#include "scoped_today.h"
#include "stored_files.h"
#include "test_authority.h"
#include "win_types.h"

namespace tallimer {
namespace {

using namespace test::currency_rows;
using test::HttpTestServer;
using test::RatesOf;
using test::ReadBytes;
using test::ReadText;
using test::ReferenceDocument;
using test::ReferenceFixture;
using test::WriteBytes;
using test::WriteText;
using Store = test::RecordedStore;

// The local rate file before the update, as the Windows program stores it.
const char LOCAL_FILE[] = "currencyDate='04/01/2001';\r\r\ncurrencyUSD=0.945050;\r\r\n";

// A published rate file: it also lists a euro-zone row, which must not count.
const char RATE_TEXT[] =
    "currencyDate='05/02/2001';\r\n"
    "currencyDEM=3.000000;\r\n"
    "currencyGBP=0.640000;\r\n"
    "currencyUSD=1.050000;\r\n"
    "currencyHKD=8.200000;\r\n";

// RATE_TEXT as the update stores it: the rate file's own form, dated as the text.
const std::vector<std::string> RATE_FILE = {
    "currencyDate='05/02/2001';", "currencyGRD=340.750000;", "currencyESP=166.386000;",
    "currencyFIM=5.945730;",      "currencyFRF=6.559570;",   "currencyIEP=0.787564;",
    "currencyITL=1936.270000;",   "currencyLUF=40.339900;",  "currencyNLG=2.203710;",
    "currencyATS=13.760300;",     "currencyPTE=200.482000;", "currencyBEF=40.339900;",
    "currencyDEM=1.955830;",      "currencyGBP=0.640000;",   "currencyDKK=7.459350;",
    "currencySEK=8.928850;",      "currencyJPY=108.057050;", "currencyUSD=1.050000;",
    "currencyCAD=1.413850;",      "currencyCHF=1.518300;",   "currencyAUD=1.679500;",
    "currencyNZD=2.133300;",      "currencyHKD=8.200000;"};

const char QUESTION[] = "Do you want to refresh your exchange values from this Web site\r\n";
const char WEB_FAILED[] = "Web connection to update currencies values failed";

// The day the tests take for today: the texts of 2001 and the bank's fixture of
// 14/03/2025 are all of no later day than tomorrow.
constexpr CalendarDay TODAY{2025, 3, 15};

class RateUpdateTest : public ::testing::Test {
 protected:
  RateUpdateTest() {
    m_env.ClearProxies();
    Reset();
  }

  // A fresh converter over the previous local rate file, with an amount on
  // screen converted with the built-in rates.
  void Reset() {
    store = std::make_unique<Store>();
    store->BuildCurrencyTable();
    store->m_httpLimits = test::QuickLimits();
    WriteBytes("Euro.htm", LOCAL_FILE);
    store->Type(DEM, "100");
    m_fieldsBefore = store->fields;
    m_ratesBefore = RatesOf(store->m_currencies);
    store->ClearRecords();
    store->pushes = 0;
  }

  void UseWeb(int nFileType, const std::string& base) {
    store->m_settings.m_nFileType = nFileType;
    // The other base names a port where nothing listens: using it fails the test.
    const std::string unused = "http://127.0.0.1:1/wrong/";
    store->m_settings.m_strIntranetUrl = nFileType == RATE_INTRANET_URL ? base : unused;
    store->m_settings.m_strInternetUrl = nFileType == RATE_INTERNET_URL ? base : unused;
  }

  // Nothing of the state the update may change has changed, and nothing was heard.
  void ExpectNothingChanged() {
    EXPECT_EQ(ReadBytes("Euro.htm"), LOCAL_FILE);
    EXPECT_EQ(RatesOf(store->m_currencies), m_ratesBefore);
    EXPECT_EQ(store->m_strRateDate, BUILTIN_RATE_DATE);
    EXPECT_EQ(store->rateDateField, BUILTIN_RATE_DATE);
    EXPECT_EQ(store->fields, m_fieldsBefore);
    EXPECT_EQ(store->pushes, 0);
    EXPECT_TRUE(store->sounds.empty());
    EXPECT_EQ(store->waitCursorDepth, 0);
  }

  // The message box says `message`, then, after an empty line, why the update
  // failed: the reason the command line prints, as a sentence.
  void ExpectMessageWithTheReason(const test::RecordingWindow::Box& box,
                                  const std::string& message) {
    const std::string& why = store->m_strUpdateFailure;
    ASSERT_GT(why.size(), 1u);
    const std::string head = message + "\r\n\r\n";
    ASSERT_EQ(box.text.substr(0, head.size()), head) << box.text;
    const std::string reason = box.text.substr(head.size());
    EXPECT_EQ(reason.substr(1), why.substr(1) + (why.back() == '.' ? "" : ".")) << box.text;
    EXPECT_EQ(std::toupper(static_cast<unsigned char>(reason[0])),
              std::toupper(static_cast<unsigned char>(why[0])));
    EXPECT_EQ(store->m_strUpdateMessage, message);
  }

  // The question was followed by the Web Access message, and nothing changed.
  void ExpectAFailedDownload() {
    ExpectNothingChanged();
    ASSERT_EQ(store->boxes.size(), 2u);
    ExpectMessageWithTheReason(store->boxes[1], WEB_FAILED);
    EXPECT_EQ(store->boxes[1].type, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(store->boxes[1].caption, "Web Access failed");
  }

  // A server answers `text`: the update fails with the Web Access message and
  // its reason, and changes nothing.
  void ExpectTheAnswerChangesNothing(const std::string& text) {
    Reset();
    HttpTestServer server({HttpTestServer::Reply(200, "OK", text)});
    UseWeb(RATE_INTERNET_URL, server.Url("/euro/"));
    store->answers = {IDYES};
    EXPECT_FALSE(store->UpdateRates());
    EXPECT_EQ(server.Connections(), 1);
    ExpectAFailedDownload();
  }

  // The shared file's message about the store's shared path.
  std::string Unreachable() const {
    return "The file '" + store->m_settings.m_strSharedFile +
           "' is unreachable !\r\nContact your system administrator";
  }

  // A restart over the local rate file reads the rates and the date the window
  // shows now: what the update stored is what it applied.
  void ExpectTheNextStartReadsWhatIsShown(const std::string& date) {
    Store restarted;
    restarted.BuildCurrencyTable();
    restarted.LoadRates();
    EXPECT_EQ(RatesOf(restarted.m_currencies), RatesOf(store->m_currencies));
    EXPECT_EQ(restarted.m_strRateDate, date);
  }

  // The rates of RATE_TEXT are applied, the euro-zone rows kept, the amounts on
  // screen left as they were, the sound played.
  void ExpectRatesApplied() {
    std::vector<double> expected = m_ratesBefore;
    expected[GBP] = 0.64;
    expected[USD] = 1.05;
    expected[HKD] = 8.2;
    EXPECT_EQ(RatesOf(store->m_currencies), expected);
    EXPECT_EQ(store->fields, m_fieldsBefore);
    EXPECT_EQ(store->pushes, 1);
    EXPECT_EQ(store->sounds, std::vector<int>{IDR_WAVE_DONE});
    EXPECT_EQ(store->waitCursorShown, 1);
    EXPECT_EQ(store->waitCursorDepth, 0);
    EXPECT_EQ(store->m_strUrl, "");
  }

  test::ScopedTempDir m_dir;  // the current directory of the test
  test::ScopedEnvironment m_env;
  test::ScopedToday m_today{TODAY};
  std::unique_ptr<Store> store;
  std::array<std::string, EURO_CURRENCIES> m_fieldsBefore;
  std::vector<double> m_ratesBefore;
};

// ------------------------------------------------------------------ web source

TEST_F(RateUpdateTest, WebSourcesFetchTheBaseUrlFollowedByTheFileName) {
  struct Case {
    int nFileType;
    const char* basePath;
    const char* requestLine;
  } cases[] = {
      {RATE_INTRANET_URL, "/euro/", "GET /euro/Euro.htm HTTP/1.1"},
      {RATE_INTRANET_URL, "/euro", "GET /euroEuro.htm HTTP/1.1"},  // no slash is added
      {RATE_INTERNET_URL, "/tools/Tallimer/", "GET /tools/Tallimer/Euro.htm HTTP/1.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requestLine);
    Reset();
    HttpTestServer server({HttpTestServer::Reply(200, "OK", RATE_TEXT)});
    UseWeb(c.nFileType, server.Url(c.basePath));
    store->answers = {IDYES};
    store->UpdateRates();

    const std::string url = server.Url(c.basePath) + "Euro.htm";
    ASSERT_EQ(store->boxes.size(), 1u);
    EXPECT_EQ(store->boxes[0].text, QUESTION + url);
    EXPECT_EQ(store->boxes[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(store->boxes[0].caption, "");
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")), c.requestLine);
    EXPECT_EQ(requests[0].find("uthorization"), std::string::npos);
  }
}

// Out of the box the internet source is a document that exists, fetched as it
// stands: the question names it, and No contacts nothing.
TEST_F(RateUpdateTest, TheDefaultInternetSourceIsADocumentFetchedAsItStands) {
  store->m_settings = SourceSettings();
  ASSERT_EQ(store->m_settings.m_nFileType, RATE_INTERNET_URL);
  store->answers = {IDNO};
  EXPECT_FALSE(store->UpdateRates());
  ASSERT_EQ(store->boxes.size(), 1u);
  EXPECT_EQ(store->boxes[0].text, QUESTION + std::string(DEFAULT_INTERNET_URL));
  EXPECT_TRUE(store->transfers.empty());
  ExpectNothingChanged();
}

// A user name and password in the stored base URL are neither shown in the
// question nor sent; the rest of the URL works as before.
TEST_F(RateUpdateTest, CredentialsInTheBaseUrlAreNeitherShownNorSent) {
  HttpTestServer server({HttpTestServer::Reply(200, "OK", RATE_TEXT)});
  const std::string hostPort = "127.0.0.1:" + std::to_string(server.Port());
  UseWeb(RATE_INTRANET_URL, "http://rates:s3cret@" + hostPort + "/euro/");
  store->answers = {IDYES};
  store->UpdateRates();

  ASSERT_EQ(store->boxes.size(), 1u);
  EXPECT_EQ(store->boxes[0].text, QUESTION + ("http://" + hostPort + "/euro/Euro.htm"));
  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")), "GET /euro/Euro.htm HTTP/1.1");
  for (const char* secret : {"uthorization", "rates", "s3cret"}) {
    EXPECT_EQ(requests[0].find(secret), std::string::npos) << requests[0];
  }
  EXPECT_EQ(ReadBytes("Euro.htm"), test::OnDisk(RATE_FILE));
  ExpectRatesApplied();
}

// The rates of a text of the rate file's keys are kept in the rate file's own
// form, dated as the text: the next start reads what the window shows, also
// where the line reader would not have found them in the text itself (keys
// inside a page, after a 0x1A or a NUL byte, which ends a text file read back).
TEST_F(RateUpdateTest, FetchedRatesAreKeptInTheRateFilesOwnForm) {
  const std::string page =
      "<HTML><BODY>05/02/2001<BR>\n"
      "<P>Rates of the day: currencyGBP=0.640000; currencyUSD=1.050000;</P>\n"
      "<P>currencyHKD=8.200000; currencyDEM=3.000000;</P></BODY></HTML>\n";
  const std::string end = "currencyDate='05/02/2001';\r\ncurrencyGBP=0.64;\r\n";
  const std::string rest = "\r\ncurrencyUSD=1.05;\r\ncurrencyHKD=8.2;\r\n";
  struct Case {
    const char* name;
    HttpTestServer::Answer answer;
  } cases[] = {
      {"rate file", HttpTestServer::Reply(200, "OK", RATE_TEXT)},
      {"web page", HttpTestServer::Reply(200, "OK", page, "Content-Type: text/html\r\n")},
      {"302 with a body", HttpTestServer::Reply(302, "Found", RATE_TEXT, "Location: /moved/\r\n")},
      {"keys after a 0x1A byte", HttpTestServer::Reply(200, "OK", end + "\x1a" + rest)},
      {"keys after a NUL byte",
       HttpTestServer::Reply(200, "OK", end + std::string(1, '\0') + rest)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    HttpTestServer server({c.answer});
    UseWeb(RATE_INTERNET_URL, server.Url("/"));
    store->answers = {IDYES};
    EXPECT_TRUE(store->UpdateRates());

    EXPECT_EQ(store->boxes.size(), 1u);  // the question only
    EXPECT_EQ(ReadBytes("Euro.htm"), test::OnDisk(RATE_FILE));
    EXPECT_EQ(store->rateDateField, "05/02/2001");
    ExpectRatesApplied();
    EXPECT_EQ(server.Connections(), 1);
    ExpectTheNextStartReadsWhatIsShown("05/02/2001");

    // The next typed amount uses the new rate.
    store->Type(DEM, "100");
    EXPECT_EQ(store->fields[USD], "53.69");
  }
}

// A rate is applied as the rate file keeps it, to six decimals, so that the
// window and the next start convert alike.
TEST_F(RateUpdateTest, RatesAreAppliedAsTheFileKeepsThem) {
  HttpTestServer server({HttpTestServer::Reply(
      200, "OK", "currencyDate='05/02/2001';\r\ncurrencyUSD=1.23456789;\r\n")});
  UseWeb(RATE_INTERNET_URL, server.Url("/"));
  store->answers = {IDYES};
  EXPECT_TRUE(store->UpdateRates());
  EXPECT_EQ(store->m_currencies[USD].m_dRate, 1.234568);
  EXPECT_NE(ReadText("Euro.htm").find("currencyUSD=1.234568;\r\n"), std::string::npos);
  ExpectTheNextStartReadsWhatIsShown("05/02/2001");
}

// Whatever a server sends, only a text that brings rates is applied and kept:
// anything else fails with its reason and leaves the rates, the date and the
// local rate file as they were.
TEST_F(RateUpdateTest, ATextThatBringsNoRatesChangesNothing) {
  std::string utf16Undeclared;  // the bank's document in UTF-16, still saying UTF-8
  for (const char c : ReferenceFixture()) utf16Undeclared += std::string{c, '\0'};
  const std::string usd = "<Cube currency='USD' rate='1.08'/>\n";
  const std::pair<const char*, std::string> cases[] = {
      {"a login page", "<!DOCTYPE html>\n<html><body>Please sign in</body></html>\n"},
      {"a page without a date", "<HTML><BODY>Closed for maintenance</BODY></HTML>\n"},
      {"a compressed body", std::string("\x1f\x8b\x08\0\0\0\0\0\0\x03\xcb\x48\xcd", 13)},
      {"one NUL byte", std::string(1, '\0')},
      {"a UTF-16 document declared UTF-8", "\xFF\xFE" + utf16Undeclared},
      {"keys without a date", "<p>currencyUSD=1.05;</p>"},
      {"a date of another form", "x05-02-2001 currencyUSD=1.05;"},
      {"no such day", "currencyDate='31/02/2001';\r\ncurrencyUSD=1.05;\r\n"},
      {"a date without keys", "currencyDate='05/02/2001';\r\n"},
      {"no usable rate", "currencyDate='05/02/2001';\r\ncurrencyUSD=0;\r\ncurrencyGBP=abc;"},
      {"only rates of fixed rows", "currencyDate='05/02/2001';\r\ncurrencyDEM=2;\r\n"},
      {"a text of 1999", "currencyDate='04/01/1999';\r\ncurrencyUSD=1.05;\r\n"},
      {"a text of the day before the built-in rates",
       "currencyDate='03/01/2001';\r\ncurrencyUSD=1.05;\r\n"},
      {"a text of the day after tomorrow", "currencyDate='17/03/2025';\r\ncurrencyUSD=1.05;\r\n"},
      {"a document of 1999", ReferenceDocument({{"1999-01-04", usd}})},
      {"a document of the day after tomorrow", ReferenceDocument({{"2025-03-17", usd}})},
      {"a document whose only rate is too large",
       ReferenceDocument({{"2025-03-14", "<Cube currency='USD' rate='1e308'/>\n"}})},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    ExpectTheAnswerChangesNothing(text);
  }
}

// The dates an update takes: from the built-in rates' day to tomorrow, in the
// text's form and in the bank's.
TEST_F(RateUpdateTest, TextsFromTheBuiltInDayToTomorrowAreTaken) {
  const std::pair<std::string, std::string> cases[] = {
      {"currencyDate='04/01/2001';\r\ncurrencyUSD=1.05;\r\n", "04/01/2001"},
      {"currencyDate='16/03/2025';\r\ncurrencyUSD=1.05;\r\n", "16/03/2025"},
      {"currencyDate='05/02/2001 12:00';\r\ncurrencyUSD=1.05;\r\n", "05/02/2001 12:00"},
      {ReferenceDocument({{"2025-03-16", "<Cube currency='USD' rate='1.05'/>"}}), "16/03/2025"},
  };
  for (const auto& [text, shown] : cases) {
    SCOPED_TRACE(shown);
    Reset();
    HttpTestServer server({HttpTestServer::Reply(200, "OK", text)});
    UseWeb(RATE_INTERNET_URL, server.Url("/euro/"));
    store->answers = {IDYES};
    EXPECT_TRUE(store->UpdateRates()) << store->m_strUpdateFailure;
    EXPECT_EQ(store->rateDateField, shown);
    EXPECT_EQ(store->m_currencies[USD].m_dRate, 1.05);
    EXPECT_EQ(ReadText("Euro.htm").rfind("currencyDate='" + shown.substr(0, 10) + "';\r\n", 0), 0u);
  }
}

// Rates that the local rate file cannot keep are not applied either: a window
// that showed them would show others after a restart.
TEST_F(RateUpdateTest, AnUpdateThatCannotStoreItsRatesFailsAndAppliesNothing) {
  const auto refuse = [](const std::string&, const std::string&) { return false; };
  std::filesystem::create_directory("share");
  WriteBytes("share/euro.htm", RATE_TEXT);
  for (const bool bShared : {false, true}) {
    SCOPED_TRACE(bShared ? "shared file" : "web");
    Reset();
    HttpTestServer server({HttpTestServer::Reply(200, "OK", RATE_TEXT)});
    if (bShared) {
      store->m_settings.m_nFileType = RATE_SHARED_FILE;
      store->m_settings.m_strSharedFile = m_dir.Path() + "/share/euro.htm";
      store->m_strFileTime = "08:00:00";
    } else {
      UseWeb(RATE_INTERNET_URL, server.Url("/euro/"));
      store->answers = {IDYES};
    }
    // The disk fills up as the new file is renamed over the old one.
    const ReplaceHook previous = SetReplaceHook(refuse);
    EXPECT_FALSE(store->UpdateRates());
    SetReplaceHook(previous);

    EXPECT_EQ(store->m_strUpdateFailure, "the rate file Euro.htm could not be written");
    ExpectNothingChanged();
    const test::RecordingWindow::Box& box = store->boxes.back();
    if (bShared) {
      ASSERT_EQ(store->boxes.size(), 1u);
      ExpectMessageWithTheReason(box, Unreachable());
      EXPECT_EQ(store->m_strFileTime, "08:00:00");
    } else {
      ASSERT_EQ(store->boxes.size(), 2u);
      ExpectMessageWithTheReason(box, WEB_FAILED);
    }
  }
}

TEST_F(RateUpdateTest, FailedDownloadsChangeNothing) {
  struct Case {
    const char* name;
    std::vector<HttpTestServer::Answer> script;
  } cases[] = {
      {"404", {HttpTestServer::Reply(404, "Not Found", "<HTML>currencyUSD=2.0;</HTML>")}},
      {"500", {HttpTestServer::Reply(500, "Internal Server Error", RATE_TEXT)}},
      {"302 without a body", {HttpTestServer::Reply(302, "Found", "", "Location: /x/\r\n")}},
      {"200 without a body", {HttpTestServer::Reply(200, "OK", "")}},
      {"never answers", {HttpTestServer::NeverAnswer()}},
      {"closed mid-body", {HttpTestServer::CloseMidBody(RATE_TEXT, 60)}},
      {"over the size limit", {HttpTestServer::Huge(std::size_t{1} << 20, false)}},
      {"closed without an answer", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    store->m_httpLimits.nMaxBodyBytes = 65536;
    HttpTestServer server(c.script);
    UseWeb(RATE_INTRANET_URL, server.Url("/euro/"));
    store->answers = {IDYES};
    EXPECT_FALSE(store->UpdateRates());
    EXPECT_FALSE(store->m_strUpdateFailure.empty());
    EXPECT_EQ(store->m_strUrl, server.Url("/euro/Euro.htm"));
    EXPECT_EQ(server.Connections(), 1);
    ExpectAFailedDownload();
  }
}

// Without a transfer library to load the download fails as any other: the
// message, nothing sent, nothing changed.
TEST_F(RateUpdateTest, ATransferLibraryThatCannotBeLoadedIsAFailedDownload) {
  for (const std::string& file : test::UnusableLibraries()) {
    SCOPED_TRACE(file);
    Reset();
    const test::ScopedTransferLibrary library(file);
    HttpTestServer server({HttpTestServer::Reply(200, "OK", RATE_TEXT)});
    UseWeb(RATE_INTERNET_URL, server.Url("/euro/"));
    store->answers = {IDYES};
    EXPECT_FALSE(store->UpdateRates());
    EXPECT_EQ(store->m_strUpdateFailure, "the transfer library " + file + " could not be loaded");
    EXPECT_EQ(server.Connections(), 0);
    ExpectAFailedDownload();
  }
}

TEST_F(RateUpdateTest, ACancelledDownloadShowsNothingAndChangesNothing) {
  // The user cancels before any byte arrives, of an answer that would have come.
  HttpTestServer server({HttpTestServer::Reply(200, "OK", RATE_TEXT)});
  UseWeb(RATE_INTRANET_URL, server.Url("/euro/"));
  store->bCancelTransfers = true;
  store->answers = {IDYES};
  store->UpdateRates();

  ASSERT_EQ(store->boxes.size(), 1u);
  EXPECT_EQ(store->boxes[0].text, QUESTION + server.Url("/euro/Euro.htm"));
  EXPECT_EQ(store->transfers, std::vector<std::string>{server.Url("/euro/Euro.htm")});
  EXPECT_EQ(store->waitCursorShown, 1);
  EXPECT_EQ(store->m_strUrl, server.Url("/euro/Euro.htm"));  // as after a failure
  ExpectNothingChanged();
  server.Stop();
  EXPECT_EQ(server.Connections(), 0);
}

// What the progress dialog shows is what the window is handed: the address
// without the user name and password of its authority.
TEST_F(RateUpdateTest, TheSourceHandedToTheProgressDialogHasNoUserNameOrPassword) {
  HttpTestServer server({HttpTestServer::Reply(200, "OK", RATE_TEXT)});
  const std::string host = "127.0.0.1:" + std::to_string(server.Port());
  const std::pair<std::string, std::string> cases[] = {
      {"http://user:pw@" + host + "/euro/", "http://" + host + "/euro/Euro.htm"},
      {"http://user@" + host + "/", "http://" + host + "/Euro.htm"},
      {"http://a@b:c@" + host + "/", "http://" + host + "/Euro.htm"},
      {"http://" + host + "/a@b/", "http://" + host + "/a@b/Euro.htm"},
  };
  for (const auto& [base, shown] : cases) {
    SCOPED_TRACE(base);
    Reset();
    UseWeb(RATE_INTRANET_URL, base);
    store->bCancelTransfers = true;  // nothing needs to arrive
    store->answers = {IDYES};
    store->UpdateRates();
    ASSERT_EQ(store->transfers, std::vector<std::string>{shown});
    EXPECT_EQ(store->transfers[0].find("pw"), std::string::npos);
    EXPECT_EQ(store->transfers[0].find("user"), std::string::npos);
  }
}

TEST_F(RateUpdateTest, NoToTheQuestionSendsNothing) {
  HttpTestServer server({HttpTestServer::Reply(200, "OK", RATE_TEXT)});
  UseWeb(RATE_INTRANET_URL, server.Url("/euro/"));
  store->answers = {IDNO};
  store->UpdateRates();

  EXPECT_EQ(store->boxes.size(), 1u);
  EXPECT_EQ(store->waitCursorShown, 0);
  server.Stop();
  EXPECT_EQ(server.Connections(), 0);
  ExpectNothingChanged();
}

TEST_F(RateUpdateTest, BaseUrlsOtherThanHttpAndHttpsAreRefusedWithoutAccess) {
  HttpTestServer server({HttpTestServer::Reply(200, "OK", RATE_TEXT)});
  const std::string hostPort = "127.0.0.1:" + std::to_string(server.Port());
  // A rate file that a file URL would reach.
  std::filesystem::create_directory("published");
  WriteBytes("published/Euro.htm", RATE_TEXT);
  const std::string bases[] = {
      "ftp://" + hostPort + "/euro/", "ftps://" + hostPort + "/euro/",
      "file:///etc/passwd",           "file://" + m_dir.Path() + "/published/",
      m_dir.Path() + "/published/",
  };
  for (const std::string& base : bases) {
    SCOPED_TRACE(base);
    Reset();
    UseWeb(RATE_INTERNET_URL, base);
    store->answers = {IDYES};
    store->UpdateRates();

    ASSERT_EQ(store->boxes.size(), 2u);
    ExpectMessageWithTheReason(store->boxes[1], WEB_FAILED);
    EXPECT_EQ(store->m_strUpdateFailure, "not an http or https URL");
    EXPECT_EQ(store->boxes[1].caption, "Web Access failed");
    ExpectNothingChanged();
  }
  server.Stop();
  EXPECT_EQ(server.Connections(), 0);
}

// An https base URL is fetched like an http one when the server's certificate
// verifies; one that does not verify fails like an unreachable server.
TEST_F(RateUpdateTest, HttpsSourceNeedsACertificateThatVerifies) {
  const test::TestAuthority trusted("Tallimer test authority");
  const test::TestAuthority other("Another test authority");
  std::filesystem::create_directory("trust");
  trusted.WriteCertificate("trust/authority.pem");
  struct Case {
    const char* name;
    const test::TestAuthority& issuer;
    bool bVerifies;
  } cases[] = {
      {"trusted authority", trusted, true},
      {"authority the client does not trust", other, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    store->m_strHttpAuthorityFile = m_dir.Path() + "/trust/authority.pem";
    HttpTestServer server({HttpTestServer::Reply(200, "OK", RATE_TEXT)},
                          c.issuer.Issue("IP:127.0.0.1"));
    UseWeb(RATE_INTERNET_URL, server.Url("/tools/Tallimer/"));
    store->answers = {IDYES};
    store->UpdateRates();
    EXPECT_EQ(server.Connections(), 1);
    if (c.bVerifies) {
      ASSERT_EQ(store->boxes.size(), 1u);
      EXPECT_EQ(store->boxes[0].text, QUESTION + server.Url("/tools/Tallimer/Euro.htm"));
      EXPECT_EQ(ReadBytes("Euro.htm"), test::OnDisk(RATE_FILE));
      EXPECT_EQ(store->rateDateField, "05/02/2001");
      ExpectRatesApplied();
    } else {
      ExpectAFailedDownload();
    }
  }
}

// ------------------------------------------- the European Central Bank's rates

// The rates the fixture in the bank's form gives the ten floating rows.
const std::pair<int, double> REFERENCE_RATES[] = {
    {GBP, 0.84085}, {DKK, 7.4593}, {SEK, 11.052}, {JPY, 161.69}, {USD, 1.0882},
    {CAD, 1.5648},  {CHF, 0.9594}, {AUD, 1.7262}, {NZD, 1.8979}, {HKD, 8.4548}};

// The local rate file after an update from the fixture: the converter's own
// format, dated as the document, the fixed rates as they are.
const std::vector<std::string> REFERENCE_FILE = {
    "currencyDate='14/03/2025';", "currencyGRD=340.750000;", "currencyESP=166.386000;",
    "currencyFIM=5.945730;",      "currencyFRF=6.559570;",   "currencyIEP=0.787564;",
    "currencyITL=1936.270000;",   "currencyLUF=40.339900;",  "currencyNLG=2.203710;",
    "currencyATS=13.760300;",     "currencyPTE=200.482000;", "currencyBEF=40.339900;",
    "currencyDEM=1.955830;",      "currencyGBP=0.840850;",   "currencyDKK=7.459300;",
    "currencySEK=11.052000;",     "currencyJPY=161.690000;", "currencyUSD=1.088200;",
    "currencyCAD=1.564800;",      "currencyCHF=0.959400;",   "currencyAUD=1.726200;",
    "currencyNZD=1.897900;",      "currencyHKD=8.454800;"};

TEST_F(RateUpdateTest, ReferenceRatesSetTheFloatingRowsAndAreKeptAsARateFile) {
  HttpTestServer server(
      {HttpTestServer::Reply(200, "OK", ReferenceFixture(), "Content-Type: text/xml\r\n")});
  UseWeb(RATE_INTERNET_URL, server.Url("/stats/eurofxref/eurofxref-daily.xml"));
  store->answers = {IDYES};
  EXPECT_TRUE(store->UpdateRates());

  // The base names the document: it is fetched as it stands.
  ASSERT_EQ(store->boxes.size(), 1u);
  EXPECT_EQ(store->boxes[0].text, QUESTION + server.Url("/stats/eurofxref/eurofxref-daily.xml"));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].rfind("GET /stats/eurofxref/eurofxref-daily.xml HTTP/1.1\r\n", 0),
            0u);

  std::vector<double> expected = m_ratesBefore;
  for (const auto& [row, rate] : REFERENCE_RATES) expected[static_cast<size_t>(row)] = rate;
  EXPECT_EQ(RatesOf(store->m_currencies), expected);
  EXPECT_EQ(store->rateDateField, "14/03/2025");
  EXPECT_EQ(store->fields, m_fieldsBefore);
  EXPECT_EQ(store->sounds, std::vector<int>{IDR_WAVE_DONE});
  EXPECT_EQ(store->m_strUrl, "");
  EXPECT_EQ(ReadBytes("Euro.htm"), test::OnDisk(REFERENCE_FILE));

  // The next start reads the same rates and date back; the fixed rates are the law's.
  Store restarted;
  restarted.BuildCurrencyTable();
  restarted.LoadRates();
  EXPECT_EQ(RatesOf(restarted.m_currencies), expected);
  EXPECT_EQ(restarted.m_strRateDate, "14/03/2025");
  for (int k = EUR; k <= DEM; ++k) {
    EXPECT_EQ(restarted.m_currencies[static_cast<size_t>(k)].m_dRate,
              m_ratesBefore[static_cast<size_t>(k)])
        << k;
  }
}

// Of a document's rates only those of the floating rows apply: the euro and the
// euro-zone rows keep their fixed rates, listed or not. A floating row the
// document lists with a rate that is no usable rate has none from then on, in
// the window and in the file: never "inf", never its older rate under the
// document's date. A row the document does not list keeps its rate.
TEST_F(RateUpdateTest, ReferenceRatesApplyToFloatingRowsAndAnUnusableRateIsNoRate) {
  struct Case {
    const char* name;
    std::string cubes;
    std::vector<std::pair<int, double>> changed;
    std::vector<const char*> fileLines;
  } cases[] = {
      {"fixed rows listed",
       "<Cube currency='EUR' rate='2'/>\n<Cube currency='DEM' rate='3.5'/>\n"
       "<Cube currency='FRF' rate='7'/>\n<Cube currency='USD' rate='1.25'/>\n",
       {{USD, 1.25}},
       {"currencyDEM=1.955830;\r\n", "currencyFRF=6.559570;\r\n", "currencyUSD=1.250000;\r\n",
        "currencyGBP=0.629750;\r\n"}},
      {"rates of 0, -1, abc, 1e308 and 4e-7",
       "<Cube currency='USD' rate='0'/>\n<Cube currency='JPY' rate='-1'/>\n"
       "<Cube currency='GBP' rate='abc'/>\n<Cube currency='CAD' rate='1e308'/>\n"
       "<Cube currency='SEK' rate='4e-7'/>\n<Cube currency='CHF' rate='0.9594'/>\n"
       "<Cube currency='HKD' rate='8.4548'/>\n",
       {{USD, 0.0}, {JPY, 0.0}, {GBP, 0.0}, {CAD, 0.0}, {SEK, 0.0}, {CHF, 0.9594}, {HKD, 8.4548}},
       {"currencyUSD=0.000000;\r\n", "currencyJPY=0.000000;\r\n", "currencyGBP=0.000000;\r\n",
        "currencyCAD=0.000000;\r\n", "currencySEK=0.000000;\r\n", "currencyCHF=0.959400;\r\n",
        "currencyDKK=7.459350;\r\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    HttpTestServer server(
        {HttpTestServer::Reply(200, "OK", ReferenceDocument({{"2025-03-14", c.cubes}}))});
    UseWeb(RATE_INTRANET_URL, server.Url("/euro/rates.xml"));
    store->answers = {IDYES};
    EXPECT_TRUE(store->UpdateRates());

    ASSERT_EQ(store->boxes.size(), 1u);
    std::vector<double> expected = m_ratesBefore;
    for (const auto& [row, rate] : c.changed) expected[static_cast<size_t>(row)] = rate;
    EXPECT_EQ(RatesOf(store->m_currencies), expected);
    EXPECT_EQ(store->rateDateField, "14/03/2025");
    EXPECT_EQ(store->sounds, std::vector<int>{IDR_WAVE_DONE});
    const std::string file = ReadText("Euro.htm");
    for (const char* line : c.fileLines) {
      EXPECT_NE(file.find(line), std::string::npos) << line << " in\n" << file;
    }
    EXPECT_EQ(file.find("currencyEUR"), std::string::npos);
    ExpectTheNextStartReadsWhatIsShown("14/03/2025");

    // A row left without a rate shows no amount, where it showed one converted
    // at its old rate: not the old amount, not "inf".
    store->Type(DEM, "100");
    for (const auto& [row, rate] : c.changed) {
      EXPECT_EQ(store->fields[static_cast<size_t>(row)].empty(), rate == 0.0) << row;
    }
  }
}

// A document that does not parse, or gives none of the floating rows a rate,
// changes nothing at all: no rate, no date, no file.
TEST_F(RateUpdateTest, UnusableReferenceDocumentsChangeNothing) {
  const std::string fixture = ReferenceFixture();
  const std::pair<const char*, std::string> cases[] = {
      {"truncated before the first rate", fixture.substr(0, fixture.find("<Cube currency"))},
      {"truncated in the middle", fixture.substr(0, fixture.size() / 2)},
      {"truncated before its last line", fixture.substr(0, fixture.rfind("</gesmes"))},
      {"malformed", ReferenceDocument({{"2025-03-14", "<Cube currency='USD' rate='1.25'>\n"}})},
      {"no Cube of ours", ReferenceDocument({{"2025-03-14",
                                              "<Cube currency='BGN' rate='1.9558'/>\n"
                                              "<Cube currency='ZAR' rate='19.8807'/>\n"}})},
      {"no Cube at all", "<?xml version=\"1.0\"?>\n<Envelope><subject/></Envelope>\n"},
      {"only bad rates of ours",
       ReferenceDocument({{"2025-03-14", "<Cube currency='USD' rate='0'/>\n"}})},
  };
  for (const auto& [name, document] : cases) {
    SCOPED_TRACE(name);
    ExpectTheAnswerChangesNothing(document);
  }
}

TEST_F(RateUpdateTest, ABaseNamingADocumentIsFetchedAsItStands) {
  struct Case {
    const char* basePath;
    const char* requestLine;
  } cases[] = {
      {"/stats/eurofxref/eurofxref-daily.xml", "GET /stats/eurofxref/eurofxref-daily.xml HTTP/1.1"},
      {"/rates/Euro.htm", "GET /rates/Euro.htm HTTP/1.1"},
      {"/daily.xml?day=today", "GET /daily.xml?day=today HTTP/1.1"},
      // The last segment names no document: the file's name follows, as always.
      {"/v1.2/", "GET /v1.2/Euro.htm HTTP/1.1"},
      {"/rates", "GET /ratesEuro.htm HTTP/1.1"},
      {"/rates/?v=1.2", "GET /rates/?v=1.2Euro.htm HTTP/1.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.basePath);
    Reset();
    HttpTestServer server({HttpTestServer::Reply(200, "OK", RATE_TEXT)});
    UseWeb(RATE_INTERNET_URL, server.Url(c.basePath));
    store->answers = {IDYES};
    store->UpdateRates();
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")), c.requestLine);
    ExpectRatesApplied();
  }

  // A server named without a path: its dotted name is no document. The question
  // shows what would be fetched; No fetches nothing.
  Reset();
  UseWeb(RATE_INTERNET_URL, "http://rates.intranet.example");
  store->answers = {IDNO};
  store->UpdateRates();
  ASSERT_EQ(store->boxes.size(), 1u);
  EXPECT_EQ(store->boxes[0].text, QUESTION + std::string("http://rates.intranet.exampleEuro.htm"));
}

// ---------------------------------------------------------------- shared file

// Sets the modification time of `path` to the given local time.
void SetModificationTime(const std::string& path, int nHour, int nMinute, int nSecond) {
  std::tm local{};
  local.tm_year = 2001 - 1900;
  local.tm_mon = 1;
  local.tm_mday = 5;
  local.tm_hour = nHour;
  local.tm_min = nMinute;
  local.tm_sec = nSecond;
  local.tm_isdst = -1;
  const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_F(RateUpdateTest, SharedFileIsCopiedAndShownWithItsTime) {
  // The shared file as the Windows program writes it (CR CR LF line ends).
  std::string stored;
  for (const char c : std::string(RATE_TEXT))
    stored += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::filesystem::create_directory("share");
  WriteBytes("share/euro.htm", stored);
  SetModificationTime("share/euro.htm", 14, 7, 9);
  store->m_settings.m_nFileType = RATE_SHARED_FILE;
  store->m_settings.m_strSharedFile = m_dir.Path() + "/share/euro.htm";
  store->UpdateRates();

  EXPECT_TRUE(store->boxes.empty());
  EXPECT_EQ(ReadBytes("Euro.htm"), test::OnDisk(RATE_FILE));
  EXPECT_EQ(store->m_strFileTime, "14:07:09");
  EXPECT_EQ(store->rateDateField, "05/02/2001\r\n14:07:09");
  ExpectRatesApplied();
}

// The shared file may hold the bank's document, as a download may: it is read
// as one, and its rates kept in the rate file's own form.
TEST_F(RateUpdateTest, SharedFileWithTheBanksDocumentIsReadAsOne) {
  std::filesystem::create_directory("share");
  WriteBytes("share/eurofxref-daily.xml", ReferenceFixture());
  SetModificationTime("share/eurofxref-daily.xml", 16, 0, 1);
  store->m_settings.m_nFileType = RATE_SHARED_FILE;
  store->m_settings.m_strSharedFile = m_dir.Path() + "/share/eurofxref-daily.xml";
  EXPECT_TRUE(store->UpdateRates()) << store->m_strUpdateFailure;

  EXPECT_TRUE(store->boxes.empty());
  EXPECT_EQ(store->m_currencies[USD].m_dRate, 1.0882);
  EXPECT_EQ(store->m_currencies[GBP].m_dRate, 0.84085);
  EXPECT_EQ(store->rateDateField, "14/03/2025\r\n16:00:01");
  EXPECT_EQ(ReadText("Euro.htm").rfind("currencyDate='14/03/2025';\r\n", 0), 0u);
  ExpectTheNextStartReadsWhatIsShown("14/03/2025");
}

// A shared file larger than a download may be is not read.
TEST_F(RateUpdateTest, SharedFileLargerThanADownloadMayBeIsRefused) {
  store->m_httpLimits.nMaxBodyBytes = 4096;
  std::filesystem::create_directory("share");
  const std::string rates = RATE_TEXT;
  // As large as a download may be: read; a byte more: refused.
  WriteBytes("share/whole.htm", rates + std::string(4096 - rates.size(), ' '));
  WriteBytes("share/large.htm", rates + std::string(4097 - rates.size(), ' '));
  store->m_settings.m_nFileType = RATE_SHARED_FILE;
  store->m_settings.m_strSharedFile = m_dir.Path() + "/share/whole.htm";
  EXPECT_TRUE(store->UpdateRates()) << store->m_strUpdateFailure;
  EXPECT_EQ(store->m_currencies[USD].m_dRate, 1.05);

  Reset();
  store->m_httpLimits.nMaxBodyBytes = 4096;
  store->m_settings.m_nFileType = RATE_SHARED_FILE;
  store->m_settings.m_strSharedFile = m_dir.Path() + "/share/large.htm";
  EXPECT_FALSE(store->UpdateRates());
  EXPECT_EQ(store->m_strUpdateFailure, "the file is larger than 4096 bytes");
  ASSERT_EQ(store->boxes.size(), 1u);
  ExpectMessageWithTheReason(store->boxes[0], Unreachable());
  ExpectNothingChanged();

  // The download's own limit by default.
  EXPECT_EQ(HttpLimits().nMaxBodyBytes, std::size_t{4} << 20);
}

// A shared file that is no rate file is as unreachable as a missing one.
TEST_F(RateUpdateTest, SharedFileThatBringsNoRatesIsReportedAndChangesNothing) {
  std::filesystem::create_directory("share");
  const std::pair<const char*, std::string> cases[] = {
      {"a page", "<HTML><BODY>Closed for maintenance</BODY></HTML>\r\n"},
      {"a text of 1999", "currencyDate='04/01/1999';\r\ncurrencyUSD=1.05;\r\n"},
      {"a truncated document", ReferenceFixture().substr(0, 400)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    Reset();
    WriteBytes("share/euro.htm", bytes);
    store->m_settings.m_nFileType = RATE_SHARED_FILE;
    store->m_settings.m_strSharedFile = m_dir.Path() + "/share/euro.htm";
    store->m_strFileTime = "08:00:00";
    EXPECT_FALSE(store->UpdateRates());
    ASSERT_EQ(store->boxes.size(), 1u);
    ExpectMessageWithTheReason(store->boxes[0], Unreachable());
    EXPECT_EQ(store->boxes[0].type, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(store->m_strFileTime, "08:00:00");
    ExpectNothingChanged();
  }
}

TEST_F(RateUpdateTest, SharedFileWithoutPathOnlyPlaysTheSound) {
  store->m_settings.m_nFileType = RATE_SHARED_FILE;
  store->m_settings.m_strSharedFile = "";
  store->m_strFileTime = "08:00:00";
  store->UpdateRates();

  EXPECT_TRUE(store->boxes.empty());
  EXPECT_EQ(store->sounds, std::vector<int>{IDR_WAVE_DONE});
  EXPECT_EQ(store->waitCursorShown, 0);
  EXPECT_EQ(store->m_strFileTime, "08:00:00");
  EXPECT_EQ(ReadBytes("Euro.htm"), LOCAL_FILE);
  EXPECT_EQ(RatesOf(store->m_currencies), m_ratesBefore);
  EXPECT_EQ(store->rateDateField, BUILTIN_RATE_DATE);
}

TEST_F(RateUpdateTest, UnreachableSharedFileIsReportedAndChangesNothing) {
  std::filesystem::create_directory("share");
  WriteBytes("share/empty.htm", "");
  const std::string paths[] = {
      m_dir.Path() + "/share/missing.htm",
      m_dir.Path() + "/share/empty.htm",
      m_dir.Path() + "/share",
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    Reset();
    store->m_settings.m_nFileType = RATE_SHARED_FILE;
    store->m_settings.m_strSharedFile = path;
    store->m_strFileTime = "08:00:00";
    store->UpdateRates();

    ASSERT_EQ(store->boxes.size(), 1u);
    EXPECT_EQ(store->boxes[0].text, "The file '" + path +
                                        "' is unreachable !\r\nContact your system "
                                        "administrator\r\n\r\nNothing could be read.");
    EXPECT_EQ(store->boxes[0].type, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(store->boxes[0].caption, "");
    EXPECT_EQ(store->m_strFileTime, "08:00:00");
    ExpectNothingChanged();
  }
}

// ------------------------------------------------------- shared file that hangs

// A pipe stands in for a file on a network mount that does not answer: it opens
// at once, and no byte comes until a writer writes.
std::string MakePipe(const std::string& name) {
  std::filesystem::create_directories("share");
  const std::string path = "share/" + name;
  EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
  return path;
}

// The threads of this process.
size_t ThreadCount() {
  size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    (void)entry;
    ++n;
  }
  return n;
}

// Whether the process is back to `n` threads within two seconds.
bool BackToThreads(size_t n) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (ThreadCount() > n && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return ThreadCount() == n;
}

TEST_F(RateUpdateTest, ASharedFileThatDoesNotAnswerIsCancelledAtOnceAndChangesNothing) {
  const std::string path = MakePipe("euro.htm");
  store->m_httpLimits = HttpLimits();  // the program's own: 30 s without a byte
  store->m_settings.m_nFileType = RATE_SHARED_FILE;
  store->m_settings.m_strSharedFile = path;
  store->m_strFileTime = "08:00:00";
  store->nCancelAfterMs = 300;
  const size_t nThreads = ThreadCount();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(store->UpdateRates());
  const auto took = std::chrono::steady_clock::now() - start;

  EXPECT_LT(took, std::chrono::seconds(5));
  EXPECT_EQ(store->m_strUpdateFailure, "cancelled");
  EXPECT_EQ(store->transfers, std::vector<std::string>{path});
  EXPECT_TRUE(store->boxes.empty()) << "the user's own Cancel needs no message";
  EXPECT_EQ(store->m_strFileTime, "08:00:00");
  ExpectNothingChanged();
  EXPECT_TRUE(BackToThreads(nThreads)) << "the thread that waited for the file has ended";
}

TEST_F(RateUpdateTest, ASharedFileThatDoesNotAnswerInTimeIsReported) {
  const std::string path = MakePipe("euro.htm");
  store->m_settings.m_nFileType = RATE_SHARED_FILE;
  store->m_settings.m_strSharedFile = path;
  const size_t nThreads = ThreadCount();
  EXPECT_FALSE(store->UpdateRates());  // a second without a byte (QuickLimits)

  ASSERT_EQ(store->boxes.size(), 1u);
  EXPECT_EQ(store->boxes[0].text, Unreachable() + "\r\n\r\nThe file did not answer in time.");
  EXPECT_EQ(store->boxes[0].type, MB_OK | MB_ICONINFORMATION);
  ExpectNothingChanged();
  EXPECT_TRUE(BackToThreads(nThreads));
}

// A pipe that is written to is read as a file is, until its writer closes it,
// within the download's limit.
TEST_F(RateUpdateTest, ASharedPipeIsReadUntilItsWriterClosesIt) {
  struct Case {
    const char* what;
    std::vector<std::string> pieces;  // written a moment apart
    const char* failure;              // nullptr: the rates are applied
  };
  const std::string rates = RATE_TEXT;
  const Case cases[] = {
      {"the rates in two pieces", {rates.substr(0, 30), rates.substr(30)}, nullptr},
      {"more than the limit",
       {rates, std::string(4096, ' ')},
       "the file is larger than 4096 bytes"},
      {"nothing before the writer closes it", {}, "nothing could be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    std::filesystem::remove_all("share");
    const std::string path = MakePipe("euro.htm");
    store->m_httpLimits.nMaxBodyBytes = 4096;
    store->m_settings.m_nFileType = RATE_SHARED_FILE;
    store->m_settings.m_strSharedFile = path;
    std::thread writer([&path, &c] {
      // Opens once the update has opened the pipe for reading.
      int fd = -1;
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while ((fd = open(path.c_str(), O_WRONLY | O_NONBLOCK)) < 0 &&
             std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      ASSERT_GE(fd, 0);
      for (const std::string& piece : c.pieces) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(write(fd, piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
      }
      close(fd);
    });
    const bool bUpdated = store->UpdateRates();
    writer.join();
    if (c.failure == nullptr) {
      EXPECT_TRUE(bUpdated) << store->m_strUpdateFailure;
      EXPECT_TRUE(store->boxes.empty());
      ExpectRatesApplied();
      continue;
    }
    EXPECT_FALSE(bUpdated);
    EXPECT_EQ(store->m_strUpdateFailure, c.failure);
    ASSERT_EQ(store->boxes.size(), 1u);
    ExpectMessageWithTheReason(store->boxes[0], Unreachable());
    ExpectNothingChanged();
  }
}

}  // namespace
}  // namespace tallimer
