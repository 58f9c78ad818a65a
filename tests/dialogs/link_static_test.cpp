// SPDX-License-Identifier: GPL-3.0-or-later
// The hyperlink control: its size, colours, mouse capture, and what a click
// opens or explains.
#include "link_static.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "color_of.h"
#include "dialog_units.h"
#include "modal_script.h"
#include "scripted_associations.h"
#include "scripted_boxes.h"
#include "text_codec.h"

namespace tallimer {
namespace {

using test::ColorOf;

// A fixed grey instead of the desktop's own window colour, so that the contrast of the hover
// colour is measured against a known ground.
const QColor BACKGROUND(200, 200, 200);

// Gives each test a fresh link on a grey dialog, with message boxes, launches and the desktop's
// associations replaced by test objects. A test first sets fonts, targets or flags, then calls
// Attach, and calls Show only if it needs the mouse or the drawn pixels.
class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog = std::make_unique<QWidget>();
    dialog->setFont(platform::DialogFont());
    dialog->resize(400, 200);
    QPalette colors = dialog->palette();
    colors.setColor(QPalette::Window, BACKGROUND);
    dialog->setPalette(colors);
    dialog->setAutoFillBackground(true);
    // The dialog is the link's parent and deletes it, so this pointer must not be deleted and is
    // valid only as long as the dialog.
    link = new CLinkStatic(dialog.get());
    // A launch without an entry of its own in results succeeds, so a test lists just the programs
    // whose result matters to it.
    launches.otherwise = platform::LaunchResult::STARTED;
  }

  // The control as a dialog template places it, then attached.
  void Attach(const QString& text, QRect rect, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
    // The text, alignment and rectangle must be in place before PreSubclassWindow, which fits the
    // control to its text within that rectangle. A test can attach the same link again, because
    // the rectangle is set anew each time.
    link->setText(text);
    link->setAlignment(align);
    link->setGeometry(rect);
    link->PreSubclassWindow();
  }

  void Show() {
    // A widget can only grab the mouse while it is visible, so tests that hover or click call this
    // before they move the mouse.
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  }

  void MoveTo(QPoint local) {
    // The event goes straight to the link even if the point lies outside it, just as Qt delivers
    // moves to a widget that has grabbed the mouse. Coordinates below zero or beyond the size
    // therefore mean that the mouse has left. sendEvent returns after the event is handled, so the
    // tests can check the state at once.
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(link->mapToGlobal(local)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(link, &move);
  }

  // How many pixels of the control, as the dialog shows it, have exactly this colour
  // (the underline is drawn in the text colour without smoothing).
  int PixelsOf(const QColor& color) {
    // Grabbing through the dialog renders the link together with the grey behind it, and draws the
    // current state without waiting for a paint event. The number of pixels depends on the font
    // and the screen's scale, so the tests only compare it with zero.
    const QImage image = dialog->grab(link->geometry()).toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == color ? 1 : 0;
    }
    return count;
  }

  // Measured from the link's present font and text. When the control fills in its own text, this
  // has to be called after Attach.
  int TextWidth() const { return QFontMetrics(link->font()).horizontalAdvance(link->text()); }
  // The height of the text's line down to its descenders' last pixel.
  int TextHeight() const { return platform::TextLineHeight(link->font()); }

  // Members are destroyed in reverse order, so the dialog and the link it owns go last, after the
  // boxes, launches and associations declared below.
  std::unique_ptr<QWidget> dialog;
  CLinkStatic* link = nullptr;
  test::ScriptedBoxes boxes;
  test::RecordedLaunches launches;
  test::ScriptedAssociations associations;
};

// With no target set beforehand, the link takes its text as the target. The later SetTarget must
// change the tooltip alone: the visible text and the size fitted to it stay as they were.
TEST_F(LinkTest, AttachedControlIsAnUnderlinedLinkWithHandCursorAndItsTextAsTarget) {
  Attach(QStringLiteral("http://www.vantorq.example/"), QRect(10, 10, 300, 20));
  EXPECT_TRUE(link->font().underline());
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(link->Target(), "http://www.vantorq.example/");
  EXPECT_EQ(link->toolTip(), QStringLiteral("http://www.vantorq.example/"));
  EXPECT_EQ(link->TextColor(), RGB(0, 0, 238));
  // The hover colour is the desktop's 3D highlight.
  EXPECT_EQ(ColorOf(link->m_clrHover),
            QApplication::palette().color(QPalette::Active, QPalette::Light));

  // A new target shows in the tooltip; the control keeps the size of its text.
  link->SetTarget("mailto:someone@vantorq.example?Subject=Tallimer");
  EXPECT_EQ(link->toolTip(), QStringLiteral("mailto:someone@vantorq.example?Subject=Tallimer"));
  EXPECT_EQ(link->text(), QStringLiteral("http://www.vantorq.example/"));
  // The rectangle was 300 by 20, so this also proves that the left-aligned control was fitted to
  // its text, and not refitted to the longer target.
  EXPECT_EQ(link->size(), QSize(TextWidth(), TextHeight()));
}

