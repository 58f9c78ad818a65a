// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "accessible_checks.h"
#include "converter_store.h"
#include "country_values_dlg.h"
#include "currency_rows.h"
#include "layout_checks.h"
#include "modal_script.h"
#include "qstring_print.h"
#include "recorded_main_window.h"
#include "resource_ids.h"
#include "scoped_temp_dir.h"
#include "scripted_boxes.h"
#include "source_settings.h"
#include "stored_files.h"
#include "text_codec.h"

namespace tallimer {
namespace {

using namespace test::currency_rows;
using test::DefaultConfigOnDisk;
using test::OnDisk;
using test::Today;
using Converter = test::RecordedMainWindow;

// Opens the dialog on rows of a recorded main window's table, without a modal loop. Tests act on
// the controls and then read the outcome from the dialog's result, from GetEntry and from the
// global CFP mode, which the dialog changes directly.
class CountryValuesDlgTest : public ::testing::Test {
 protected:
  CountryValuesDlgTest() { conv.BuildCurrencyTable(); }

  // Prepares `dlg` on row index k as the command does, without the modal loop.
  void Open(CCountryValuesDlg& dlg, int k) {
    // Here k counts from zero, unlike the row number the window's command takes. The entry is
    // handed over before the controls are initialised, and the final show() is needed because a
    // child control reports itself visible only inside a shown window.
    dlg.SetEntry(conv.m_currencies[static_cast<size_t>(k)]);
    dlg.OnInitDialog();
    dlg.show();
  }
  static QLineEdit* Rate(CCountryValuesDlg& dlg) { return dlg.ItemAs<QLineEdit>(IDC_CV_RATE); }
  static QCheckBox* Cfp(CCountryValuesDlg& dlg) { return dlg.ItemAs<QCheckBox>(IDC_CV_CFP); }
  static QCheckBox* Hide(CCountryValuesDlg& dlg) { return dlg.ItemAs<QCheckBox>(IDC_CV_HIDE); }
  // The click passes through normal event delivery, so a disabled control ignores it, as it would
  // for a user.
  static void Click(CCountryValuesDlg& dlg, int id) {
    QTest::mouseClick(dlg.Item(id), Qt::LeftButton);
  }
  static void TypeRate(CCountryValuesDlg& dlg, const QString& text) {
    // Typed keys are inserted at the cursor, so the old rate is removed first. With an empty text
    // the field simply stays empty.
    Rate(dlg)->clear();
    QTest::keyClicks(Rate(dlg), text);
  }

  test::CfpModeReset cfp;  // before the table: it is built with the mode off
  Converter conv;
  test::ScriptedBoxes boxes;
};

TEST_F(CountryValuesDlgTest, EuroAndEuroZoneRowsOnlyShowTheirValues) {
  // The euro and the euro-zone rows lie next to each other from EUR to DEM. The French row is
  // skipped because its Save button is enabled for the CFP choice.
  for (int k = EUR; k <= DEM; ++k) {
    if (k == FRF) continue;
    SCOPED_TRACE(k);
    CCountryValuesDlg dlg;
    Open(dlg, k);
    EXPECT_FALSE(Rate(dlg)->isEnabled());
    EXPECT_FALSE(Hide(dlg)->isEnabled());
    EXPECT_FALSE(dlg.Item(IDOK)->isEnabled());
    EXPECT_TRUE(dlg.Item(IDCANCEL)->isEnabled());
    EXPECT_FALSE(Cfp(dlg)->isVisible());
    // Neither a click on Save nor Enter saves: only Cancel closes.
    Click(dlg, IDOK);
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(boxes.boxes.empty());
    Click(dlg, IDCANCEL);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), IDCANCEL);
  }
}

