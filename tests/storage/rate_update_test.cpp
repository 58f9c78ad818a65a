// The rate update from the shared file and from a web server on 127.0.0.1,
// through the recorder that stands in for the main window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "converter_store.h"
#include "currency_rows.h"
#include "http_test_server.h"
#include "recording_window.h"
#include "resource_ids.h"
#include "scoped_temp_dir.h"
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
using test::WriteBytes;
using Store = test::Recorded<CConverterStore>;

// The local rate file before the update, as the Windows program stores it.
const char LOCAL_FILE[] = "currencyDate='04/01/2001';\r\r\ncurrencyUSD=0.945050;\r\r\n";

// A published rate file: it also lists a euro-zone row, which must not count.
const char RATE_TEXT[] =
    "currencyDate='05/02/2001';\r\n"
    "currencyDEM=3.000000;\r\n"
    "currencyGBP=0.640000;\r\n"
    "currencyUSD=1.050000;\r\n"
    "currencyHKD=8.200000;\r\n";

const char QUESTION[] = "Do you want to refresh your exchange values from this Web site\r\n";
const char WEB_FAILED[] = "Web connection to update currencies values failed";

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
  EXPECT_EQ(ReadText("Euro.htm"), RATE_TEXT);
  ExpectRatesApplied();
}

TEST_F(RateUpdateTest, DownloadedTextBecomesTheLocalFileAndItsRatesApply) {
  const std::string page =
      "<HTML><BODY>05/02/2001<BR>\n"
      "<P>Rates of the day: currencyGBP=0.640000; currencyUSD=1.050000;</P>\n"
      "<P>currencyHKD=8.200000; currencyDEM=3.000000;</P></BODY></HTML>\n";
  struct Case {
    const char* name;
    HttpTestServer::Answer answer;
    std::string text;
  } cases[] = {
      {"rate file", HttpTestServer::Reply(200, "OK", RATE_TEXT), RATE_TEXT},
      {"web page", HttpTestServer::Reply(200, "OK", page, "Content-Type: text/html\r\n"), page},
      {"302 with a body", HttpTestServer::Reply(302, "Found", RATE_TEXT, "Location: /moved/\r\n"),
       RATE_TEXT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    HttpTestServer server({c.answer});
    UseWeb(RATE_INTERNET_URL, server.Url("/"));
    store->answers = {IDYES};
    store->UpdateRates();

    EXPECT_EQ(store->boxes.size(), 1u);  // the question only
    EXPECT_EQ(ReadText("Euro.htm"), c.text);
    EXPECT_EQ(store->rateDateField, "05/02/2001");
    ExpectRatesApplied();
    EXPECT_EQ(server.Connections(), 1);

    // The next typed amount uses the new rate.
    store->Type(DEM, "100");
    EXPECT_EQ(store->fields[USD], "53.69");
  }
}

TEST_F(RateUpdateTest, PageWithoutRatesReplacesTheLocalFileAndKeepsTheRates) {
  const std::string page = "<HTML><BODY>Closed for maintenance</BODY></HTML>\n";
  HttpTestServer server({HttpTestServer::Reply(200, "OK", page)});
  UseWeb(RATE_INTRANET_URL, server.Url("/euro/"));
  store->answers = {IDYES};
  store->UpdateRates();

  EXPECT_EQ(ReadText("Euro.htm"), page);
  EXPECT_EQ(RatesOf(store->m_currencies), m_ratesBefore);
  EXPECT_EQ(store->rateDateField, " ");  // the first run of date characters: a blank
  EXPECT_EQ(store->sounds, std::vector<int>{IDR_WAVE_DONE});
  EXPECT_EQ(store->m_strUrl, "");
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
    store->UpdateRates();

    ASSERT_EQ(store->boxes.size(), 2u);
    EXPECT_EQ(store->boxes[1].text, WEB_FAILED);
    EXPECT_EQ(store->boxes[1].type, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(store->boxes[1].caption, "Web Access failed");
    EXPECT_EQ(store->m_strUrl, server.Url("/euro/Euro.htm"));
    EXPECT_EQ(server.Connections(), 1);
    ExpectNothingChanged();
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
    EXPECT_EQ(store->boxes[1].text, WEB_FAILED);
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
      EXPECT_EQ(ReadText("Euro.htm"), RATE_TEXT);
      EXPECT_EQ(store->rateDateField, "05/02/2001");
      ExpectRatesApplied();
    } else {
      ASSERT_EQ(store->boxes.size(), 2u);
      EXPECT_EQ(store->boxes[1].text, WEB_FAILED);
      EXPECT_EQ(store->boxes[1].type, MB_OK | MB_ICONSTOP);
      EXPECT_EQ(store->boxes[1].caption, "Web Access failed");
      ExpectNothingChanged();
    }
  }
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
  EXPECT_EQ(ReadBytes("Euro.htm"), stored);
  EXPECT_EQ(store->m_strFileTime, "14:07:09");
  EXPECT_EQ(store->rateDateField, "05/02/2001\r\n14:07:09");
  ExpectRatesApplied();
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
    EXPECT_EQ(store->boxes[0].text,
              "The file '" + path + "' is unreachable !\r\nContact your system administrator");
    EXPECT_EQ(store->boxes[0].type, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(store->boxes[0].caption, "");
    EXPECT_EQ(store->m_strFileTime, "08:00:00");
    ExpectNothingChanged();
  }
}

}  // namespace
}  // namespace tallimer