TEST_F(LinkTest, ControlWithoutTextShowsItsTarget) {
  // The target has to be set before Attach, since the empty text is replaced while attaching. The
  // rectangle is only 20 pixels wide, so the width check shows that the fitting uses the text
  // filled in, not the empty one.
  link->SetTarget("http://www.vantorq.example/tools/");
  Attach(QString(), QRect(10, 10, 20, 20));
  EXPECT_EQ(link->text(), QStringLiteral("http://www.vantorq.example/tools/"));
  EXPECT_EQ(link->width(), TextWidth());
}

struct FitCase {
  const char* name;
  Qt::Alignment align;
  // Positive when the control has to shrink to its text, negative when it has to grow.
  int extraWidth;     // the rectangle's width minus the text's
  int expectedLeft;   // relative to the rectangle's left edge
  int widthOverText;  // the fitted width minus the text's
};

class FitToTextTest : public LinkTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitToTextTest, KeepsTheEdgeOrCentreOfItsAlignment) {
  const FitCase& c = GetParam();
  // The rectangle is built from the text's width, so the font and text must be set before
  // measuring, ahead of the same text being attached below.
  link->setFont(platform::DialogFont());
  link->setText(QStringLiteral("desktop.author@vantorq.example"));
  const int cx = QFontMetrics(link->font()).horizontalAdvance(link->text());
  const QRect rect(50, 30, cx + c.extraWidth, 20);
  Attach(link->text(), rect, c.align | Qt::AlignTop);

  // Centring moves both edges by half the difference, rounded towards zero. With 9 pixels extra,
  // each side gives up 4: the left edge moves by 4 and the width ends 1 over the text's. With -9,
  // each side gains 4, so the left edge moves by -4 and the width ends 1 short. Right alignment
  // moves the left edge by the whole difference, 9 or -8.
  EXPECT_EQ(link->x(), rect.x() + c.expectedLeft);
  EXPECT_EQ(link->width(), cx + c.widthOverText);
  EXPECT_EQ(link->y(), rect.y());
  EXPECT_EQ(link->height(), TextHeight());
}

INSTANTIATE_TEST_SUITE_P(Alignments, FitToTextTest,
                         ::testing::Values(
                             // Left: the left edge stays, the width becomes the text's.
                             FitCase{"LeftShrinks", Qt::AlignLeft, 9, 0, 0},
                             FitCase{"LeftGrows", Qt::AlignLeft, -8, 0, 0},
                             // Right: the right edge stays.
                             FitCase{"RightShrinksOdd", Qt::AlignRight, 9, 9, 0},
                             FitCase{"RightGrowsEven", Qt::AlignRight, -8, -8, 0},
                             // Centred: the centre stays; an odd difference leaves one pixel more
                             // when shrinking and one less when growing.
                             FitCase{"CentreShrinksEven", Qt::AlignHCenter, 8, 4, 0},
                             FitCase{"CentreShrinksOdd", Qt::AlignHCenter, 9, 4, 1},
                             FitCase{"CentreGrowsEven", Qt::AlignHCenter, -8, -4, 0},
                             FitCase{"CentreGrowsOdd", Qt::AlignHCenter, -9, -4, -1}),
                         [](const ::testing::TestParamInfo<FitCase>& p) {
                           // The name becomes part of the test's name, so it must be unique within
                           // the suite and consist of letters, digits and underscores.
                           return std::string(p.param.name);
                         });