TEST_F(CountryValuesDlgTest, ShowsTheRowsCodesRateAndNamesInTheCaption) {
  struct Case {
    int k;
    const char* rate;
    const char* iso;
    const char* country;
    const char* caption;  // UTF-8
  };
  // Rates are shown with six decimals, so 6.55957 appears as "6.559570". The French captions are
  // split after \xA7 because a hexadecimal escape takes in every hex digit that follows, and the
  // "a" of "ais" is one.
  const Case cases[] = {
      {EUR, "1.000000", "EUR", "EU", "European (Euro)"},
      {FRF, "6.559570", "FRF", "FR",
       "France (Franc fran\xC3\xA7"
       "ais)"},
      {USD, "0.945050", "USD", "US", "USA (US dollar)"},
      {HKD, "7.371000", "HKD", "HK", "Hong Kong Territory (Hong Kong dollar)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iso);
    CCountryValuesDlg dlg;
    Open(dlg, c.k);
    EXPECT_EQ(Rate(dlg)->text(), QString::fromLatin1(c.rate));
    EXPECT_EQ(dlg.ItemAs<QLineEdit>(IDC_CV_ISO)->text(), QString::fromLatin1(c.iso));
    EXPECT_TRUE(dlg.ItemAs<QLineEdit>(IDC_CV_ISO)->isReadOnly());
    EXPECT_EQ(dlg.ItemAs<QLabel>(IDC_CV_COUNTRY)->text(), QString::fromLatin1(c.country));
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.caption));
  }
}

TEST_F(CountryValuesDlgTest, FrenchRowShowsTheCfpBoxTickedExactlyInCfpMode) {
  for (const bool mode : {false, true}) {
    SCOPED_TRACE(mode);
    g_bFrancCFP = mode;
    // The table is built again under the new mode, so the French entry given to the dialog belongs
    // to that mode, including the name shown in the caption.
    conv.BuildCurrencyTable();
    CCountryValuesDlg dlg;
    Open(dlg, FRF);
    EXPECT_TRUE(Cfp(dlg)->isVisible());
    EXPECT_EQ(Cfp(dlg)->isChecked(), mode);
    // In CFP mode the field shows a quotient, about 119.33, instead of a decimal number. The field
    // is disabled either way, so only the tick can change what it shows.
    EXPECT_EQ(Rate(dlg)->text(), mode ? QStringLiteral("1000/8.38") : QStringLiteral("6.559570"));
    EXPECT_FALSE(Rate(dlg)->isEnabled());
    EXPECT_FALSE(Hide(dlg)->isEnabled());
    EXPECT_TRUE(dlg.Item(IDOK)->isEnabled());
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(mode ? "France TOM (Franc fran\xC3\xA7"
                                                          "ais)"
                                                        : "France (Franc fran\xC3\xA7"
                                                          "ais)"));
  }
}

TEST_F(CountryValuesDlgTest, TickingCfpSwitchesTheRateTextAndTheModeAtOnce) {
  CCountryValuesDlg dlg;
  Open(dlg, FRF);
  // The mode starts off, so the three clicks turn it on, off and on again.
  const QString expected[] = {QStringLiteral("1000/8.38"), QStringLiteral("6.559570"),
                              QStringLiteral("1000/8.38")};
  for (int i = 0; i < 3; ++i) {
    Click(dlg, IDC_CV_CFP);
    EXPECT_EQ(Rate(dlg)->text(), expected[i]);
    // The global follows each click at once, before anything is saved; only the second click, i ==
    // 1, leaves it off.
    EXPECT_EQ(g_bFrancCFP, i != 1);
  }
}

// Ticked by the keyboard or by assistive technology, the box acts as clicked;
// the dialog's own write of the tick at opening changes nothing.
TEST_F(CountryValuesDlgTest, CfpTickedByAnyMeansSwitchesTheRateText) {
  const std::pair<const char*, void (*)(QCheckBox*)> ways[] = {
      {"space key",
       [](QCheckBox* box) {
         box->setFocus();
         QTest::keyClick(box, Qt::Key_Space);
       }},
      {"toggle action",
       [](QCheckBox* box) {
         test::DoAccessibleAction(box, QAccessibleActionInterface::toggleAction());
       }},
  };
  for (const auto& [name, tick] : ways) {
    SCOPED_TRACE(name);
    // Starting with the mode on forces the dialog to tick the box while opening. If that write
    // counted as a user's tick, the mode would flip and the two assertions after Open would fail.
    g_bFrancCFP = true;
    CCountryValuesDlg dlg;
    Open(dlg, FRF);
    ASSERT_TRUE(Cfp(dlg)->isChecked());
    ASSERT_EQ(Rate(dlg)->text(), QStringLiteral("1000/8.38"));
    tick(Cfp(dlg));
    EXPECT_EQ(Rate(dlg)->text(), QStringLiteral("6.559570"));
    EXPECT_FALSE(g_bFrancCFP);
  }
}

