// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: its template, links and targets, and the command that opens it.
#include "about_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <functional>
#include <string>

#include "accessible_checks.h"
#include "color_of.h"
#include "dialog_units.h"
#include "modal_script.h"
#include "palettes.h"
#include "qstring_print.h"
#include "resource_numbers.h"
#include "resources.h"
#include "scripted_associations.h"
#include "scripted_boxes.h"
#include "string_checks.h"
#include "text_codec.h"

namespace tallimer {
namespace {

using test::EndsWith;

QStringList TextsOf(const QDialog& dialog) {
  QStringList texts;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
  return texts;
}

// The box as its modal run shows it.
class OpenedAboutBox : public CAboutBoxDlg {
 public:
  // Running the initialisation here fills the box without a modal loop, so a test can read its
  // controls at once. The box stays hidden until a test calls show().
  OpenedAboutBox() { OnInitDialog(); }
};

TEST(AboutBoxTest, TemplateTextsLogoAndButton) {
  OpenedAboutBox dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About the Tallimer"));
  // The numbers passed to units are template units, not pixels. Converting them with the dialog
  // font keeps the expected sizes right whatever pixel size that font has.
  const platform::DialogUnits units(platform::DialogFont());
  EXPECT_EQ(dialog.size(), QSize(units.X(262), units.Y(100)));

  const QStringList texts = TextsOf(dialog);
  // The list lookup compares whole strings, so a label that merely contains one of these texts
  // does not satisfy it.
  for (const char* text : {"Tallimer version 3.0", "Windows implementation made by",
                           "Original design of the Web version of the Tallimer made by",
                           ABOUT_NOTICE_LINE1, ABOUT_NOTICE_LINE2}) {
    EXPECT_TRUE(texts.contains(platform::FromAnsi(text))) << text;
  }

  // The logo is recognised as the label that carries a pixmap; if several did, the last one found
  // would be checked. The assertion below must come before the pointer is used.
  const QLabel* logo = nullptr;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (!label->pixmap().isNull()) logo = label;
  }
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->size(), res::BitmapSize(IDB_LOGO));
  EXPECT_EQ(logo->pos(), QPoint(units.X(190), 0));

  auto* ok = dialog.ItemAs<QPushButton>(IDOK);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), QStringLiteral("OK"));
  EXPECT_EQ(ok->geometry(), units.Rect(226, 82, 32, 14));
}

TEST(AboutBoxTest, OkAndEnterCloseIt) {
  for (const bool byEnter : {false, true}) {
    SCOPED_TRACE(byEnter);
    QWidget mainWindow;
    // The script runs while OpenAboutBox is still inside its modal call, so the result is read
    // there, while the dialog object still exists.
    EXPECT_TRUE(test::DriveModal<CAboutBoxDlg>([&] { OpenAboutBox(&mainWindow); },
                                               [&](CAboutBoxDlg& dialog) {
                                                 EXPECT_EQ(dialog.parentWidget(), &mainWindow);
                                                 if (byEnter) {
                                                   // Enter goes to the dialog itself, not to the
                                                   // button, so this way passes only if OK acts as the
                                                   // default button.
                                                   QTest::keyClick(&dialog, Qt::Key_Return);
                                                 } else {
                                                   dialog.ItemAs<QPushButton>(IDOK)->click();
                                                 }
                                                 EXPECT_EQ(dialog.result(), IDOK);
                                               }));
  }
}

TEST(AboutBoxTest, MailLinksShowTheAddressAndOpenAMailWithTheSubject) {
  OpenedAboutBox dialog;
  for (const CLinkStatic* link : {&dialog.m_linkAuthor, &dialog.m_linkDesigner}) {
    const std::string address = platform::ToAnsi(link->text());
    // The target is built around the visible text: a link showing X must open
    // mailto:X?Subject=Tallimer, and its tooltip repeats that target.
    EXPECT_EQ(link->Target(), "mailto:" + address + "?Subject=Tallimer");
    EXPECT_EQ(link->toolTip(), platform::FromAnsi(link->Target()));
    // Installation data: reserved example names only.
    EXPECT_TRUE(EndsWith(address, ".example")) << address;
    // The widget is exactly as wide as its text, so the empty space to the right of the words does
    // not belong to the link.
    EXPECT_EQ(link->width(), QFontMetrics(link->font()).horizontalAdvance(link->text()));
    EXPECT_TRUE(link->font().underline());
    EXPECT_FALSE(link->IsVisited());
  }
  // Both links pass the same checks in the loop, which would not notice one address being used
  // twice; this comparison does.
  EXPECT_NE(dialog.m_linkAuthor.Target(), dialog.m_linkDesigner.Target());
  EXPECT_EQ(dialog.m_linkAuthor.objectName(), QString::number(IDC_ABOUT_AUTHOR));
  EXPECT_EQ(dialog.m_linkDesigner.objectName(), QString::number(IDC_ABOUT_DESIGNER));
}