TEST_F(LinkTest, CentredImageStyleKeepsTheVerticalCentre) {
  link->setFont(platform::DialogFont());
  const int cy = TextHeight();
  struct Case {
    int extraHeight, expectedTop, heightOverText;
  };
  // The height follows the same halving as a centred width. For 7 extra pixels the top moves down
  // 3 and the height loses 6, leaving 1 over; for -7 the top moves up 3 and the height gains 6,
  // leaving it 1 short.
  for (const Case c : {Case{6, 3, 0}, Case{7, 3, 1}, Case{-6, -3, 0}, Case{-7, -3, -1}}) {
    SCOPED_TRACE(c.extraHeight);
    const QRect rect(20, 40, 100, cy + c.extraHeight);
    Attach(QStringLiteral("link"), rect, Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(link->y(), rect.y() + c.expectedTop);
    EXPECT_EQ(link->height(), cy + c.heightOverText);
  }
}

TEST_F(LinkTest, NoAutoSizeKeepsTheRectangle) {
  // Fitting happens during Attach, so the flag has to be cleared first. The text is far smaller
  // than the rectangle, so any fitting would show.
  link->m_bAutoSize = 0;
  Attach(QStringLiteral("link"), QRect(5, 6, 200, 30));
  EXPECT_EQ(link->geometry(), QRect(5, 6, 200, 30));
}

TEST_F(LinkTest, HoverColourWhileTheMouseIsOverAndTheMouseHeldUntilItLeaves) {
  Attach(QStringLiteral("http://www.vantorq.example/"), QRect(10, 10, 300, 20));
  Show();
  const QColor normal = ColorOf(link->m_clrNormal);
  // The baseline: without normal-coloured pixels here, the later count of zero would prove
  // nothing.
  EXPECT_GT(PixelsOf(normal), 0);

  MoveTo(QPoint(2, 2));
  EXPECT_TRUE(link->IsHovered());
  EXPECT_EQ(QWidget::mouseGrabber(), link);
  EXPECT_EQ(link->TextColor(), link->m_clrHover);
  // The desktop's highlight, white here, would hardly show on the grey: it is
  // drawn darkened to a readable colour.
  const QColor hover = link->DrawnColor();
  // The pixel counts below tell the two states apart by colour alone, so the test cannot go on if
  // both colours are the same.
  ASSERT_NE(hover, normal);
  EXPECT_GE(platform::ContrastRatio(hover, BACKGROUND), platform::TEXT_CONTRAST);
  EXPECT_GT(PixelsOf(hover), 0);
  EXPECT_EQ(PixelsOf(normal), 0);

  // Moves inside change nothing; the move out restores the colour and lets go.
  MoveTo(QPoint(link->width() - 1, link->height() - 1));
  // The last pixel inside, at width - 1 and height - 1, still counts as over the link; the next
  // move, 3 pixels past the width, does not.
  EXPECT_EQ(QWidget::mouseGrabber(), link);
  MoveTo(QPoint(link->width() + 3, 2));
  EXPECT_FALSE(link->IsHovered());
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_GT(PixelsOf(normal), 0);
  EXPECT_EQ(PixelsOf(hover), 0);
}

TEST_F(LinkTest, HoverWinsOverVisited) {
  Attach(QStringLiteral("http://www.vantorq.example/"), QRect(10, 10, 300, 20));
  Show();
  // Sets the visited state without a click, so no launch is involved. Hovering must only cover
  // that state: the visited colour has to return once the mouse leaves to the left, at x = -2.
  link->MarkVisited(true);
  EXPECT_GT(PixelsOf(ColorOf(link->m_clrVisited)), 0);
  MoveTo(QPoint(2, 2));
  EXPECT_EQ(link->TextColor(), link->m_clrHover);
  EXPECT_EQ(PixelsOf(ColorOf(link->m_clrVisited)), 0);
  MoveTo(QPoint(-2, 2));
  EXPECT_EQ(link->TextColor(), link->m_clrVisited);
  EXPECT_GT(PixelsOf(ColorOf(link->m_clrVisited)), 0);
}

TEST_F(LinkTest, HidingTheDialogLetsGoOfTheMouse) {
  Attach(QStringLiteral("http://www.vantorq.example/"), QRect(10, 10, 300, 20));
  Show();
  MoveTo(QPoint(2, 2));
  // The capture must exist before the dialog is hidden, or the checks afterwards would hold
  // trivially. No move out of the link is sent, so hiding alone has to end both capture and hover.
  ASSERT_EQ(QWidget::mouseGrabber(), link);
  dialog->hide();
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_FALSE(link->IsHovered());
}

// What a click does, for the answers of the desktop: the launches it makes and
// the code each result of the launch service maps to.
struct ClickCase {
  const char* name;
  const char* schemeHandler;  // the desktop's application for the target's scheme, "" for none
  // Matters only when schemeHandler names an application; the other rows carry a value that is not
  // used.
  platform::LaunchResult application;         // what starting that application gives
  bool htmlHandler;                           // a registered HTML application that can be started
  // Reached only when the desktop has neither an application for the scheme nor an HTML one.
  platform::LaunchResult opener;              // what starting xdg-open gives
  int expectedCode;                           // OPEN_SUCCEEDED or the error explained
  std::vector<const char*> expectedLaunches;  // the programs or applications started, in order
};

class ClickTest : public LinkTest, public ::testing::WithParamInterface<ClickCase> {};

// The order under test is the scheme's application, then the HTML application, and the opener only
// if neither is registered. In ApplicationFailsButHtml, mail.desktop gives FAILED, web.desktop is
// tried next and starts, so the click succeeds after two launches and the link becomes visited.
TEST_P(ClickTest, OpensWithTheDesktopOrTheHtmlApplicationOrTheOpenerOrExplainsTheError) {
  const ClickCase& c = GetParam();
  if (*c.schemeHandler != '\0') {
    associations.defaults[QStringLiteral("x-scheme-handler/mailto")] =
        QString::fromLatin1(c.schemeHandler);
    launches.results.push_back({QString::fromLatin1(c.schemeHandler), c.application});
  }
  // The HTML application gets no entry in results, so the fixture's default lets it start.
  if (c.htmlHandler)
    associations.defaults[QStringLiteral("text/html")] = QStringLiteral("web.desktop");
  launches.results.push_back({QStringLiteral("xdg-open"), c.opener});

  const std::string target = "mailto:desktop.author@vantorq.example?Subject=Tallimer";
  Attach(QStringLiteral("desktop.author@vantorq.example"), QRect(10, 10, 300, 20));
  link->SetTarget(target);
  Show();
  // Hovering first gives the link the mouse, so the checks after the click show that the click
  // itself released it and ended the hover.
  MoveTo(QPoint(2, 2));
  QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));

  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_FALSE(link->IsHovered());
  // The loop indexes calls by the expected list, so a different length has to end the test here.
  ASSERT_EQ(launches.calls.size(), c.expectedLaunches.size());
  const QString address = QString::fromStdString(target);
  for (size_t i = 0; i < c.expectedLaunches.size(); ++i) {
    const QString expected = QString::fromLatin1(c.expectedLaunches[i]);
    EXPECT_EQ(launches.calls[i].program, expected);
    // An application is started by the desktop's rules, the opener as a program;
    // each gets the address whole, as its one argument.
    EXPECT_EQ(launches.calls[i].application, expected.endsWith(QLatin1String(".desktop")));
    EXPECT_EQ(launches.calls[i].arguments, QStringList{address});
  }
  if (c.expectedCode == CLinkStatic::OPEN_SUCCEEDED) {
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(link->IsVisited());
    EXPECT_EQ(link->TextColor(), link->m_clrVisited);
    return;
  }
  // A failed open must leave the link unvisited, in its normal colour, with exactly one box
  // explaining the code.
  EXPECT_FALSE(link->IsVisited());
  EXPECT_EQ(link->TextColor(), link->m_clrNormal);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            "Unable to open hyperlink:\n\n" + CLinkStatic::OpenErrorText(c.expectedCode));
  EXPECT_EQ(boxes.boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
}

