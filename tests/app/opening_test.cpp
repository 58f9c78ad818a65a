// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the window: what Euro.cfg and Euro.htm in the current directory
// change, where the rates come from, the tooltips, and files that are missing
// or corrupt.
#include <sys/stat.h>

#include <QAccessible>
#include <QTest>
#include <QTextEdit>
#include <cstdio>
#include <random>

#include "child_process.h"
#include "scoped_today.h"
#include "window_fixture.h"

namespace tallimer::test {
namespace {

// On a day close to the built-in rates' date: no line tells their age.
class OpeningTest : public WindowTest {
 protected:
  ScopedToday m_today{{2001, 1, 6}};
};

std::string RateDateShown(CConverterDlg& dlg) {
  return platform::ToAnsi(static_cast<QTextEdit*>(dlg.GetDlgItem(IDC_RATEDATE))->toPlainText());
}

TEST_F(OpeningTest, WithoutFilesTheBuiltInDefaultsHold) {
  CConverterDlg& dlg = Open();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.m_nBackColor, 3);
  EXPECT_EQ(dlg.m_nIndStart, 1);
  EXPECT_EQ(RateDateShown(dlg), "04/01/2001");
  EXPECT_TRUE(static_cast<QAbstractButton*>(Control(IDC_ROUNDEDOFF))->isChecked());
  EXPECT_EQ(platform::ToAnsi(dlg.windowTitle()), "Tallimer v3.0");
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    EXPECT_TRUE(Field(k)->isVisible()) << k;
    EXPECT_TRUE(Field(k)->text().isEmpty()) << k;
  }
  EXPECT_DOUBLE_EQ(dlg.m_currencies[USD].m_dRate, 0.94505);
  EXPECT_TRUE(m_boxes.boxes.empty());
  EXPECT_TRUE(m_dir.Names().empty()) << "nothing is written before the window closes";
}

TEST_F(OpeningTest, ToolTipsOfTheCommands) {
  Open();
  const std::pair<int, const char*> tips[] = {
      {IDC_CLIPBOARD, "Save the current screen as an image in the Clipboard"},
      {IDC_PRINT, "Open Wordpad in order to Print all computed values on your default printer"},
      {IDC_BACKCOLOR, "Change the background color of the screen"},
      {IDC_UPDATE, "To update the exchange values from your prefered file"},
      {IDC_SETTINGS, "Display and edit the current settings"},
      {IDC_ROUNDEDOFF, "Active or inactive the currencies rounding"},
      {IDC_ROTATE, "Rotate the European currencies"},
      {IDC_QUIT, "Are you sure to leave this application ?"},
      {IDC_WEBSITE, "Go to the Vantorq Suisse Web Site"},
      {IDC_FLAG_FIRST, "European(Euro)"},
      {IDC_FLAG_FIRST + DEM, "Deutschland(Deutsche Mark)"},
      {IDC_FLAG_FIRST + FRF,
       "France(Franc fran\xE7"
       "ais)"},
  };
  for (const auto& [nId, tip] : tips) EXPECT_EQ(platform::ToAnsi(Control(nId)->toolTip()), tip);
}

