// SPDX-License-Identifier: GPL-3.0-or-later
// The country values and settings commands run on the real main window.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include "country_values_dlg.h"
#include "modal_script.h"
#include "settings_dlg.h"
#include "window_fixture.h"

namespace tallimer::test {
namespace {

using DialogCommandsTest = WindowTest;

// These are row indexes, EUR being row 0. The same index picks a row's field, its compute button,
// its entry in m_currencies, its flag control (IDC_FLAG_FIRST + index) and its Hide_ key in
// Euro.cfg.
constexpr int EUR = 0, USD = 17, CAD = 18;

void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

TEST_F(DialogCommandsTest, ANewRateIsShownWithTheNewDateAndTheRecomputedAmounts) {
  CConverterDlg& dlg = Open(600, 420);
  QTest::keyClicks(Field(USD), "100");
  ASSERT_EQ(FieldText(EUR), "105.81");
  // Cleared here so that the last check sees only the sounds played from the edit on.
  m_sounds.sounds.clear();
  m_boxes.answers = {IDYES};
  // EditCountryValues counts rows from 1, hence USD + 1: 18 stands for index 17, and a bare USD
  // would edit the row before it.
  EXPECT_TRUE(DriveModal<CCountryValuesDlg>([&] { EditCountryValues(dlg, USD + 1); },
                                            [](CCountryValuesDlg& values) {
                                              auto* rate = values.ItemAs<QLineEdit>(IDC_CV_RATE);
                                              // Typed keys are inserted into the text already
                                              // there, so the old rate has to go first.
                                              rate->clear();
                                              QTest::keyClicks(rate, QStringLiteral("1.05"));
                                              Click(values.Item(IDOK));
                                            }));
  Settle();
  // The rate is dollars per euro: 100 / 1.05 = 95.238, shown as 95.24. The typed 100 is the source
  // amount and stays as it was entered.
  EXPECT_EQ(FieldText(EUR), "95.24");
  EXPECT_EQ(FieldText(USD), "100");
  const auto* date = static_cast<QTextEdit*>(Control(IDC_RATEDATE));
  // No exact new date is expected, only one that differs from the built-in date and matches what
  // the window shows.
  EXPECT_NE(dlg.m_strRateDate, "04/01/2001");
  EXPECT_EQ(platform::ToAnsi(date->toPlainText()), dlg.m_strRateDate);
  EXPECT_EQ(m_sounds.sounds, std::vector<int>{IDR_WAVE_DONE});
}

TEST_F(DialogCommandsTest, HidingARowMovesItToTheBottomOfTheColumn) {
  CConverterDlg& dlg = Open(600, 420);
  // Taken while the row is still visible: CAD, the next row, must land here once USD is hidden,
  // and USD again when it returns.
  const int usdTop = Field(USD)->y();
  m_boxes.answers = {IDYES};
  EXPECT_TRUE(DriveModal<CCountryValuesDlg>([&] { EditCountryValues(dlg, USD + 1); },
                                            [](CCountryValuesDlg& values) {
                                              Click(values.Item(IDC_CV_HIDE));
                                              Click(values.Item(IDOK));
                                            }));
  Settle();
  EXPECT_TRUE(dlg.m_currencies[USD].m_bHidden);
  // The line breaks on both sides make this match a whole line; the key carries the index 17, not
  // the 18 passed to the command.
  EXPECT_NE(ReadBytes("Euro.cfg").find("\r\r\nHide_17=1;\r\r\n"), std::string::npos);
  // Only the flag and the name stay, at the bottom; the next row moves up.
  EXPECT_FALSE(Field(USD)->isVisible());
  EXPECT_FALSE(ComputeButton(USD)->isVisible());
  EXPECT_TRUE(Control(IDC_FLAG_FIRST + USD)->isVisible());
  // 404 + 15 = 419, just within the window's height of 420.
  EXPECT_EQ(Control(IDC_FLAG_FIRST + USD)->geometry(), QRect(484, 404, 26, 15));
  EXPECT_EQ(Field(CAD)->y(), usdTop);

  // Its flag brings it back.
  m_boxes.answers = {IDYES};
  EXPECT_TRUE(DriveModal<CCountryValuesDlg>(
      [&] { EditCountryValues(dlg, USD + 1); },
      [](CCountryValuesDlg& values) {
        // The click below toggles the box, so it shows the row again only if the box starts out
        // checked.
        EXPECT_TRUE(values.ItemAs<QCheckBox>(IDC_CV_HIDE)->isChecked());
        Click(values.Item(IDC_CV_HIDE));
        Click(values.Item(IDOK));
      }));
  Settle();
  EXPECT_TRUE(Field(USD)->isVisible());
  EXPECT_EQ(Field(USD)->y(), usdTop);
}

TEST_F(DialogCommandsTest, SettingsListTheWindowsRatesAndASaveWritesTheFile) {
  CConverterDlg& dlg = Open(600, 420);
  m_boxes.answers = {IDYES};
  EXPECT_TRUE(DriveModal<CSettingsDlg>(
      [&] { OnSettings(dlg); },
      [](CSettingsDlg& settings) {
        // Read before the radio button is touched, so the listing is that of the rates the window
        // opened with.
        const QString listing = settings.ItemAs<QPlainTextEdit>(IDC_SET_LISTING)->toPlainText();
        EXPECT_TRUE(listing.startsWith(QStringLiteral("Last update: 04/01/2001\n")));
        Click(settings.Item(IDC_SET_RADIO_SHARED));
        Click(settings.Item(IDC_SET_SAVE));
      }));
  EXPECT_EQ(dlg.m_settings.m_nFileType, RATE_SHARED_FILE);
  // RATE_SHARED_FILE is written to the file as the number 1.
  EXPECT_NE(ReadBytes("Euro.cfg").find("\r\r\nFileType=1\r\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tallimer::test