using R = platform::LaunchResult;
// The same launch result can map to different codes: NOT_FOUND from the opener means that nothing
// handles the address, ERROR_NO_ASSOC, while from an application it gives ERROR_NOT_FOUND.
// PERMISSION_DENIED gives ERROR_ACCESS and FAILED gives ERROR_NOT_FOUND for both.
INSTANTIATE_TEST_SUITE_P(
    Desktops, ClickTest,
    ::testing::Values(ClickCase{"DefaultApplication",
                                "mail.desktop",
                                R::STARTED,
                                false,
                                R::STARTED,
                                CLinkStatic::OPEN_SUCCEEDED,
                                {"mail.desktop"}},
                      // No application for the address: the HTML application takes it.
                      ClickCase{"HtmlFallback",
                                "",
                                R::STARTED,
                                true,
                                R::STARTED,
                                CLinkStatic::OPEN_SUCCEEDED,
                                {"web.desktop"}},
                      // No application at all: the desktop's opener takes it.
                      ClickCase{"NoApplicationButTheOpener",
                                "",
                                R::STARTED,
                                false,
                                R::STARTED,
                                CLinkStatic::OPEN_SUCCEEDED,
                                {"xdg-open"}},
                      ClickCase{"NoApplicationAndNoOpener",
                                "",
                                R::STARTED,
                                false,
                                R::NOT_FOUND,
                                CLinkStatic::ERROR_NO_ASSOC,
                                {"xdg-open"}},
                      ClickCase{"NoApplicationAndTheOpenerNotAllowed",
                                "",
                                R::STARTED,
                                false,
                                R::PERMISSION_DENIED,
                                CLinkStatic::ERROR_ACCESS,
                                {"xdg-open"}},
                      ClickCase{"NoApplicationAndTheOpenerFails",
                                "",
                                R::STARTED,
                                false,
                                R::FAILED,
                                CLinkStatic::ERROR_NOT_FOUND,
                                {"xdg-open"}},
                      // An application that cannot be started: its code; the opener is not tried.
                      ClickCase{"ApplicationNotFound",
                                "mail.desktop",
                                R::NOT_FOUND,
                                false,
                                R::STARTED,
                                CLinkStatic::ERROR_NOT_FOUND,
                                {"mail.desktop"}},
                      ClickCase{"ApplicationNotAllowed",
                                "mail.desktop",
                                R::PERMISSION_DENIED,
                                false,
                                R::STARTED,
                                CLinkStatic::ERROR_ACCESS,
                                {"mail.desktop"}},
                      ClickCase{"ApplicationFails",
                                "mail.desktop",
                                R::FAILED,
                                false,
                                R::STARTED,
                                CLinkStatic::ERROR_NOT_FOUND,
                                {"mail.desktop"}},
                      ClickCase{"ApplicationFailsButHtml",
                                "mail.desktop",
                                R::FAILED,
                                true,
                                R::STARTED,
                                CLinkStatic::OPEN_SUCCEEDED,
                                {"mail.desktop", "web.desktop"}}),
    [](const ::testing::TestParamInfo<ClickCase>& p) { return std::string(p.param.name); });

