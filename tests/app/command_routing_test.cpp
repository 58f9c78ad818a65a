// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own controls and mouse reach the dialogs and output commands.
#include <QTest>
#include <QTimer>

#include "about_box.h"
#include "country_values_dlg.h"
#include "modal_script.h"
#include "settings_dlg.h"
#include "window_fixture.h"

namespace tallimer::test {
namespace {

using CommandRoutingTest = WindowTest;

constexpr int FRF = 4, USD = 17;

// The class of a modal dialog that `act` opens (closed at once), empty for none:
// a dialog that should not open cannot hang the test.
QString ModalDialogOpenedBy(const std::function<void()>& act) {
  QString seen;
  QTimer guard;
  guard.setInterval(0);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      seen = QString::fromLatin1(dlg->metaObject()->className());
      dlg->reject();
    }
  });
  guard.start();
  act();
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  return seen;
}

// The caption of the modal dialog that `act` opens, which is then closed.
template <class Dlg>
QString CaptionOfDialogOpenedBy(const std::function<void()>& act) {
  QString caption;
  EXPECT_TRUE(DriveModal<Dlg>(act, [&](Dlg& dlg) {
    caption = dlg.windowTitle();
    dlg.reject();
  }));
  return caption;
}

TEST_F(CommandRoutingTest, FlagButtonsOpenTheirRowsCountryValues) {
  Open(600, 420);
  const std::pair<int, const char*> cases[] = {
      {USD, "USA (US dollar)"}, {FRF, "France (Franc fran\347ais)"}, {0, "European (Euro)"}};
  for (const auto& [k, caption] : cases) {
    SCOPED_TRACE(caption);
    QWidget* flag = Control(IDC_FLAG_FIRST + k);
    EXPECT_EQ(CaptionOfDialogOpenedBy<CCountryValuesDlg>(
                  [&] { QTest::mouseClick(flag, Qt::LeftButton); }),
              platform::FromAnsi(caption));
  }
}

TEST_F(CommandRoutingTest, SettingsOpenFromTheirButtonAndARightClickOnTheBackground) {
  Open(600, 420);
  const QString caption = QStringLiteral("Current currencies and settings");
  EXPECT_EQ(CaptionOfDialogOpenedBy<CSettingsDlg>(
                [&] { QTest::mouseClick(Control(IDC_SETTINGS), Qt::LeftButton); }),
            caption);
  // Right of the summary line, above the column: the window's own surface.
  const QPoint background(590, 5);
  ASSERT_EQ(Dlg().childAt(background), nullptr);
  EXPECT_EQ(CaptionOfDialogOpenedBy<CSettingsDlg>(
                [&] { QTest::mouseClick(&Dlg(), Qt::RightButton, {}, background); }),
            caption);
}

TEST_F(CommandRoutingTest, OutputButtonsAskOrExplainFirst) {
  Open(600, 420);
  struct Case {
    int nId;
    const char* textStart;
    int answer;
  };
  const Case cases[] = {
      {IDC_PRINT, "No value to compute !", IDOK},
      {IDC_CLIPBOARD, "Do you want to put a copy of the screen in the Clipboard ?", IDNO},
      {IDC_WEBSITE, "Access to the Vantorq Suisse Web site\r\n", IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.textStart);
    m_boxes.boxes.clear();
    m_boxes.answers = {c.answer};
    QTest::mouseClick(Control(c.nId), Qt::LeftButton);
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].text.rfind(c.textStart, 0), 0u) << m_boxes.boxes[0].text;
  }
}

TEST_F(CommandRoutingTest, DoubleClickOnTheSurfaceOpensTheAboutBoxButNotOnAControl) {
  Open(600, 420);
  const QPoint background(590, 5);
  EXPECT_EQ(CaptionOfDialogOpenedBy<CAboutBoxDlg>(
                [&] { QTest::mouseDClick(&Dlg(), Qt::LeftButton, {}, background); }),
            QStringLiteral("About the Tallimer"));

  // A double click on a button is the button's: it opens nothing (the print
  // button only explains, twice, that nothing is computed).
  m_boxes.boxes.clear();
  EXPECT_EQ(ModalDialogOpenedBy([&] { QTest::mouseDClick(Control(IDC_PRINT), Qt::LeftButton); }),
            QString());
  for (const auto& box : m_boxes.boxes) EXPECT_EQ(box.text.rfind("No value to compute !", 0), 0u);
}

// The keyboard's way to the About box: F1, wherever the focus is.
TEST_F(CommandRoutingTest, F1OpensTheAboutBoxWhereverTheFocusIs) {
  Open(600, 420);
  for (QWidget* focus : {static_cast<QWidget*>(Field(USD)), Control(IDC_SETTINGS),
                         Control(IDC_QUIT), static_cast<QWidget*>(ComputeButton(0))}) {
    SCOPED_TRACE(focus->objectName().toStdString());
    Activate();  // again after each box: the offscreen platform has no window manager
    focus->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), focus);
    EXPECT_EQ(CaptionOfDialogOpenedBy<CAboutBoxDlg>([&] { QTest::keyClick(focus, Qt::Key_F1); }),
              QStringLiteral("About the Tallimer"));
    EXPECT_TRUE(Dlg().isVisible());
  }
  EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(CommandRoutingTest, SystemCommandOpensTheAboutBoxAfterMasking) {
  CConverterDlg& dlg = Open(600, 420);
  EXPECT_EQ(CaptionOfDialogOpenedBy<CAboutBoxDlg>([&] { dlg.OnSysCommand(IDM_ABOUTBOX | 0x3); }),
            QStringLiteral("About the Tallimer"));
  // Another system command opens nothing.
  EXPECT_EQ(ModalDialogOpenedBy([&] { dlg.OnSysCommand(0xF060); }), QString());
}

TEST(SystemCommandTest, OpensTheAboutBoxOnlyForTheAboutEntry) {
  QWidget mainWindow;
  struct Case {
    unsigned id;
    bool about;
  };
  // The system keeps the low four bits of a command for itself.
  for (const Case c :
       {Case{static_cast<unsigned>(IDM_ABOUTBOX), true},
        Case{static_cast<unsigned>(IDM_ABOUTBOX) | 0x000Fu, true}, Case{0xF060u, false},  // close
        Case{0xF010u, false},                                                             // move
        Case{0xF000u, false},                                                             // size
        Case{static_cast<unsigned>(IDM_ABOUTBOX) + 0x10u, false}}) {
    SCOPED_TRACE(c.id);
    bool handled = false;
    const bool opened =
        DriveModal<CAboutBoxDlg>([&] { handled = HandleSysCommand(c.id, &mainWindow); },
                                 [](CAboutBoxDlg& dialog) { dialog.reject(); });
    EXPECT_EQ(opened, c.about);
    EXPECT_EQ(handled, c.about);
  }
}

}  // namespace
}  // namespace tallimer::test