TEST(AboutBoxTest, PageLinkShowsThePageAndOpensItsFolder) {
  OpenedAboutBox dialog;
  const std::string shown = platform::ToAnsi(dialog.m_linkWeb.text());
  const std::string target = dialog.m_linkWeb.Target();
  EXPECT_TRUE(EndsWith(shown, "/tools/tallimer/default.htm")) << shown;
  EXPECT_TRUE(EndsWith(target, "/tools/tallimer/")) << target;
  // The text names the page and the target stops at its folder, so the two differ by exactly
  // "default.htm".
  EXPECT_EQ(shown, target + "default.htm");
  EXPECT_EQ(dialog.m_linkWeb.toolTip(), platform::FromAnsi(target));
  // The host is cut out of the URL first, because the path follows it and a check on the end of
  // the whole string would never see it.
  EXPECT_TRUE(QUrl(QString::fromStdString(target)).host().endsWith(QStringLiteral(".example")));
  EXPECT_EQ(dialog.m_linkWeb.objectName(), QString::number(IDC_ABOUT_WEB));
}

TEST(AboutBoxTest, ClickedLinkOpensItsTargetAndANewBoxStartsUnvisited) {
  test::ScriptedBoxes boxes;
  test::RecordedLaunches launches;
  test::ScriptedAssociations associations;
  associations.defaults[QStringLiteral("x-scheme-handler/http")] = QStringLiteral("web.desktop");
  // Each launch is answered as started, so a click has no failure to report and the list of
  // message boxes must still be empty at the end.
  launches.otherwise = platform::LaunchResult::STARTED;
  {
    // This scope destroys the first box before the second is built. The second can then be
    // unvisited only if the mark is not kept outside the box.
    OpenedAboutBox dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(&dialog.m_linkWeb, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    ASSERT_EQ(launches.calls.size(), 1u);
    EXPECT_EQ(launches.calls[0].arguments,
              QStringList{QString::fromStdString(dialog.m_linkWeb.Target())});
    EXPECT_TRUE(dialog.m_linkWeb.IsVisited());
  }
  OpenedAboutBox again;
  EXPECT_FALSE(again.m_linkWeb.IsVisited());
  EXPECT_TRUE(boxes.boxes.empty());
}

// The links stay readable (4.5:1) on the box's background under a light and a
// dark desktop palette, in each of their states; under the light default they
// keep their colours.
TEST(AboutBoxTest, LinksAreReadableUnderEveryPalette) {
  for (const auto& [paletteName, palette] : test::DesktopPalettes()) {
    SCOPED_TRACE(paletteName);
    // The palette is set before the dialog is built and, being declared first, is restored only
    // after the dialog is gone.
    const test::ScopedAppPalette desktop(palette);
    OpenedAboutBox dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QColor background = dialog.palette().color(QPalette::Window);
    // Lightness runs from 0 to 255. White, at 255, counts as light, and a background of exactly
    // 128 still counts as dark.
    const bool light = background.lightness() > 128;
    for (CLinkStatic* link : {&dialog.m_linkAuthor, &dialog.m_linkDesigner, &dialog.m_linkWeb}) {
      SCOPED_TRACE(link->objectName().toStdString());
      // A move event without buttons, sent straight to the link, puts it in or out of the hover
      // state without depending on where the real pointer is.
      const auto move = [link](QPoint local) {
        QMouseEvent event(QEvent::MouseMove, QPointF(local), QPointF(link->mapToGlobal(local)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(link, &event);
      };
      // The order matters because the states add up. "normal" does nothing and so must come first,
      // and "hover" is entered on a link that is already marked visited.
      const std::pair<const char*, std::function<void()>> states[] = {
          {"normal", [] {}},
          {"visited", [link] { link->MarkVisited(true); }},
          {"hover", [&] { move(QPoint(2, 2)); }},
      };
      for (const auto& [state, enter] : states) {
        SCOPED_TRACE(state);
        enter();
        const QColor drawn = link->DrawnColor();
        EXPECT_GE(platform::ContrastRatio(drawn, background), platform::TEXT_CONTRAST)
            << drawn.name().toStdString() << " on " << background.name().toStdString();
        // The underline is drawn in the text's colour itself.
        EXPECT_TRUE(test::HasPixelOf(dialog.grab(link->geometry()).toImage(),
                                     QRect(QPoint(0, 0), link->size()), drawn))
            << drawn.name().toStdString();
        // On a light background the drawn colour must equal the link's own text colour. On a dark
        // one it may differ as long as the contrast holds, and the hover colour is left out of
        // this comparison.
        if (light && std::string(state) != "hover") {
          EXPECT_EQ(drawn, test::ColorOf(link->TextColor()));
        }
      }
      // A point outside the link ends the hover before the next link is tested.
      move(QPoint(-5, -5));
    }
  }
}

// From the keyboard: OK has the focus first, Tab visits the three links from
// top to bottom and back to OK, and Enter or Space on a link opens it.
TEST(AboutBoxTest, LinksAreReachedAndOpenedFromTheKeyboard) {
  test::ScriptedBoxes boxes;
  test::RecordedLaunches launches;
  test::ScriptedAssociations associations;  // the desktop names no application: the opener
  launches.otherwise = platform::LaunchResult::STARTED;
  QWidget mainWindow;
  EXPECT_TRUE(test::DriveModal<CAboutBoxDlg>(
      [&] { OpenAboutBox(&mainWindow); },
      [&](CAboutBoxDlg& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_EQ(dialog.focusWidget(), dialog.Item(IDOK));
        // The order of this table is the expected Tab order, and each link gets a different key,
        // so the three opening keys are all covered.
        const std::pair<CLinkStatic*, Qt::Key> links[] = {{&dialog.m_linkAuthor, Qt::Key_Return},
                                                          {&dialog.m_linkDesigner, Qt::Key_Space},
                                                          {&dialog.m_linkWeb, Qt::Key_Enter}};
        for (const auto& [link, key] : links) {
          SCOPED_TRACE(link->objectName().toStdString());
          // Tab is sent to whatever has the focus: OK in the first round, the previous link after
          // that. Each round therefore checks a single step of the chain.
          QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
          ASSERT_EQ(dialog.focusWidget(), link);
          const size_t before = launches.calls.size();
          // Key_Enter is the key on the numeric pad, which Qt reports with the keypad modifier;
          // Key_Return is the one on the main block.
          QTest::keyClick(link, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
          ASSERT_EQ(launches.calls.size(), before + 1);
          EXPECT_EQ(launches.calls.back().arguments,
                    QStringList{QString::fromStdString(link->Target())});
          EXPECT_TRUE(link->IsVisited());
          // The key must be used up by the link. If it went on to the dialog, the default button
          // would close the box.
          EXPECT_TRUE(dialog.isVisible());
        }
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), dialog.Item(IDOK));
        // The focus is back on OK, so this key closes the box and lets the modal call return.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
      }));
  EXPECT_TRUE(boxes.boxes.empty());
}

// To assistive technology each is a link named by its text and described by its
// target, whose action opens it as a click does.
TEST(AboutBoxTest, LinksAreLinksToAssistiveTechnology) {
  test::ScriptedBoxes boxes;
  test::RecordedLaunches launches;
  test::ScriptedAssociations associations;
  launches.otherwise = platform::LaunchResult::STARTED;
  OpenedAboutBox dialog;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  for (CLinkStatic* link : {&dialog.m_linkAuthor, &dialog.m_linkDesigner, &dialog.m_linkWeb}) {
    SCOPED_TRACE(link->objectName().toStdString());
    QAccessibleInterface* accessible = test::AccessibleOf(link);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Link);
    EXPECT_EQ(accessible->text(QAccessible::Name), link->text());
    EXPECT_EQ(accessible->text(QAccessible::Description), platform::FromAnsi(link->Target()));
    EXPECT_TRUE(accessible->state().focusable);
    // "Traversed" is the accessible form of the visited mark: clear before the action, set after
    // it.
    EXPECT_FALSE(accessible->state().traversed);
    const size_t before = launches.calls.size();
    test::DoAccessibleAction(link, QAccessibleActionInterface::pressAction());
    // Opened once the request has been answered, as a click opens it.
    QTRY_COMPARE(launches.calls.size(), before + 1);
    EXPECT_EQ(launches.calls.back().arguments, QStringList{QString::fromStdString(link->Target())});
    EXPECT_TRUE(accessible->state().traversed);
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
}  // namespace tallimer
