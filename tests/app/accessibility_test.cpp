// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as assistive technology sees and works it: a field's text set
// by it computes, "Rounded off" ticked by it recomputes, the summary line and
// the rates' date are the window's status, and the summary is announced.
#include <QAccessible>
#include <QCheckBox>
#include <QImage>
#include <QTest>
#include <QTextEdit>

#include "accessible_checks.h"
#include "qstring_print.h"
#include "window_fixture.h"

namespace tallimer::test {
namespace {

class AccessibilityTest : public WindowTest {
 protected:
  std::string SummaryText() {
    return platform::ToAnsi(static_cast<QLineEdit*>(Control(IDC_SUMMARY))->text());
  }
};

// Every way assistive technology (or any code but the window's own) changes a
// field's text computes as typing does.
TEST_F(AccessibilityTest, TextSetByAssistiveTechnologyComputes) {
  struct Way {
    const char* name;
    void (*set)(QLineEdit*);
  };
  const Way ways[] = {
      {"the value",
       [](QLineEdit* edit) { AccessibleOf(edit)->setText(QAccessible::Value, "100"); }},
      {"inserted text",
       [](QLineEdit* edit) { AccessibleOf(edit)->editableTextInterface()->insertText(0, "100"); }},
      {"replaced text",
       [](QLineEdit* edit) {
         edit->setText(QStringLiteral("7"));
         AccessibleOf(edit)->editableTextInterface()->replaceText(0, 1, "100");
       }},
      {"another program part", [](QLineEdit* edit) { edit->setText(QStringLiteral("100")); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    CConverterDlg& dlg = Open();
    way.set(Field(DEM));
    EXPECT_EQ(FieldText(DEM), "100");
    EXPECT_EQ(FieldText(EUR), "51.13");
    EXPECT_EQ(FieldText(GBP), "32.20");
    EXPECT_EQ(SummaryText(), "100 DEM = 51.13 EUR");
    EXPECT_EQ(dlg.m_nLastSource, DEM);
    m_dlg.reset();
  }
}

// A tick set by any means recomputes, as a click does; the window's own
// writes of the box stay silent.
TEST_F(AccessibilityTest, RoundedOffTickedByAnyMeansRecomputes) {
  struct Way {
    const char* name;
    void (*tick)(QCheckBox*);
  };
  const Way ways[] = {
      {"click", [](QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton); }},
      {"space key",
       [](QCheckBox* box) {
         box->setFocus();
         QTest::keyClick(box, Qt::Key_Space);
       }},
      {"toggle action",
       [](QCheckBox* box) { DoAccessibleAction(box, QAccessibleActionInterface::toggleAction()); }},
      {"another program part", [](QCheckBox* box) { box->setChecked(false); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    CConverterDlg& dlg = Open();
    ASSERT_NO_FATAL_FAILURE(Activate());
    QTest::keyClicks(Field(DEM), "100");
    m_sounds.sounds.clear();
    way.tick(static_cast<QCheckBox*>(Control(IDC_ROUNDEDOFF)));
    EXPECT_EQ(dlg.m_bRoundedOff, 0);
    EXPECT_EQ(FieldText(EUR), "      51.129188");
    EXPECT_EQ(m_sounds.sounds, std::vector<int>{IDR_WAVE_CORRECTED});
    // Once only: the recomputation writes the box back without a second one.
    dlg.UpdateData(false);
    EXPECT_EQ(m_sounds.sounds.size(), 1u);
    m_dlg.reset();
  }
}

// The summary line and the rates' date are the status of the application's
// main window; their texts can be read and measured.
TEST_F(AccessibilityTest, SummaryAndDateAreTheStatusOfTheMainWindow) {
  CConverterDlg& dlg = Open();
  EXPECT_EQ(AccessibleRole(&dlg), QAccessible::Window);
  QTest::keyClicks(Field(DEM), "100");
  // The date of the built-in rates is followed by their age on a line of its own.
  const QString age = static_cast<QTextEdit*>(Control(IDC_RATEDATE))->toPlainText().mid(10);
  ASSERT_TRUE(age.startsWith(QLatin1Char('\n'))) << age.toStdString();
  const struct {
    int nId;
    const char* name;
    QString text;
  } statuses[] = {
      {IDC_SUMMARY, "Summary", QStringLiteral("100 DEM = 51.13 EUR")},
      {IDC_RATEDATE, "Date of the exchange values", QStringLiteral("04/01/2001") + age}};
  for (const auto& status : statuses) {
    SCOPED_TRACE(status.name);
    QWidget* control = Control(status.nId);
    QAccessibleInterface* accessible = AccessibleOf(control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StatusBar);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromLatin1(status.name));
    EXPECT_EQ(accessible->text(QAccessible::Value), status.text);
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_EQ(accessible->editableTextInterface(), nullptr);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    const QString& expected = status.text;
    ASSERT_EQ(text->characterCount(), expected.size());
    EXPECT_EQ(text->text(0, text->characterCount()), expected);
    EXPECT_EQ(text->text(4, 7), expected.mid(4, 3));
    // Each character's rectangle holds its ink and leads back to it.
    const QImage image = control->grab().toImage();
    const QColor background = image.pixelColor(control->width() - 3, control->height() / 2);
    for (int i = 0; i < text->characterCount(); ++i) {
      SCOPED_TRACE(i);
      const QRect screen = text->characterRect(i);
      ASSERT_FALSE(screen.isEmpty());
      EXPECT_EQ(text->offsetAtPoint(screen.center()), i);
      if (expected.at(i).isSpace()) continue;
      const QRect local(control->mapFromGlobal(screen.topLeft()), screen.size());
      bool ink = false;
      for (int y = local.top(); y <= local.bottom(); ++y) {
        for (int x = local.left(); x <= local.right(); ++x) {
          ink = ink || image.pixelColor(x, y) != background;
        }
      }
      EXPECT_TRUE(ink) << local.x() << "," << local.y();
    }
    text->setSelection(0, 1, 3);
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(1, 3));
    EXPECT_EQ(text->selectionCount(), 1);
  }
}

// The focused field is described by the summary after each of its changes,
// which a screen reader reads with the field (the events that carry them to
// assistive technology are checked through the real stack, tests/accessibility).
TEST_F(AccessibilityTest, FocusedFieldIsDescribedByTheSummary) {
  Open();
  ASSERT_NO_FATAL_FAILURE(Activate());
  Field(DEM)->setFocus();
  const std::pair<const char*, const char*> keys[] = {{"1", "1 DEM = 0.51 EUR"},
                                                      {"0", "10 DEM = 5.11 EUR"}};
  for (const auto& [key, summary] : keys) {
    QTest::keyClicks(Field(DEM), key);
    EXPECT_EQ(SummaryText(), summary);
    EXPECT_EQ(AccessibleOf(Field(DEM))->text(QAccessible::Description),
              QString::fromLatin1(summary));
  }

  // Tabbing on: the next field takes the description, the one left has none.
  QTest::keyClick(Field(DEM), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Field(GBP));
  EXPECT_EQ(Field(GBP)->accessibleDescription(), QStringLiteral("3.22 GBP = 5.11 EUR"));
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    if (k == GBP) continue;
    EXPECT_TRUE(Field(k)->accessibleDescription().isEmpty()) << k;
  }
}

// Each name labels its row's field: the relation screen readers follow.
TEST_F(AccessibilityTest, NamesLabelTheirFields) {
  Open();
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    SCOPED_TRACE(k);
    const auto labels = AccessibleOf(Field(k))->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->object(), Label(k));
  }
}

}  // namespace
}  // namespace tallimer::test
