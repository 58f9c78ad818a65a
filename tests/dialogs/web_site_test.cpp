// SPDX-License-Identifier: GPL-3.0-or-later
// The web button: the question, the address kept, and the browser it starts.
#include "web_site.h"

#include <gtest/gtest.h>

#include "about_box.h"
#include "converter_store.h"
#include "modal_script.h"
#include "recording_store_window.h"
#include "scripted_associations.h"

namespace tallimer {
namespace {

// The web button is driven here with scripted answers and recorded launches, so no real browser
// starts. SetUp gives the settings one internet and one intranet address; a test may change them
// or register an application for http, then Answer queues the reply and calls OpenWebSite. The
// checks then read the question from boxes, the address kept from m_strUrl and the started program
// from launches. The starting value "earlier" in m_strUrl shows whether an address was stored,
// even when that address is empty.
class WebSiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conv.m_settings.m_strWebCountry = "Suisse";
    conv.m_settings.m_strInternetUrl = "http://www.vantorq.example/tools/Tallimer/";
    conv.m_settings.m_strIntranetUrl = "http://euro.intranet.example/euro/";
    conv.m_strUrl = "earlier";
  }

  // Built from the settings as they stand at the call, so a test that changes an address gets the
  // matching question without writing it out again.
  std::string Question() const {
    const SourceSettings& s = conv.m_settings;
    return "Access to the Vantorq " + s.m_strWebCountry +
           " Web site\r\nClick Yes to access the internet WEB server " + s.m_strInternetUrl +
           "\r\nClick No to access the Intranet Web server " + s.m_strIntranetUrl +
           "\r\nOtherwise click Cancel";
  }

  // The reply has to be queued first, because the question is asked and answered inside
  // OpenWebSite.
  void Answer(int answer) {
    conv.answers.push_back(answer);
    OpenWebSite(conv);
  }

  // Declared before conv, so the launch recorder and the associations are in place before the
  // window exists and are destroyed after it.
  test::RecordedLaunches launches;
  test::ScriptedAssociations associations;
  test::RecordedStore conv;
};

