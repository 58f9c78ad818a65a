// SPDX-License-Identifier: GPL-3.0-or-later
// CHttpPage against a real HTTP server on 127.0.0.1 that records what it received.
#include "http_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "http_test_server.h"
#include "scoped_library.h"
#include "scoped_temp_dir.h"
#include "string_checks.h"
#include "test_authority.h"

namespace tallimer {
namespace {

using test::HttpTestServer;
using test::TestAuthority;
using test::TlsIdentity;
using Answer = HttpTestServer::Answer;

const char RATE_FILE[] = "currencyDate='05/02/2001';\r\ncurrencyUSD=0.945050;\r\n";
const char PREVIOUS[] = "text already there";

// The lines of a request head, its final blank line excluded.
std::vector<std::string> LinesOf(const std::string& head) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  for (std::string::size_type end; (end = head.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    if (end == start) break;
    lines.push_back(head.substr(start, end - start));
  }
  return lines;
}

// The request head is one GET of `path` with exactly the two headers and the Host.
void ExpectTheGet(const std::string& head, const std::string& path, int nPort) {
  EXPECT_TRUE(test::EndsWith(head, "\r\n\r\n")) << head;
  std::vector<std::string> lines = LinesOf(head);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "GET " + path + " HTTP/1.1");
  lines.erase(lines.begin());
  std::sort(lines.begin(), lines.end());
  const std::vector<std::string> expected = {
      "Accept: text/*", "Host: 127.0.0.1:" + std::to_string(nPort), "User-Agent: CHttpPage"};
  EXPECT_EQ(lines, expected);
}

// A port on 127.0.0.1 where nothing listens (any more).
int ClosedPort() {
  HttpTestServer server({});
  return server.Port();
}

class HttpPageTest : public ::testing::Test {
 protected:
  void SetUp() override { m_env.ClearProxies(); }

  static CHttpPage QuickPage() {
    CHttpPage page;
    page.m_limits = test::QuickLimits();
    return page;
  }

