// SPDX-License-Identifier: GPL-3.0-or-later
// Live conversion as the user types, the summary on focus, the keyboard (tab
// order, Enter, Esc) and the ways the window closes.
#include <QCheckBox>
#include <QClipboard>
#include <QTest>
#include <QTextEdit>
#include <filesystem>
#include <set>

#include "window_fixture.h"

namespace tallimer::test {
namespace {

using TypingTest = WindowTest;

TEST_F(TypingTest, TypingAnAmountFillsEveryOtherField) {
  Open();
  QTest::keyClicks(Field(DEM), "100");

  const std::pair<int, const char*> expected[] = {
      {EUR, "51.13"}, {FRF, "335.39"}, {ITL, "99000"}, {ATS, "703.55"},
      {BEF, "2063"},  {GBP, "32.20"},  {JPY, "5525"},  {DEM, "100"},
  };
  for (const auto& [k, text] : expected) EXPECT_EQ(FieldText(k), text) << k;
  for (int k = 0; k < EURO_CURRENCIES; ++k) EXPECT_FALSE(FieldText(k).empty()) << k;
  EXPECT_EQ(platform::ToAnsi(static_cast<QLineEdit*>(Control(IDC_SUMMARY))->text()),
            "100 DEM = 51.13 EUR");
  EXPECT_EQ(Title(), "Vantorq  Tallimer      Deutsche Mark");
  EXPECT_EQ(Dlg().m_currencies[DEM].m_nChangeCount, 3);
  EXPECT_TRUE(m_sounds.sounds.empty());
}

TEST_F(TypingTest, EveryKeystrokeComputesOnceAndWritingTheFieldsComputesNothing) {
  CConverterDlg& dlg = Open();
  QTest::keyClicks(Field(ITL), "2");
  EXPECT_EQ(dlg.m_currencies[ITL].m_nChangeCount, 1);
  EXPECT_DOUBLE_EQ(dlg.m_currencies[0].m_dValue, 2 / 1936.27);
  QTest::keyClicks(Field(ITL), "5");
  EXPECT_EQ(dlg.m_currencies[ITL].m_nChangeCount, 2);
  EXPECT_DOUBLE_EQ(dlg.m_currencies[0].m_dValue, 25 / 1936.27);
  EXPECT_EQ(FieldText(ITL), "25");
  // The program's own writes into the other 22 fields reported no change.
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    if (k == ITL) continue;
    EXPECT_EQ(dlg.m_currencies[static_cast<size_t>(k)].m_nChangeCount, 0) << k;
  }