// Assistive technology names the two fields by what they hold; "1 Euro ="
// labels the rate.
TEST_F(CountryValuesDlgTest, FieldsHaveNames) {
  CCountryValuesDlg dlg;
  Open(dlg, USD);
  EXPECT_EQ(test::AccessibleName(Rate(dlg)), QStringLiteral("Exchange value for one euro"));
  EXPECT_EQ(test::AccessibleName(dlg.Item(IDC_CV_ISO)), QStringLiteral("ISO code"));
  // This asks which objects label the rate field. Exactly one is expected, and its text must be
  // the words shown before the field.
  const auto labels = test::AccessibleOf(Rate(dlg))->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0].first->text(QAccessible::Name), QStringLiteral("1 Euro ="));
}

TEST_F(CountryValuesDlgTest, CancellingRestoresTheCfpModeItOpenedWith) {
  const std::vector<std::pair<const char*, void (*)(CCountryValuesDlg&)>> ways = {
      {"Cancel", [](CCountryValuesDlg& d) { Click(d, IDCANCEL); }},
      {"Esc", [](CCountryValuesDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"close box", [](CCountryValuesDlg& d) { d.close(); }},
  };
  // Both starting modes are tried, since a dialog that merely switched the mode off on cancelling
  // would pass with false alone.
  for (const bool mode : {false, true}) {
    for (const auto& [name, cancel] : ways) {
      SCOPED_TRACE(name);
      g_bFrancCFP = mode;
      CCountryValuesDlg dlg;
      Open(dlg, FRF);
      Click(dlg, IDC_CV_CFP);
      // The click must really have changed the mode, otherwise the check after cancelling would
      // prove nothing.
      ASSERT_EQ(g_bFrancCFP, !mode);
      cancel(dlg);
      EXPECT_FALSE(dlg.isVisible());
      EXPECT_EQ(dlg.result(), IDCANCEL);
      EXPECT_EQ(g_bFrancCFP, mode);
    }
  }
}

TEST_F(CountryValuesDlgTest, RateInputOfANonEuroRow) {
  struct Case {
    const char* typed;
    bool accepted;
    double stored;
  };
  // Leading spaces are skipped and reading stops at the first character that does not fit, so
  // "1.2x" gives 1.2 while "abc" gives no usable number. A rate of 0.0000004 is refused: with the
  // six decimals of the rate file it would become 0.000000.
  const Case cases[] = {
      {"1.05", true, 1.05},
      {"1.2x", true, 1.2},
      {"  7.5", true, 7.5},
      {"0", false, 0},
      {"-2", false, 0},
      {"", false, 0},
      {"abc", false, 0},
      {"0.0000", false, 0},
      {"inf", false, 0},
      {"1e999", false, 0},
      {"nan", false, 0},
      // The one rule for a usable rate: from 0.000001, which the rate file keeps,
      // to 1,000,000,000, with which no amount becomes "inf".
      {"0.000001", true, 0.000001},
      {"1000000000", true, 1e9},
      {"0.0000004", false, 0},
      {"1e308", false, 0},
      {"1000000001", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The recorder is shared by all cases, and each case must add exactly one box: the question
    // for an accepted rate, the error for a refused one.
    boxes.boxes.clear();
    CCountryValuesDlg dlg;
    Open(dlg, USD);
    TypeRate(dlg, QString::fromLatin1(c.typed));
    // Only the question needs a scripted Yes; the error box has nothing but OK.
    if (c.accepted) boxes.answers = {IDYES};
    Click(dlg, IDOK);
    CurrencyEntry entry;
    dlg.GetEntry(entry);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    const platform::MessageBoxRequest& box = boxes.boxes[0];
    if (c.accepted) {
      EXPECT_EQ(box.text, "Are you sure to save your new values");
      EXPECT_EQ(box.type, MB_YESNO | MB_ICONQUESTION);
      EXPECT_EQ(box.caption, platform::ApplicationCaption());
      EXPECT_FALSE(dlg.isVisible());
      EXPECT_EQ(dlg.result(), IDOK);
      EXPECT_DOUBLE_EQ(entry.m_dRate, c.stored);
    } else {
      EXPECT_EQ(box.text, "The exchange value must not be null");
      EXPECT_EQ(box.caption, "Invalide input");
      EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
      EXPECT_TRUE(dlg.isVisible());
      // After a refusal the entry still holds the rate it was opened with, whatever the field
      // shows.
      EXPECT_EQ(entry.m_dRate, 0.94505);
      Click(dlg, IDCANCEL);
    }
  }
}

TEST_F(CountryValuesDlgTest, NoToTheQuestionKeepsTheInputAndStoresNothing) {
  CCountryValuesDlg dlg;
  Open(dlg, USD);
  TypeRate(dlg, QStringLiteral("1.05"));
  Click(dlg, IDC_CV_HIDE);
  boxes.answers = {IDNO};
  Click(dlg, IDOK);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(Rate(dlg)->text(), QStringLiteral("1.05"));
  EXPECT_TRUE(Hide(dlg)->isChecked());
  CurrencyEntry entry;
  // The controls show the new values, but the entry still gives the old ones. Input moves from the
  // controls into the entry only once the question is answered with Yes.
  dlg.GetEntry(entry);
  EXPECT_EQ(entry.m_dRate, 0.94505);
  EXPECT_FALSE(entry.m_bHidden);

  // Asked again, Yes stores both.
  boxes.answers = {IDYES};
  Click(dlg, IDOK);
  dlg.GetEntry(entry);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_DOUBLE_EQ(entry.m_dRate, 1.05);
  EXPECT_TRUE(entry.m_bHidden);
}

TEST_F(CountryValuesDlgTest, EnterSavesUnlessCancelHasTheFocus) {
  {
    CCountryValuesDlg dlg;
    Open(dlg, USD);
    TypeRate(dlg, QStringLiteral("1.10"));
    boxes.answers = {IDYES};
    // The key is pressed in the rate field, which does not keep it, so it reaches the dialog's
    // default button, Save.
    QTest::keyClick(Rate(dlg), Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(boxes.boxes.size(), 1u);
  }
  {
    // The first part left its question in the shared recorder; without clearing it, the check for
    // no boxes would fail.
    boxes.boxes.clear();
    CCountryValuesDlg dlg;
    Open(dlg, USD);
    dlg.Item(IDCANCEL)->setFocus();
    // A focused Cancel button takes Enter for itself, so the dialog closes without asking
    // anything.
    QTest::keyClick(dlg.Item(IDCANCEL), Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), IDCANCEL);
    EXPECT_TRUE(boxes.boxes.empty());
  }
}

TEST_F(CountryValuesDlgTest, CfpModeChangesOnlyThroughTheFrenchRow) {
  struct Case {
    int k;
    bool modeBefore;
    bool tick;  // click the CFP box (French row only)
    bool modeAfter;
    double rateAfter;
  };
  // In the fourth case, for example, the mode is on and the box opens ticked; one click clears it,
  // and saving with Yes leaves the mode off. The rate stays 6.55957 because the mode is kept apart
  // from the stored franc rate.
  const Case cases[] = {
      {USD, true, false, true, 0.94505},    // another row keeps the mode on
      {USD, false, false, false, 0.94505},  // ... and off
      {FRF, false, true, true, 6.55957},    // ticked: mode on, rate untouched
      {FRF, true, true, false, 6.55957},    // unticked: mode off
      {FRF, true, false, true, 6.55957},    // left ticked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.k << " " << c.modeBefore << " " << c.tick);
    g_bFrancCFP = c.modeBefore;
    CCountryValuesDlg dlg;
    Open(dlg, c.k);
    if (c.tick) Click(dlg, IDC_CV_CFP);
    boxes.answers = {IDYES};
    Click(dlg, IDOK);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(g_bFrancCFP, c.modeAfter);
    CurrencyEntry entry;
    dlg.GetEntry(entry);
    // The comparison is exact: saving a rate nobody edited must not shift it even in the last
    // digit.
    EXPECT_EQ(entry.m_dRate, c.rateAfter);
  }
}

TEST_F(CountryValuesDlgTest, TemplateLayoutInDialogUnitsOfItsFont) {
  CCountryValuesDlg dlg;
  // OnInitDialog is not run in this test, so the layout is measured as the constructor leaves it,
  // with the CFP box shown by hand.
  dlg.Item(IDC_CV_CFP)->show();
  const platform::DialogUnits& units = dlg.Units();
  EXPECT_EQ(dlg.size(), QSize(units.X(131), units.Y(77)));
  // Template 168 is in units of the System font, 8 x 16, whatever face draws it.
  EXPECT_EQ(dlg.size(), QSize(262, 154));
  const std::vector<int> ids = {IDOK,           IDCANCEL,    IDC_CV_RATE, IDC_CV_ISO,
                                IDC_CV_COUNTRY, IDC_CV_HIDE, IDC_CV_CFP};
  test::ExpectControlsApart(dlg, ids);
  EXPECT_EQ(dlg.Item(IDC_CV_RATE)->geometry(), units.Rect(41, 24, 58, 14));
  EXPECT_EQ(dlg.Item(IDOK)->geometry(), units.Rect(78, 56, 50, 14));
}

// ------------------------------------------------------------ the window's command

class EditCountryValuesTest : public CountryValuesDlgTest {
 protected:
  // Runs the command for row number n and plays `script` on its dialog.
  bool Edit(int n, const std::function<void(CCountryValuesDlg&)>& script) {
    // The command counts rows from one, so tests pass the table index plus one. The result is
    // false when no dialog came up to play the script on.
    return test::DriveModal<CCountryValuesDlg>([&] { EditCountryValues(conv, n); }, script);
  }
  static std::function<void(CCountryValuesDlg&)> SaveRate(const char* rate) {
    // The steps are returned as a function, so they can be called from within a longer script.
    // Clicking Save raises the question, so the caller must put an answer into boxes.answers
    // beforehand.
    return [rate](CCountryValuesDlg& dlg) {
      TypeRate(dlg, QString::fromLatin1(rate));
      Click(dlg, IDOK);
    };
  }

  // Being a member of the derived fixture, this is ready before any test body runs. The checks
  // that neither file exists depend on starting in an empty directory.
  test::ScopedTempDir dir;  // the files are written here
};

TEST_F(EditCountryValuesTest, SaveOfANewDollarRateWritesBothFilesAndRecomputes) {
  // Typing into the dollar row makes it the source of the calculation, so the save recomputes the
  // other rows from these 100 dollars.
  conv.Type(USD, "100");
  // The typing itself is dropped from the records, so the sounds checked at the end come from the
  // save alone.
  conv.ClearRecords();
  boxes.answers = {IDYES};
  const std::string before = Today();
  EXPECT_TRUE(Edit(USD + 1, [this](CCountryValuesDlg& dlg) {
    EXPECT_EQ(dlg.parentWidget(), static_cast<QWidget*>(&conv));  // owned by the main window
    EXPECT_EQ(dlg.focusWidget(), dlg.Item(IDOK));
    SaveRate("1.05")(dlg);
  }));
  // The day is read before and after the save, so the test also holds when midnight passes in
  // between.
  const std::string after = Today();
  // The file is dated with the day of the save, and the window shows that date.
  const std::string saved = conv.m_strRateDate;
  ASSERT_TRUE(saved == before || saved == after) << saved;

  EXPECT_DOUBLE_EQ(conv.m_currencies[USD].m_dRate, 1.05);
  // The whole file is compared. Every rate has six decimals, only the dollar line carries the new
  // value, and the euro has no line of its own.
  EXPECT_EQ(
      test::ReadBytes("Euro.htm"),
      OnDisk({"currencyDate='" + saved + "';", "currencyGRD=340.750000;", "currencyESP=166.386000;",
              "currencyFIM=5.945730;",         "currencyFRF=6.559570;",   "currencyIEP=0.787564;",
              "currencyITL=1936.270000;",      "currencyLUF=40.339900;",  "currencyNLG=2.203710;",
              "currencyATS=13.760300;",        "currencyPTE=200.482000;", "currencyBEF=40.339900;",
              "currencyDEM=1.955830;",         "currencyGBP=0.629750;",   "currencyDKK=7.459350;",
              "currencySEK=8.928850;",         "currencyJPY=108.057050;", "currencyUSD=1.050000;",
              "currencyCAD=1.413850;",         "currencyCHF=1.518300;",   "currencyAUD=1.679500;",
              "currencyNZD=2.133300;",         "currencyHKD=7.371000;"}));
  // The configuration is written on each save, even when, as here, neither hiding nor the CFP mode
  // has changed.
  EXPECT_EQ(test::ReadBytes("Euro.cfg"), DefaultConfigOnDisk());
  // The window shows the new date and the amounts of the new rate, from the dollar row.
  EXPECT_EQ(conv.rateDateField, saved);
  // The dollar amount is kept as typed. The others follow from it: 100 / 1.05 = 95.24 euros, and
  // 100 / 1.05 * 1.95583 = 186.27 marks.
  EXPECT_EQ(conv.fields[USD], "100");
  EXPECT_EQ(conv.fields[EUR], "95.24");
  EXPECT_EQ(conv.fields[DEM], "186.27");
  EXPECT_EQ(conv.m_nLastSource, USD);
  EXPECT_EQ(conv.sounds, std::vector<int>{IDR_WAVE_DONE});
}

TEST_F(EditCountryValuesTest, HideIsStoredAndWrittenToTheConfiguration) {
  boxes.answers = {IDYES};
  EXPECT_TRUE(Edit(USD + 1, [](CCountryValuesDlg& dlg) {
    Click(dlg, IDC_CV_HIDE);
    Click(dlg, IDOK);
  }));
  EXPECT_TRUE(conv.m_currencies[USD].m_bHidden);
  // The number in the key is the position of the currency among the lines of the rate file: with
  // GRD as the first, USD is the seventeenth.
  EXPECT_EQ(test::ReadBytes("Euro.cfg"), DefaultConfigOnDisk({"Hide_17=1;"}));
}

TEST_F(EditCountryValuesTest, FrenchSaveInCfpModeWritesTheModeAndKeepsTheRate) {
  boxes.answers = {IDYES};
  EXPECT_TRUE(Edit(FRF + 1, [](CCountryValuesDlg& dlg) {
    Click(dlg, IDC_CV_CFP);
    Click(dlg, IDOK);
  }));
  EXPECT_TRUE(g_bFrancCFP);
  EXPECT_EQ(conv.m_currencies[FRF].m_dRate, 6.55957);
  EXPECT_EQ(test::ReadBytes("Euro.cfg"), DefaultConfigOnDisk({"FrancCFP=Y"}));
  // The file keeps the franc rate even in CFP mode; the mode itself is stored only in the
  // configuration. Lines on disk end in two carriage returns and a line feed.
  EXPECT_NE(test::ReadBytes("Euro.htm").find("currencyFRF=6.559570;\r\r\n"), std::string::npos);
}

TEST_F(EditCountryValuesTest, CancelAndNoChangeNothing) {
  struct Case {
    const char* name;
    int n;
    std::function<void(CCountryValuesDlg&)> script;
  };
  // The cases run one after another on the same window and directory, so a change left behind by
  // one would also show in those after it.
  const Case cases[] = {
      {"Cancel", USD + 1, [](CCountryValuesDlg& dlg) { Click(dlg, IDCANCEL); }},
      {"No, then Cancel", USD + 1,
       [this](CCountryValuesDlg& dlg) {
         boxes.answers = {IDNO};
         SaveRate("1.05")(dlg);
         EXPECT_TRUE(dlg.isVisible());
         Click(dlg, IDCANCEL);
       }},
      {"a euro-zone row: Enter, then Cancel", DEM + 1,
       [](CCountryValuesDlg& dlg) {
         // The focus starts on Cancel, the first control that takes it.
         EXPECT_EQ(dlg.focusWidget(), dlg.Item(IDCANCEL));
         // With the focus on Cancel, Enter would close the dialog. From the ISO field it goes to
         // the default button instead, which is disabled on this row, so nothing happens.
         dlg.Item(IDC_CV_ISO)->setFocus();
         QTest::keyClick(dlg.Item(IDC_CV_ISO), Qt::Key_Return);
         EXPECT_TRUE(dlg.isVisible());
         Click(dlg, IDCANCEL);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Edit(c.n, c.script));
    EXPECT_EQ(conv.m_currencies[USD].m_dRate, 0.94505);
    EXPECT_FALSE(std::filesystem::exists("Euro.htm"));
    EXPECT_FALSE(std::filesystem::exists("Euro.cfg"));
    EXPECT_TRUE(conv.sounds.empty());
    EXPECT_EQ(conv.rateDateField, "04/01/2001");
  }
}

TEST_F(EditCountryValuesTest, RowNumbersOutsideTheTableOpenNothing) {
  // Valid numbers run from 1 to EURO_CURRENCIES, so 0 and EURO_CURRENCIES + 1 are the nearest
  // values outside at either end.
  for (const int n : {0, -1, EURO_CURRENCIES + 1}) {
    SCOPED_TRACE(n);
    // If a dialog did open, the script would cancel it, so the test would fail on the returned
    // value instead of waiting in a modal loop.
    EXPECT_FALSE(Edit(n, [](CCountryValuesDlg& dlg) { Click(dlg, IDCANCEL); }));
    EXPECT_TRUE(conv.sounds.empty());
  }
}

}  // namespace
}  // namespace tallimer
