// SPDX-License-Identifier: GPL-3.0-or-later
#include "source_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "string_checks.h"

namespace tallimer {
namespace {

class SiteRuleTest : public ::testing::Test {
 protected:
  void TearDown() override { g_strHostAddress.clear(); }
};

TEST_F(SiteRuleTest, AddressChoosesTheRateSource) {
  const std::string headOffice = std::string(HEAD_OFFICE_PREFIX).substr(0, 5);
  ASSERT_EQ(headOffice.size(), 5u);
  struct Case {
    std::string address;
    int fileType;
    std::string sharedFile;
  };
  const Case cases[] = {
      {headOffice + ".7.1", RATE_SHARED_FILE, HEAD_OFFICE_SHARED_FILE},
      {headOffice, RATE_SHARED_FILE, HEAD_OFFICE_SHARED_FILE},
      // Equal to the prefix in four characters only.
      {headOffice.substr(0, 4) + "#.1.1", RATE_INTERNET_URL, ""},
      {headOffice.substr(0, 4), RATE_INTERNET_URL, ""},
      {"172.20.1.5", RATE_INTRANET_URL, ""},
      {"172.", RATE_INTRANET_URL, ""},
      {"172", RATE_INTERNET_URL, ""},
      {"10.1.2.3", RATE_INTERNET_URL, ""},
      {"", RATE_INTERNET_URL, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    g_strHostAddress = c.address;
    const SourceSettings s;
    EXPECT_EQ(s.m_nFileType, c.fileType);
    EXPECT_EQ(s.m_strSharedFile, c.sharedFile);
    // The same on every site.
    EXPECT_EQ(s.m_strRateFile, "Euro.htm");
    EXPECT_EQ(s.m_strConfigFile, "Euro.cfg");
    EXPECT_EQ(s.m_strWebCountry, "Suisse");
  }
}

// The internet source is one that exists: the European Central Bank's daily
// reference rates, as this project builds the converter.
TEST_F(SiteRuleTest, DefaultUrlsKeepTheirSchemesAndPaths) {
  const SourceSettings s;
  EXPECT_EQ(s.m_strInternetUrl, "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml");
  EXPECT_EQ(s.m_strIntranetUrl.rfind("http://", 0), 0u);
  EXPECT_TRUE(test::EndsWith(s.m_strIntranetUrl, "/euro/")) << s.m_strIntranetUrl;
}

}  // namespace
}  // namespace tallimer