TEST_F(OpeningTest, ToolTipsFollowEuroCfg) {
  struct Case {
    const char* cfg;
    const char* webTip;
    const char* frenchTip;
    const char* frenchLabel;
  };
  const Case cases[] = {
      {"BGCOLOR=3\r\nWebCountry=France\r\n", "Go to the Vantorq France Web Site",
       "France(Franc fran\xE7"
       "ais)",
       "France"},
      {"BGCOLOR=3\r\nFrancCFP=Y\r\n", "Go to the Vantorq Suisse Web Site", "France TOM(CFP)",
       "France TOM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cfg);
    g_bFrancCFP = false;
    WriteBytes("Euro.cfg", c.cfg);
    Open();
    EXPECT_EQ(platform::ToAnsi(Control(IDC_WEBSITE)->toolTip()), c.webTip);
    EXPECT_EQ(platform::ToAnsi(Control(IDC_FLAG_FIRST + FRF)->toolTip()), c.frenchTip);
    EXPECT_EQ(platform::ToAnsi(Label(FRF)->text()), c.frenchLabel);
  }
}

TEST_F(OpeningTest, EuroCfgSetsSchemeRingAndHiddenRows) {
  WriteBytes("Euro.cfg", "BGCOLOR=1\r\nIndStart=5\r\nHide_20=1;\r\n");
  CConverterDlg& dlg = Open(600, 420);
  EXPECT_EQ(dlg.m_nBackColor, 1);
  EXPECT_EQ(dlg.m_crBack, RGB(0, 0, 0));
  EXPECT_EQ(static_cast<BitmapButton*>(Control(IDC_BACKCOLOR))->NormalImage(), IDB_COLOR_GREEN);
  EXPECT_EQ(dlg.m_nIndStart, 5);
  EXPECT_FALSE(Field(20)->isVisible());
  EXPECT_EQ(Control(IDC_FLAG_FIRST + 20)->geometry().topLeft(), QPoint(484, 404));
}

// FileType 1: the rates come from the shared file while the window opens.
TEST_F(OpeningTest, SharedFileSourceFetchesAtStart) {
  m_today.Set({2001, 2, 6});  // the shared file is of yesterday
  const std::string shared = m_dir.Path() + "/shared.htm";
  WriteBytes(shared, "currencyDate='05/02/2001';\r\ncurrencyUSD=1.234500;\r\n");
  WriteBytes("Euro.cfg", "BGCOLOR=3\r\nFileType=1\r\nIntranetURL=" + shared + "\r\n");
  WriteBytes("Euro.htm", "currencyDate='06/02/2001';\r\ncurrencyUSD=9.000000;\r\n");

  CConverterDlg& dlg = Open();
  EXPECT_TRUE(m_boxes.boxes.empty());
  EXPECT_DOUBLE_EQ(dlg.m_currencies[USD].m_dRate, 1.2345);
  // A short date from the shared file is shown with the file's time below it.
  const std::string shown = RateDateShown(dlg);
  EXPECT_EQ(shown.substr(0, 11), "05/02/2001\n");
  EXPECT_EQ(shown.size(), 19u) << shown;
  EXPECT_NE(ReadBytes("Euro.htm").find("currencyUSD=1.234500;"), std::string::npos);
  EXPECT_EQ(m_sounds.sounds, std::vector<int>{IDR_WAVE_DONE});

  // The computation that follows pulls the date back unchanged.
  QTest::keyClicks(Field(USD), "1");
  EXPECT_EQ(RateDateShown(dlg), shown);
  EXPECT_EQ(FieldText(EUR), "0.81");
}

// A shared file that does not answer at start (a pipe nobody writes to) shows the
// update's progress dialog before the window; Cancel opens the window with the
// built-in rates, as a file that could not be read leaves them, without a message.
TEST_F(OpeningTest, ASharedFileThatDoesNotAnswerAtStartIsCancelledAndTheWindowOpens) {
  ASSERT_EQ(mkfifo("shared.htm", 0600), 0);
  const std::string shared = m_dir.Path() + "/shared.htm";
  WriteBytes("Euro.cfg", "BGCOLOR=3\r\nFileType=1\r\nIntranetURL=" + shared + "\r\n");
  CancelAtTheProgressDialog user;
  CConverterDlg& dlg = Open();

  ASSERT_TRUE(user.bCancelled) << "no progress dialog showed";
  EXPECT_EQ(user.source, QString::fromStdString("Fetching the exchange values from\n" + shared));
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_TRUE(m_boxes.boxes.empty());
  EXPECT_TRUE(m_sounds.sounds.empty());
  EXPECT_EQ(RateDateShown(dlg), "04/01/2001");
  EXPECT_DOUBLE_EQ(dlg.m_currencies[USD].m_dRate, 0.94505);
  EXPECT_EQ(m_dir.Names(), (std::vector<std::string>{"Euro.cfg", "shared.htm"}));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Rates more than a week older than today's local date show how old they are
// below their date, where the eye and a screen reader find the date; the date
// itself and Euro.htm stay as they were.
TEST_F(OpeningTest, RatesMoreThanAWeekOldShowTheirAgeBelowTheDate) {
  m_today.Set({2026, 12, 25});
  struct Case {
    const char* fileDate;  // nullptr: no Euro.htm, the built-in rates
    std::string shown;
  } cases[] = {
      {nullptr, "04/01/2001\n9486 days old"},
      {"17/12/2026", "17/12/2026\n8 days old"},
      {"18/12/2026", "18/12/2026"},
      {"26/12/2026", "26/12/2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const std::string date = c.fileDate != nullptr ? c.fileDate : BUILTIN_RATE_DATE;
    const std::string file = "currencyDate='" + date + "';\r\r\ncurrencyUSD=1.500000;\r\r\n";
    std::remove("Euro.htm");
    if (c.fileDate != nullptr) WriteBytes("Euro.htm", file);
    CConverterDlg& dlg = Open();
    auto* edit = static_cast<QTextEdit*>(Control(IDC_RATEDATE));
    EXPECT_EQ(RateDateShown(dlg), c.shown);
    // Whole in the field, without scrolling it.
    EXPECT_LE(edit->document()->size().height(), edit->viewport()->height());
    EXPECT_LE(edit->document()->idealWidth(), edit->viewport()->width());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(platform::ToAnsi(accessible->text(QAccessible::Value)), c.shown);
    // Display only: a computation pulls the date back as it was.
    QTest::keyClicks(Field(DEM), "1");
    EXPECT_EQ(dlg.m_strRateDate, date);
    EXPECT_EQ(RateDateShown(dlg), c.shown);
    EXPECT_EQ(ReadBytes("Euro.htm"), c.fileDate != nullptr ? file : "");
    m_dlg.reset();
  }

  // The age follows the day: shown at the first computation after a week.
  WriteBytes("Euro.htm", "currencyDate='18/12/2026';\r\r\n");
  CConverterDlg& dlg = Open();
  EXPECT_EQ(RateDateShown(dlg), "18/12/2026");
  m_today.Set({2026, 12, 26});
  QTest::keyClicks(Field(DEM), "1");
  EXPECT_EQ(RateDateShown(dlg), "18/12/2026\n8 days old");
}

TEST_F(OpeningTest, UnreachableSharedFileIsReportedAndTheWindowOpens) {
  WriteBytes("Euro.cfg", "BGCOLOR=3\r\nFileType=1\r\nIntranetURL=/nonexistent/euro.htm\r\n");
  CConverterDlg& dlg = Open();
  ASSERT_EQ(m_boxes.boxes.size(), 1u);
  EXPECT_EQ(m_boxes.boxes[0].text,
            "The file '/nonexistent/euro.htm' is unreachable !\r\nContact your system "
            "administrator\r\n\r\nNothing could be read.");
  EXPECT_EQ(m_boxes.boxes[0].caption, platform::ApplicationCaption());
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(RateDateShown(dlg), "04/01/2001");
}

// FileType 2 and 3: the local file is read; nothing is fetched, nothing asked.
TEST_F(OpeningTest, WebSourcesReadTheLocalFile) {
  for (const int fileType : {2, 3}) {
    SCOPED_TRACE(fileType);
    const std::string shared = m_dir.Path() + "/shared.htm";
    WriteBytes(shared, "currencyDate='07/02/2001';\r\ncurrencyUSD=7.000000;\r\n");
    WriteBytes("Euro.cfg", "BGCOLOR=3\r\nFileType=" + std::to_string(fileType) +
                               "\r\nIntranetURL=" + shared + "\r\n");
    WriteBytes("Euro.htm", "currencyDate='05/02/2001';\r\ncurrencyUSD=1.500000;\r\n");

    CConverterDlg& dlg = Open();
    EXPECT_EQ(dlg.m_settings.m_nFileType, fileType);
    EXPECT_TRUE(m_boxes.boxes.empty());
    EXPECT_DOUBLE_EQ(dlg.m_currencies[USD].m_dRate, 1.5);
    EXPECT_EQ(RateDateShown(dlg), "05/02/2001");
    // Typing pulls the controls: the date read from the file stays.
    QTest::keyClicks(Field(USD), "3");
    EXPECT_EQ(RateDateShown(dlg), "05/02/2001");
    EXPECT_EQ(dlg.m_strRateDate, "05/02/2001");
    EXPECT_EQ(FieldText(EUR), "2.00");
    EXPECT_TRUE(m_sounds.sounds.empty());
  }
}

// Out of the box the internet source names a document: the question shows it
// as it is fetched, without the rate file's name after it.
TEST_F(OpeningTest, UpdateButtonAsksBeforeFetchingFromTheWeb) {
  CConverterDlg& dlg = Open();
  m_boxes.answers = {IDNO};
  QTest::mouseClick(Control(IDC_UPDATE), Qt::LeftButton);
  ASSERT_EQ(m_boxes.boxes.size(), 1u);
  EXPECT_EQ(dlg.m_settings.m_strInternetUrl, DEFAULT_INTERNET_URL);
  EXPECT_EQ(m_boxes.boxes[0].text,
            "Do you want to refresh your exchange values from this Web site\r\n" +
                dlg.m_settings.m_strInternetUrl);
  EXPECT_TRUE(m_dir.Names().empty());
}

std::string Garbage(unsigned seed, size_t size) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

TEST_F(OpeningTest, TemporariesOfInterruptedSavesOfEndedRunsAreRemoved) {
  const std::string dead = std::to_string(EndedProcess());
  const std::string running = "Euro.cfg." + std::to_string(getpid()) + "-7.tmp";
  for (const std::string name : {"Euro.cfg", "Euro.htm", "results.txt"}) {
    WriteBytes(name + "." + dead + "-0.tmp", "BGCOLOR=");  // cut short
    WriteBytes(name + "." + dead + "-1.tmp", "");
  }
  WriteBytes(running, "BGCOLOR=2");
  WriteBytes("Euro.cfg", "BGCOLOR=2\r\n");
  CConverterDlg& dlg = Open();
  EXPECT_EQ(dlg.m_nBackColor, 2);
  EXPECT_EQ(m_dir.Names(), (std::vector<std::string>{"Euro.cfg", running}));
}

TEST_F(OpeningTest, CorruptFilesOpenWithTheBuiltInValues) {
  struct Case {
    const char* name;
    std::string cfg, htm;
  };
  const std::string longDigits(2 * 1024 * 1024, '9');
  const Case cases[] = {
      {"binary garbage", Garbage(1, 64 * 1024), Garbage(2, 64 * 1024)},
      {"garbage without line ends", std::string(3 * 1024 * 1024, '\xFF'),
       std::string(3 * 1024 * 1024, '\0')},
      {"huge lines",
       "BGCOLOR=" + longDigits + "\r\nIndStart=" + longDigits + "\r\nWebCountry=" + longDigits +
           "\r\n",
       // An old date: the file is ignored, its huge rate too.
       "currencyDate='" + std::string(longDigits.size(), '0') + "\r\ncurrencyUSD=" + longDigits +
           "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("Euro.cfg", c.cfg);
    WriteBytes("Euro.htm", c.htm);
    CConverterDlg& dlg = Open(600, 420);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_GE(dlg.m_nBackColor, 1);
    EXPECT_LE(dlg.m_nBackColor, 3);
    EXPECT_GE(dlg.m_nIndStart, 1);
    EXPECT_LE(dlg.m_nIndStart, 12);
    EXPECT_EQ(RateDateShown(dlg), "04/01/2001");
    EXPECT_DOUBLE_EQ(dlg.m_currencies[USD].m_dRate, 0.94505);
    EXPECT_EQ(TopLeft(Field(13)), QPoint(484, 46));
    QTest::keyClicks(Field(DEM), "100");
    EXPECT_EQ(FieldText(EUR), "51.13");
    m_dlg.reset();
  }
}

}  // namespace
}  // namespace tallimer::test