// Calls OpenTarget directly, so the code comes back as a value and no click is needed. The denied
// HTML application must yield ERROR_ACCESS, not the code for a missing association.
TEST_F(LinkTest, FailedHtmlApplicationGivesItsOwnCode) {
  associations.defaults[QStringLiteral("text/html")] = QStringLiteral("web.desktop");
  launches.results.push_back(
      {QStringLiteral("web.desktop"), platform::LaunchResult::PERMISSION_DENIED});
  EXPECT_EQ(CLinkStatic::OpenTarget("http://www.vantorq.example/"), CLinkStatic::ERROR_ACCESS);
  // The address's own scheme was asked first, then the HTML type.
  EXPECT_EQ(associations.asked, (std::vector<QString>{QStringLiteral("x-scheme-handler/http"),
                                                      QStringLiteral("text/html")}));
}

TEST_F(LinkTest, TargetReachesTheApplicationOrTheOpenerWholeAsOneArgument) {
  // Spaces, quotes, semicolons, $( ) and backquotes would be split or expanded by a shell, and the
  // 3000 letters would reveal a length limit. The address must arrive unchanged, as one argument.
  const std::string target =
      "http://www.vantorq.example/a b?q=\"x\";rm -rf $(echo /) '`id`'&" + std::string(3000, 'z');
  struct Case {
    const char* application;  // the desktop's application for http addresses, "" for none
    const char* started;
  };
  for (const Case c : {Case{"web.desktop", "web.desktop"}, Case{"", "xdg-open"}}) {
    SCOPED_TRACE(c.started);
    // The recorder keeps calls from the previous pass, which would upset the count of one below.
    // The association is likewise overwritten in each pass, so the second no longer finds
    // web.desktop and falls through to the opener.
    launches.calls.clear();
    associations.defaults[QStringLiteral("x-scheme-handler/http")] =
        QString::fromLatin1(c.application);
    EXPECT_EQ(CLinkStatic::OpenTarget(target), CLinkStatic::OPEN_SUCCEEDED);
    ASSERT_EQ(launches.calls.size(), 1u);
    EXPECT_EQ(launches.calls[0].program, QString::fromLatin1(c.started));
    EXPECT_EQ(launches.calls[0].arguments, QStringList{QString::fromStdString(target)});
  }
}

TEST_F(LinkTest, ErrorTextsOfTheCodes) {
  struct Case {
    int code;
    const char* text;
  };
  // The codes are written as numbers to pin the values themselves, and the texts must match to the
  // character, including the space that ends the first one. Codes 4 and 33 have no text of their
  // own, so the number appears in the message.
  for (const Case c :
       {Case{26, "A sharing violation occurred. "}, Case{4, "Unknown Error (4) occurred."},
        Case{2, "The specified file was not found."},
        Case{5, "The operating system denied\naccess to the specified file."},
        Case{31,
             "There is no application associated\nwith the given filename "
             "extension."},
        Case{33, "Unknown Error (33) occurred."}}) {
    CLinkStatic::ShowOpenError(c.code);
    // The boxes pile up over the cases, so the latest one is checked; back() needs at least one to
    // exist.
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes.back().text, std::string("Unable to open hyperlink:\n\n") + c.text);
    EXPECT_EQ(boxes.boxes.back().type, MB_OK | MB_ICONEXCLAMATION);
  }
}

}  // namespace
}  // namespace tallimer
