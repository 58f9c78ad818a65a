// SPDX-License-Identifier: GPL-3.0-or-later
// The program under the locale of a user whose decimal separator is a comma:
// amounts keep the point, and the character type stays the user's.
#include <langinfo.h>

#include <QTest>
#include <clocale>
#include <cstdlib>

#include "converter_app.h"
#include "cstring_util.h"
#include "scoped_environment.h"
#include "window_fixture.h"

namespace tallimer::test {
namespace {

using namespace currency_rows;

class UserLocaleTest : public WindowTest {
 protected:
  // Takes the user locale `name` the way QApplication does at start, then the
  // program's own locale step.
  void StartUnder(const char* name) {
    const char* locales = std::getenv("TALLIMER_TEST_LOCALES");
    ASSERT_TRUE(locales != nullptr && *locales != '\0') << "run the tests through ctest";
    m_env.Set("LOCPATH", locales);
    m_env.Set("LC_ALL", name);
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << name;
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "not a comma locale";
    UseCNumberFormat();
  }

  void TearDown() override { std::setlocale(LC_ALL, "C"); }

  ScopedEnvironment m_env;
};

TEST_F(UserLocaleTest, AmountsKeepThePointAndTextsTheUsersCharacterSet) {
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
    SCOPED_TRACE(name);
    StartUnder(name);
    if (HasFatalFailure()) return;
    // Texts reach the window system in the user's character set, as UTF-8.
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), name);
    EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_EQ(Format("%.6f", 1.5), "1.500000");
    EXPECT_EQ(std::atof("1.5"), 1.5);

    CConverterDlg& dlg = Open();
    QTest::keyClicks(Field(DEM), "100.5");
    EXPECT_EQ(FieldText(EUR), "51.38");
    dlg.SaveRates();
    EXPECT_NE(ReadBytes("Euro.htm").find("\r\r\ncurrencyUSD=0.945050;\r\r\n"), std::string::npos);
    m_dlg.reset();
  }
}

// The decimal comma these users type, key by key, gives the amount they mean.
TEST_F(UserLocaleTest, TheirDecimalCommaGivesTheAmountTheyMean) {
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
    SCOPED_TRACE(name);
    StartUnder(name);
    if (HasFatalFailure()) return;
    Open();
    QTest::keyClicks(Field(DEM), "100,5");
    EXPECT_EQ(FieldText(DEM), "100.5");
    EXPECT_EQ(FieldText(EUR), "51.38");
    m_dlg.reset();
  }
}

}  // namespace
}  // namespace tallimer::test