  test::ScopedEnvironment m_env;
};

TEST_F(HttpPageTest, SendsOneGetWithExactlyTheTwoHeadersAndTheHost) {
  HttpTestServer server({HttpTestServer::Reply(200, "OK", RATE_FILE)});
  std::string body;
  ASSERT_EQ(QuickPage().GetPage(server.Url("/euro/Euro.htm"), body), 0);

  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  ExpectTheGet(requests[0], "/euro/Euro.htm", server.Port());
}

TEST_F(HttpPageTest, DeliversTheBodyOf200And302AppendedToTheText) {
  const std::string page = "<html><body><p>currencyUSD=0.945050;</p></body></html>\n";
  // The rate file in two chunks (28 and 23 bytes).
  const std::string chunked =
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
      "1c\r\ncurrencyDate='05/02/2001';\r\n\r\n17\r\ncurrencyUSD=0.945050;\r\n\r\n0\r\n\r\n";
  struct Case {
    const char* name;
    Answer answer;
    std::string body;
  } cases[] = {
      {"rate file", HttpTestServer::Reply(200, "OK", RATE_FILE), RATE_FILE},
      {"html page", HttpTestServer::Reply(200, "OK", page, "Content-Type: text/html\r\n"), page},
      {"ended by the close",
       HttpTestServer::Raw(std::string("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n") + RATE_FILE),
       RATE_FILE},
      {"chunked", HttpTestServer::Raw(chunked), RATE_FILE},
      {"302 not followed",
       HttpTestServer::Reply(302, "Found", RATE_FILE, "Location: /elsewhere/Euro.htm\r\n"),
       RATE_FILE},
      {"302 without a body", HttpTestServer::Reply(302, "Found", "", "Location: /x\r\n"), ""},
      {"200 without a body", HttpTestServer::Reply(200, "OK", ""), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A second answer that a followed redirect would fetch.
    HttpTestServer server({c.answer, HttpTestServer::Reply(200, "OK", "followed")});
    std::string text = PREVIOUS;
    EXPECT_EQ(QuickPage().GetPage(server.Url("/Euro.htm"), text), 0);
    EXPECT_EQ(text, PREVIOUS + c.body);
    EXPECT_EQ(server.Connections(), 1);
  }
}

TEST_F(HttpPageTest, FailuresLeaveTheTextAndReturnNonZero) {
  const std::string body(4000, 'x');
  struct Case {
    const char* name;
    std::vector<Answer> script;
    int nExpected;  // 0: any non-zero code
  } cases[] = {
      {"404", {HttpTestServer::Reply(404, "Not Found", "<html>missing</html>")}, 404},
      {"500", {HttpTestServer::Reply(500, "Internal Server Error", "oops")}, 500},
      {"301", {HttpTestServer::Reply(301, "Moved", RATE_FILE, "Location: /x\r\n")}, 301},
      {"401 without credentials",
       {HttpTestServer::Reply(401, "Unauthorized", RATE_FILE,
                              "WWW-Authenticate: Basic realm=\"euro\"\r\n")},
       401},
      {"closed mid-body", {HttpTestServer::CloseMidBody(body, 1000)}, 0},
      {"reset mid-body", {HttpTestServer::ResetMidBody(body, 1000)}, 0},
      {"closed without an answer", {}, 0},
      {"not HTTP", {HttpTestServer::Raw("currencyUSD=0.945050;\r\n")}, 0},
      {"never answers", {HttpTestServer::NeverAnswer()}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpTestServer server(c.script);
    std::string text = PREVIOUS;
    const int code = QuickPage().GetPage(server.Url("/Euro.htm"), text);
    if (c.nExpected != 0) {
      EXPECT_EQ(code, c.nExpected);
    } else {
      EXPECT_GT(code, 0);
    }
    EXPECT_EQ(text, PREVIOUS);
    EXPECT_EQ(server.Connections(), 1);
  }
}

TEST_F(HttpPageTest, RefusedConnectionIsAFailure) {
  std::string text = PREVIOUS;
  EXPECT_GT(QuickPage().GetPage("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", text), 0);
  EXPECT_EQ(text, PREVIOUS);
}

TEST_F(HttpPageTest, RefusesEveryUrlButHttpAndHttpsWithoutConnecting) {
  HttpTestServer server({HttpTestServer::Reply(200, "OK", RATE_FILE)});
  const std::string hostPort = "127.0.0.1:" + std::to_string(server.Port());
  const std::string urls[] = {
      "ftp://" + hostPort + "/Euro.htm",
      "ftps://" + hostPort + "/Euro.htm",
      "httpx://" + hostPort + "/Euro.htm",
      "file:///etc/passwd",
      "FILE:///etc/passwd",
      "gopher://" + hostPort + "/",
      "Euro.htm",
      "/etc/passwd",
      hostPort + "/Euro.htm",
      "http://",
      "http:///Euro.htm",
      "http:/" + hostPort + "/Euro.htm",
      "http:\\\\" + hostPort + "/Euro.htm",
      "http://\\" + hostPort + "/Euro.htm",
      "https://",
      "https:///Euro.htm",
      "https:/" + hostPort + "/Euro.htm",
      "https://\\" + hostPort + "/Euro.htm",
      "",
      "http://" + hostPort + "/Euro.htm\r\nX-Injected: 1",
      "http://" + hostPort + "/Euro.htm HTTP/1.0",
      "https://" + hostPort + "/Euro.htm\r\nX-Injected: 1",
      std::string("http://") + hostPort + std::string("/Euro.htm\0.txt", 13),
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    std::string text = PREVIOUS;
    EXPECT_EQ(QuickPage().GetPage(url, text), -1);
    EXPECT_EQ(text, PREVIOUS);
    EXPECT_EQ(RequestedUrl(url), "");
  }
  EXPECT_EQ(server.Connections(), 0);

  // The scheme is case-insensitive: the same server is reached this way.
  std::string text;
  EXPECT_EQ(QuickPage().GetPage("HTTP://" + hostPort + "/Euro.htm", text), 0);
  EXPECT_EQ(text, RATE_FILE);
}

// HTTPS against a server on 127.0.0.1 whose certificates come from an authority
// made for the test: only a certificate that chains to the authority the client
// trusts, names the host of the URL and is in its validity verifies. Whatever
// does not verify ends before any request is sent.
TEST_F(HttpPageTest, HttpsVerifiesTheCertificateAndTheHostName) {
  test::ScopedTempDir dir;
  const TestAuthority trusted("Tallimer test authority");
  const TestAuthority other("Another test authority");
  trusted.WriteCertificate("trusted.pem");
  const std::string trustedFile = dir.Path() + "/trusted.pem";
  const char LOCAL_HOST[] = "IP:127.0.0.1";
  struct Case {
    const char* name;
    TlsIdentity identity;
    std::string authorityFile;  // empty: the system's store
    bool bVerifies;
  } cases[] = {
      {"issued by the trusted authority", trusted.Issue(LOCAL_HOST), trustedFile, true},
      {"the system's store", trusted.Issue(LOCAL_HOST), "", false},
      {"issued by another authority", other.Issue(LOCAL_HOST), trustedFile, false},
      {"for another host name", trusted.Issue("DNS:rates.example"), trustedFile, false},
      {"for another address", trusted.Issue("IP:127.0.0.2"), trustedFile, false},
      {"expired", trusted.Issue(LOCAL_HOST, true), trustedFile, false},
      {"self-signed", TestAuthority::SelfSigned(LOCAL_HOST), trustedFile, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpTestServer server({HttpTestServer::Reply(200, "OK", RATE_FILE)}, c.identity);
    CHttpPage page = QuickPage();
    page.m_strAuthorityFile = c.authorityFile;
    std::string text = PREVIOUS;
    const int code = page.GetPage(server.Url("/euro/Euro.htm"), text);
    server.Stop();
    EXPECT_EQ(server.Connections(), 1);
    if (c.bVerifies) {
      EXPECT_EQ(code, 0);
      EXPECT_EQ(text, PREVIOUS + std::string(RATE_FILE));
      const std::vector<std::string> requests = server.Requests();
      ASSERT_EQ(requests.size(), 1u);
      ExpectTheGet(requests[0], "/euro/Euro.htm", server.Port());
    } else {
      EXPECT_GT(code, 0);
      EXPECT_EQ(text, PREVIOUS);
      // Some checks end the handshake, the host name's comes right after it.
      for (const std::string& head : server.Requests()) {
        EXPECT_EQ(head, "") << "nothing is sent to a server that did not verify";
      }
    }
  }

  // The scheme is case-insensitive here too.
  HttpTestServer server({HttpTestServer::Reply(200, "OK", RATE_FILE)}, trusted.Issue(LOCAL_HOST));
  CHttpPage page = QuickPage();
  page.m_strAuthorityFile = trustedFile;
  std::string text;
  EXPECT_EQ(page.GetPage("HTTPS://127.0.0.1:" + std::to_string(server.Port()) + "/", text), 0);
  EXPECT_EQ(text, RATE_FILE);
}

// An HTTPS server's error status and a plain HTTP server behind an https URL
// are failures like any other.
TEST_F(HttpPageTest, HttpsFailuresLeaveTheText) {
  test::ScopedTempDir dir;
  const TestAuthority authority("Tallimer test authority");
  authority.WriteCertificate("trusted.pem");
  CHttpPage page = QuickPage();
  page.m_strAuthorityFile = dir.Path() + "/trusted.pem";

  HttpTestServer secure({HttpTestServer::Reply(404, "Not Found", RATE_FILE)},
                        authority.Issue("IP:127.0.0.1"));
  std::string text = PREVIOUS;
  EXPECT_EQ(page.GetPage(secure.Url("/Euro.htm"), text), 404);
  EXPECT_EQ(text, PREVIOUS);

  // It waits for the end of a request head that never comes, and the client for
  // the server's greeting: the handshake's time-out ends it.
  HttpTestServer plain({HttpTestServer::Reply(200, "OK", RATE_FILE)});
  page.m_limits.nConnectTimeoutMs = 500;
  EXPECT_GT(page.GetPage("https://127.0.0.1:" + std::to_string(plain.Port()) + "/Euro.htm", text),
            0);
  EXPECT_EQ(text, PREVIOUS);
}

// The library is loaded when a download starts: where it cannot be, the download
// fails without any access to the network and says why, and the next download
// with the library at hand works.
TEST_F(HttpPageTest, ATransferLibraryThatCannotBeLoadedFailsTheDownload) {
  for (const std::string& file : test::UnusableLibraries()) {
    SCOPED_TRACE(file);
    HttpTestServer server({HttpTestServer::Reply(200, "OK", RATE_FILE)});
    std::string text = PREVIOUS;
    {
      const test::ScopedTransferLibrary library(file);
      const int code = QuickPage().GetPage(server.Url("/Euro.htm"), text);
      EXPECT_EQ(code, PAGE_NO_TRANSFER_LIBRARY);
      EXPECT_EQ(DescribePageResult(code), "the transfer library " + file + " could not be loaded");
    }
    EXPECT_EQ(text, PREVIOUS);
    EXPECT_EQ(server.Connections(), 0);
    text.clear();
    EXPECT_EQ(QuickPage().GetPage(server.Url("/Euro.htm"), text), 0);
    EXPECT_EQ(text, RATE_FILE);
  }
}

TEST(PageResultTest, SaysWhatWentWrong) {
  const std::pair<int, const char*> cases[] = {
      {-1, "not an http or https URL"},
      {404, "the server answered with the status 404"},
      {301, "the server answered with the status 301"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(DescribePageResult(code), text) << code;
  // The transfer library's own words for its codes, one for each.
  EXPECT_NE(DescribePageResult(7), DescribePageResult(60));
  EXPECT_FALSE(DescribePageResult(60).empty());
}

TEST_F(HttpPageTest, RefusesABodyOverTheLimitWithoutReadingItWhole) {
  constexpr std::size_t LIMIT = 1000;
  struct Case {
    std::size_t nBytes;
    bool bAnnounced;
    bool bAccepted;
  } cases[] = {
      {LIMIT, true, true},
      {LIMIT, false, true},
      {LIMIT + 1, true, false},
      {LIMIT + 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.nBytes << (c.bAnnounced ? " announced" : " streamed"));
    HttpTestServer server({HttpTestServer::Huge(c.nBytes, c.bAnnounced)});
    CHttpPage page = QuickPage();
    page.m_limits.nMaxBodyBytes = LIMIT;
    std::string text = PREVIOUS;
    const int code = page.GetPage(server.Url("/Euro.htm"), text);
    if (c.bAccepted) {
      EXPECT_EQ(code, 0);
      EXPECT_EQ(text.size(), sizeof PREVIOUS - 1 + c.nBytes);
    } else {
      EXPECT_GT(code, 0);
      EXPECT_EQ(text, PREVIOUS);
    }
  }

  // A body far over the limit: the client stops reading, so the server cannot
  // deliver it all.
  constexpr std::size_t HUGE_BODY = std::size_t{256} << 20;
  HttpTestServer server({HttpTestServer::Huge(HUGE_BODY, false)});
  CHttpPage page = QuickPage();
  page.m_limits.nMaxBodyBytes = std::size_t{1} << 20;
  std::string text = PREVIOUS;
  EXPECT_GT(page.GetPage(server.Url("/Euro.htm"), text), 0);
  EXPECT_EQ(text, PREVIOUS);
  server.Stop();
  EXPECT_LT(server.BytesSent(), HUGE_BODY);
}

TEST_F(HttpPageTest, ReportsTheBytesReceived) {
  struct Case {
    Answer answer;
    std::size_t nBytes;
  } cases[] = {
      {HttpTestServer::Reply(200, "OK", RATE_FILE), sizeof RATE_FILE - 1},
      {HttpTestServer::Huge(300000, true), 300000},
      {HttpTestServer::Huge(300000, false), 300000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nBytes);
    HttpTestServer server({c.answer});
    Transfer transfer;
    CHttpPage page = QuickPage();
    page.m_pTransfer = &transfer;
    std::string text;
    EXPECT_EQ(page.GetPage(server.Url("/Euro.htm"), text), 0);
    EXPECT_EQ(text.size(), c.nBytes);
    EXPECT_EQ(transfer.Received(), c.nBytes);
  }
}

TEST_F(HttpPageTest, ACancelEndsTheTransferAtOnceAndDeliversNothing) {
  // The program's own limits: a silent server ends a download only after 30 s.
  struct Case {
    const char* when;
    Answer answer;
    bool bBeforeTheStart;
  } cases[] = {
      {"before the start", HttpTestServer::Reply(200, "OK", RATE_FILE), true},
      {"while the server is silent", HttpTestServer::NeverAnswer(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    HttpTestServer server({c.answer});
    Transfer transfer;
    if (c.bBeforeTheStart) transfer.Cancel();
    CHttpPage page;
    page.m_pTransfer = &transfer;
    std::string text = PREVIOUS;
    int code = 0;
    std::thread download([&] { code = page.GetPage(server.Url("/Euro.htm"), text); });
    // Cancelled once the server holds the whole request, and then waits.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!c.bBeforeTheStart && server.Requests().empty() &&
           std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto cancelledAt = std::chrono::steady_clock::now();
    transfer.Cancel();
    download.join();
    EXPECT_LT(std::chrono::steady_clock::now() - cancelledAt, std::chrono::seconds(10));
    EXPECT_GT(code, 0);
    EXPECT_EQ(text, PREVIOUS);
    server.Stop();
    EXPECT_EQ(server.Connections(), c.bBeforeTheStart ? 0 : 1);
  }
}

TEST_F(HttpPageTest, HonoursTheProxyOfTheEnvironment) {
  // The test server acts as the proxy: a proxied request names the whole URL.
  HttpTestServer proxy({HttpTestServer::Reply(200, "OK", RATE_FILE)});
  m_env.Set("http_proxy", proxy.Url(""));
  const std::string target = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/euro/Euro.htm";
  std::string text;
  ASSERT_EQ(QuickPage().GetPage(target, text), 0);
  EXPECT_EQ(text, RATE_FILE);
  const std::vector<std::string> requests = proxy.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::vector<std::string> lines = LinesOf(requests[0]);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "GET " + target + " HTTP/1.1");
  for (const char* header : {"Accept: text/*", "User-Agent: CHttpPage"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), header), lines.end()) << header;
  }
}

TEST_F(HttpPageTest, NoProxyListBypassesTheProxy) {
  HttpTestServer server({HttpTestServer::Reply(200, "OK", RATE_FILE)});
  m_env.Set("http_proxy", "http://127.0.0.1:" + std::to_string(ClosedPort()));
  m_env.Set("no_proxy", "127.0.0.1");
  std::string text;
  ASSERT_EQ(QuickPage().GetPage(server.Url("/Euro.htm"), text), 0);
  EXPECT_EQ(text, RATE_FILE);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(LinesOf(server.Requests()[0]).at(0), "GET /Euro.htm HTTP/1.1");
}

TEST_F(HttpPageTest, CredentialsAreSentOnlyWhenSetAndWhenTheServerAsks) {
  const std::string challenge = "WWW-Authenticate: Basic realm=\"euro\"\r\nConnection: close\r\n";
  HttpTestServer server({HttpTestServer::Reply(401, "Unauthorized", "login", challenge),
                         HttpTestServer::Reply(200, "OK", RATE_FILE)});
  CHttpPage page = QuickPage();
  page.m_strUser = "rates";
  page.m_strPassword = "s3cret!";
  std::string text;
  ASSERT_EQ(page.GetPage(server.Url("/Euro.htm"), text), 0);
  EXPECT_EQ(text, RATE_FILE);

  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].find("Authorization"), std::string::npos) << requests[0];
  // "rates:s3cret!" in base64.
  EXPECT_NE(requests[1].find("\r\nAuthorization: Basic cmF0ZXM6czNjcmV0IQ==\r\n"),
            std::string::npos)
      << requests[1];
}

// Only the server, the port and the object come from the URL: a user name and
// password in it go nowhere, not even in answer to a challenge.
TEST_F(HttpPageTest, CredentialsInTheUrlAreNeverSent) {
  const std::string challenge = "WWW-Authenticate: Basic realm=\"euro\"\r\nConnection: close\r\n";
  const char* const userInfos[] = {"rates:s3cret!@", "rates@", ":s3cret!@", "ra%40tes:s3%3Acret!@",
                                   "rates:s3cret!;AUTH=*@"};
  for (const char* userInfo : userInfos) {
    SCOPED_TRACE(userInfo);
    for (const bool bChallenged : {false, true}) {
      HttpTestServer server({bChallenged
                                 ? HttpTestServer::Reply(401, "Unauthorized", "login", challenge)
                                 : HttpTestServer::Reply(200, "OK", RATE_FILE),
                             HttpTestServer::Reply(200, "OK", "answered the challenge")});
      const std::string hostPort = "127.0.0.1:" + std::to_string(server.Port());
      std::string text;
      const int code =
          QuickPage().GetPage(std::string("http://") + userInfo + hostPort + "/Euro.htm", text);
      EXPECT_EQ(code, bChallenged ? 401 : 0);
      EXPECT_EQ(text, bChallenged ? "" : RATE_FILE);

      const std::vector<std::string> requests = server.Requests();
      ASSERT_EQ(requests.size(), 1u);
      const std::vector<std::string> lines = LinesOf(requests[0]);
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines[0], "GET /Euro.htm HTTP/1.1");
      EXPECT_NE(std::find(lines.begin(), lines.end(), "Host: " + hostPort), lines.end());
      for (const char* secret : {"uthorization", "rates", "s3", "AUTH"}) {
        EXPECT_EQ(requests[0].find(secret), std::string::npos) << requests[0];
      }
    }
  }
}

// What a download requests: the URL without its user information, whatever form
// that takes.
TEST(RequestedUrlTest, HoldsNoUserNameOrPassword) {
  const std::pair<std::string, std::string> cases[] = {
      {"http://rates:s3cret!@host:8080/euro/Euro.htm", "http://host:8080/euro/Euro.htm"},
      {"http://rates@host/Euro.htm", "http://host/Euro.htm"},
      {"http://:s3cret@host/Euro.htm", "http://host/Euro.htm"},
      {"https://ra%40tes:s3%3Acret@host/x.xml?d=1", "https://host/x.xml?d=1"},
      {"http://rates:s3cret;AUTH=*@host/", "http://host/"},
      {"HTTP://host/Euro.htm", "http://host/Euro.htm"},
  };
  for (const auto& [url, requested] : cases) EXPECT_EQ(RequestedUrl(url), requested) << url;
}

TEST(UrlShownTest, UserNameAndPasswordAreLeftOut) {
  const std::pair<std::string, std::string> cases[] = {
      {"http://user:pw@host/Euro.htm", "http://host/Euro.htm"},
      {"http://user@host:8080/euro/Euro.htm", "http://host:8080/euro/Euro.htm"},
      {"http://:pw@host/", "http://host/"},
      {"http://us@er:p@w@host/", "http://host/"},  // up to the last "@" of the server part
      {"http://user:pw@host", "http://host"},
      {"HTTP://user:pw@host?x", "HTTP://host?x"},
      {"https://user:pw@host/", "https://host/"},
      {"http://host/path@x/Euro.htm", "http://host/path@x/Euro.htm"},
      {"http://host?mail=a@b", "http://host?mail=a@b"},
      {"http://host#a@b", "http://host#a@b"},
      {"http://host/Euro.htm", "http://host/Euro.htm"},
      {"mailto:a@b", "mailto:a@b"},
      {"Euro.htm", "Euro.htm"},
      {"", ""},
  };
  for (const auto& [url, shown] : cases) EXPECT_EQ(WithoutCredentials(url), shown) << url;
}

}  // namespace
}  // namespace tallimer