  // A deleted character recomputes too.
  QTest::keyClick(Field(ITL), Qt::Key_Backspace);
  EXPECT_EQ(dlg.m_currencies[ITL].m_nChangeCount, 3);
  EXPECT_DOUBLE_EQ(dlg.m_currencies[0].m_dValue, 2 / 1936.27);
}

TEST_F(TypingTest, PasteComputesOnce) {
  CConverterDlg& dlg = Open();
  QApplication::clipboard()->setText(QStringLiteral("1000"));
  Field(DEM)->setFocus();
  QTest::keyClick(Field(DEM), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(FieldText(DEM), "1000");
  EXPECT_EQ(dlg.m_currencies[DEM].m_nChangeCount, 1);
  EXPECT_EQ(FieldText(0), "511.29");
}

TEST_F(TypingTest, CorrectedTextIsRewrittenAndSounds) {
  Open();
  QTest::keyClicks(Field(DEM), "12,");
  // The comma became a point: the source field shows the recomputed amount,
  // with the caret after the point and the decimals the format filled in
  // selected, where the next digits go.
  EXPECT_EQ(FieldText(DEM), "12.00");
  EXPECT_EQ(Field(DEM)->cursorPosition(), 3);
  EXPECT_EQ(Field(DEM)->selectedText(), QStringLiteral("00"));
  EXPECT_EQ(m_sounds.sounds, std::vector<int>{IDR_WAVE_CORRECTED});
}

// Typed key by key, as people type: a decimal comma, or a letter by mistake,
// and typing goes on where it was.
TEST_F(TypingTest, TypingGoesOnWhereItWasAfterACorrection) {
  struct Case {
    const char* name;
    int row;
    const char* keys;
    const char* field;
    const char* euro;
    const char* summary;
  };
  const Case cases[] = {
      {"comma, Deutsche Mark", DEM, "100,5", "100.5", "51.38", "100.5 DEM = 51.38 EUR"},
      {"comma, Swiss franc", CHF, "2,50", "2.50", "1.65", "2.50 CHF = 1.65 EUR"},
      {"comma after thousands", DEM, "1234,56", "1234.56", "631.22", "1'234.56 DEM = 631.22 EUR"},
      {"comma, lira without decimals", ITL, "100,5", "100.5", "0.05", "100.5 ITL = 0.05 EUR"},
      {"comma first", DEM, ",5", ".5", "0.26", ".5 DEM = 0.26 EUR"},
      {"a letter by mistake", DEM, "12a5", "125.00", "63.91", "125.00 DEM = 63.91 EUR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    QTest::keyClicks(Field(c.row), c.keys);
    EXPECT_EQ(FieldText(c.row), c.field);
    EXPECT_EQ(FieldText(EUR), c.euro);
    EXPECT_EQ(platform::ToAnsi(static_cast<QLineEdit*>(Control(IDC_SUMMARY))->text()), c.summary);
    m_dlg.reset();
  }
}

// Unrounded, the six decimals the format fills in give way to the typed ones.
TEST_F(TypingTest, ADecimalCommaInTheUnroundedDisplay) {
  Open();
  QTest::mouseClick(Control(IDC_ROUNDEDOFF), Qt::LeftButton);
  QTest::keyClicks(Field(DEM), "100,");
  EXPECT_EQ(FieldText(DEM), "100.000000");
  EXPECT_EQ(Field(DEM)->selectedText(), QStringLiteral("000000"));
  QTest::keyClicks(Field(DEM), "25");
  EXPECT_EQ(FieldText(DEM), "100.25");
  EXPECT_EQ(FieldText(EUR), "      51.257011");
}

TEST_F(TypingTest, RoundedOffBoxSwitchesEveryRowAndRecomputes) {
  CConverterDlg& dlg = Open();
  auto* box = static_cast<QCheckBox*>(Control(IDC_ROUNDEDOFF));
  EXPECT_TRUE(box->isChecked());
  QTest::keyClicks(Field(DEM), "100");
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(dlg.m_bRoundedOff, 0);
  EXPECT_EQ(FieldText(0), "      51.129188");
  EXPECT_EQ(FieldText(4), "     335.385489");
  EXPECT_EQ(m_sounds.sounds, std::vector<int>{IDR_WAVE_CORRECTED});
}

TEST_F(TypingTest, ComputeButtonRecomputesFromItsRow) {
  CConverterDlg& dlg = Open();
  QTest::keyClicks(Field(ITL), "1936.27");
  QTest::mouseClick(ComputeButton(DEM), Qt::LeftButton);
  EXPECT_EQ(dlg.m_nLastSource, DEM);
  EXPECT_EQ(FieldText(0), "1.00");
  EXPECT_EQ(Title(), "Vantorq  Tallimer      Deutsche Mark");
}

// A source row waiting in the amount-limit question survives a relayout.
TEST_F(TypingTest, ResizeDuringAQuestionKeepsTheSourceRow) {
  CConverterDlg& dlg = Open();
  m_boxes.answers = {IDYES};
  m_boxes.whileShown = [&](const platform::MessageBoxRequest&) {
    dlg.resize(700, 480);
    Settle();
  };
  QTest::keyClicks(Field(DEM), "2000000000000");
  ASSERT_EQ(m_boxes.boxes.size(), 1u);
  EXPECT_EQ(FieldText(DEM), "99999999999.00");
  EXPECT_DOUBLE_EQ(dlg.m_currencies[0].m_dValue, 99999999999.0 / 1.95583);
  EXPECT_EQ(dlg.m_nLastSource, DEM);
}

TEST_F(TypingTest, FocusOnAFieldShowsItsSummary) {
  Open();
  ASSERT_NO_FATAL_FAILURE(Activate());
  Field(DEM)->setFocus();
  QTest::keyClicks(Field(DEM), "100");
  QTest::keyClick(Field(DEM), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Field(GBP));
  EXPECT_EQ(platform::ToAnsi(static_cast<QLineEdit*>(Control(IDC_SUMMARY))->text()),
            "32.20 GBP = 51.13 EUR");
  EXPECT_EQ(Title(), "Vantorq  Tallimer      Pound sterling");
  // Nothing was computed on the way.
  EXPECT_EQ(Dlg().m_nLastSource, DEM);
  EXPECT_EQ(Dlg().m_currencies[GBP].m_nChangeCount, 0);
}

TEST_F(TypingTest, TabVisitsEveryControlInTheTemplateOrder) {
  Open();
  ASSERT_NO_FATAL_FAILURE(Activate());
  ASSERT_EQ(QApplication::focusWidget(), Control(IDC_SETTINGS)) << "the first tab stop";

  std::vector<int> expected = {IDC_SETTINGS,  IDC_BACKCOLOR, IDC_WEBSITE,
                               IDC_CLIPBOARD, IDC_ROTATE,    IDC_QUIT};
  for (int k = 0; k <= 11; ++k) expected.push_back(IDC_COMPUTE_FIRST + k);
  for (int k = 0; k < 23; ++k) expected.push_back(IDC_AMOUNT_FIRST + k);
  for (int k = 0; k < 23; ++k) expected.push_back(IDC_FLAG_FIRST + k);
  expected.insert(expected.end(), {IDC_UPDATE, IDC_PRINT, IDC_ROUNDEDOFF});
  for (int k = 12; k < 23; ++k) expected.push_back(IDC_COMPUTE_FIRST + k);

  std::vector<int> visited;
  for (size_t i = 0; i < expected.size() + 1; ++i) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    visited.push_back(focus->objectName().mid(3).toInt());
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  expected.push_back(IDC_SETTINGS);  // round again
  EXPECT_EQ(visited, expected);
}

TEST_F(TypingTest, AmountFieldsCarryTheirCountryAndCurrency) {
  Open();
  std::set<QString> names;
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    const QString name = Field(k)->accessibleName();
    const CurrencyEntry& row = Dlg().m_currencies[static_cast<size_t>(k)];
    EXPECT_TRUE(name.contains(platform::FromAnsi(row.m_strCountryName))) << k;
    EXPECT_TRUE(name.contains(platform::FromAnsi(row.m_strCurrencyName))) << k;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(EURO_CURRENCIES));
}

TEST_F(TypingTest, EnterPlaysTheSoundAndKeepsTheWindowOpen) {
  Open();
  ASSERT_NO_FATAL_FAILURE(Activate());
  Field(DEM)->setFocus();
  QTest::keyClick(Field(DEM), Qt::Key_Return);
  QTest::keyClick(Field(DEM), Qt::Key_Enter, Qt::KeypadModifier);
  Settle();
  EXPECT_TRUE(Dlg().isVisible());
  EXPECT_EQ(m_sounds.sounds, (std::vector<int>{IDR_WAVE_DONE, IDR_WAVE_DONE}));
  for (int k = 0; k < EURO_CURRENCIES; ++k) EXPECT_EQ(FieldText(k), "") << k;
  EXPECT_FALSE(std::filesystem::exists("Euro.cfg"));

  // On a focused button, Enter presses it.
  Control(IDC_ROTATE)->setFocus();
  const int start = Dlg().m_nIndStart;
  QTest::keyClick(Control(IDC_ROTATE), Qt::Key_Return);
  EXPECT_EQ(Dlg().m_nIndStart, start + 1);
}

TEST_F(TypingTest, QuitEscAndTheCloseBoxWriteTheConfigurationAndClose) {
  enum class Way { QUIT, ESC, CLOSE_BOX };
  for (const Way way : {Way::QUIT, Way::ESC, Way::CLOSE_BOX}) {
    SCOPED_TRACE(static_cast<int>(way));
    std::filesystem::remove("Euro.cfg");
    Open();
    ASSERT_NO_FATAL_FAILURE(Activate());
    if (way == Way::QUIT) {
      QTest::mouseClick(Control(IDC_QUIT), Qt::LeftButton);
    } else if (way == Way::ESC) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
      EXPECT_TRUE(Dlg().close());
    }
    EXPECT_FALSE(Dlg().isVisible());
    EXPECT_EQ(Dlg().result(), IDCANCEL);
    EXPECT_TRUE(std::filesystem::exists("Euro.cfg"));
    EXPECT_TRUE(m_boxes.boxes.empty()) << "no question";
    // Written once: nothing writes it again afterwards.
    std::filesystem::remove("Euro.cfg");
    Settle();
    m_dlg.reset();
    EXPECT_FALSE(std::filesystem::exists("Euro.cfg"));
  }
}

}  // namespace
}  // namespace tallimer::test