TEST_F(WebSiteTest, YesOpensTheInternetServerAndNoTheIntranetServer) {
  struct Case {
    int answer;
    std::string url;
  };
  for (const Case& c : {Case{IDYES, conv.m_settings.m_strInternetUrl},
                        Case{IDNO, conv.m_settings.m_strIntranetUrl}}) {
    // Both records are emptied for the second round, since the checks expect exactly one box and
    // one launch per answer.
    SCOPED_TRACE(c.answer);
    conv.boxes.clear();
    launches.calls.clear();
    Answer(c.answer);
    ASSERT_EQ(conv.boxes.size(), 1u);
    EXPECT_EQ(conv.boxes[0].text, Question());
    EXPECT_EQ(conv.boxes[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(conv.m_strUrl, c.url);
    ASSERT_EQ(launches.calls.size(), 1u);
    // No application is registered for http in this test, so the address is handed to xdg-open.
    EXPECT_EQ(launches.calls[0].program, QStringLiteral("xdg-open"));
    EXPECT_EQ(launches.calls[0].arguments, QStringList{QString::fromStdString(c.url)});
  }
}

// The web button leads to a web page: an internet address that names a
// document of rates (the default, the bank's XML) opens the product's page
// instead, while the question shows the address as stored. No opens the
// intranet address as it is.
TEST_F(WebSiteTest, AnInternetAddressOfADocumentOpensTheProductsPage) {
  // The last entry differs from the fixture's address only by the file name at its end:
  // ".../Tallimer/" is opened as stored, while ".../Tallimer/Euro.htm" leads to the product's
  // page.
  const std::string documents[] = {DEFAULT_INTERNET_URL,
                                   "https://rates.example/stats/eurofxref-daily.xml",
                                   "http://www.vantorq.example/tools/Tallimer/Euro.htm"};
  for (const std::string& document : documents) {
    SCOPED_TRACE(document);
    conv.m_settings.m_strInternetUrl = document;
    conv.boxes.clear();
    launches.calls.clear();
    Answer(IDYES);
    ASSERT_EQ(conv.boxes.size(), 1u);
    EXPECT_EQ(conv.boxes[0].text, Question());
    EXPECT_EQ(conv.m_strUrl, ABOUT_PAGE_TARGET);
    ASSERT_EQ(launches.calls.size(), 1u);
    EXPECT_EQ(launches.calls[0].arguments, QStringList{QString::fromLatin1(ABOUT_PAGE_TARGET)});
  }
  // The internet address is still a document from the last round; the intranet one now names an
  // .xml file too, and is still kept unchanged.
  conv.m_settings.m_strIntranetUrl = "http://euro.intranet.example/euro/rates.xml";
  launches.calls.clear();
  Answer(IDNO);
  EXPECT_EQ(conv.m_strUrl, conv.m_settings.m_strIntranetUrl);
}

TEST_F(WebSiteTest, CancelDoesNothing) {
  Answer(IDCANCEL);
  EXPECT_EQ(conv.m_strUrl, "earlier");
  EXPECT_TRUE(launches.calls.empty());
}

TEST_F(WebSiteTest, EmptyIntranetAddressStartsTheBrowserOnItsStartPage) {
  // The registered application matters: an empty address with none registered starts nothing.
  associations.defaults[QStringLiteral("x-scheme-handler/http")] = QStringLiteral("web.desktop");
  conv.m_settings.m_strIntranetUrl.clear();

  Answer(IDNO);
  // The question still has the intranet line, with nothing after its text.
  EXPECT_NE(conv.boxes.at(0).text.find("Intranet Web server \r\nOtherwise"), std::string::npos);
  EXPECT_EQ(conv.m_strUrl, "");
  ASSERT_EQ(launches.calls.size(), 1u);
  EXPECT_EQ(launches.calls[0].program, QStringLiteral("web.desktop"));
  EXPECT_TRUE(launches.calls[0].application);
  // The list must have no entries at all; a single empty string would be an argument and would
  // fail here.
  EXPECT_EQ(launches.calls[0].arguments, QStringList());
}

TEST_F(WebSiteTest, AddressGoesToTheDesktopsApplicationForHttp) {
  associations.defaults[QStringLiteral("x-scheme-handler/http")] = QStringLiteral("web.desktop");
  Answer(IDYES);
  ASSERT_EQ(launches.calls.size(), 1u);
  EXPECT_EQ(launches.calls[0].program, QStringLiteral("web.desktop"));
  // The flag marks a launch through a desktop application, here web.desktop, and not through a
  // command such as xdg-open.
  EXPECT_TRUE(launches.calls[0].application);
  EXPECT_EQ(launches.calls[0].arguments,
            QStringList{QString::fromStdString(conv.m_settings.m_strInternetUrl)});
}

TEST_F(WebSiteTest, EmptyAddressWithoutABrowserStartsNothingAndSaysNothing) {
  conv.m_settings.m_strInternetUrl.clear();
  Answer(IDYES);
  EXPECT_EQ(conv.m_strUrl, "");
  EXPECT_TRUE(launches.calls.empty());
  // The one box is the question itself, so no message follows when nothing could be started.
  EXPECT_EQ(conv.boxes.size(), 1u);
}

TEST_F(WebSiteTest, StoredAddressReachesTheOpenerAsOneArgument) {
  // The address comes from Euro.cfg: no character of it may reach a shell.
  conv.m_settings.m_strInternetUrl = "http://h.example/a b;touch x$(id)`id`\"'&|>y";
  Answer(IDYES);
  ASSERT_EQ(launches.calls.size(), 1u);
  // Comparing the whole list catches both splitting at the blank and any quoting or escaping added
  // to the address.
  EXPECT_EQ(launches.calls[0].arguments,
            QStringList{QString::fromStdString(conv.m_settings.m_strInternetUrl)});
}

}  // namespace
}  // namespace tallimer
