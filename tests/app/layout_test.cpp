// SPDX-License-Identifier: GPL-3.0-or-later
// Where the layout pass puts the rows and the fixed controls, how the window is
// painted and coloured, and the ring's rotation.
#include <QCheckBox>
#include <QImage>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>

#include "color_of.h"
#include "dialog_units.h"
#include "palettes.h"
#include "resources.h"
#include "whole_lines.h"
#include "window_fixture.h"

namespace tallimer::test {
namespace {

using LayoutTest = WindowTest;

// A client area of 600 x 420, no hidden row, no computation: every place is known.
TEST_F(LayoutTest, PlacesTheRowsInA600By420Window) {
  CConverterDlg& dlg = Open(600, 420);
  ASSERT_EQ(dlg.rect().size(), QSize(600, 420));
  EXPECT_EQ(dlg.m_dHalfRadius, 105.0);
  EXPECT_EQ(dlg.m_dCentreX, 243.0);
  EXPECT_EQ(dlg.m_nRadiusX, 199);
  EXPECT_EQ(dlg.m_nRadiusY, 168);
  EXPECT_EQ(dlg.m_nIndStart, 1) << "the default 0 is read as 1";

  struct Place {
    int k;
    QPoint button, field;
  };
  const Place places[] = {
      {0, {243, 190}, {202, 146}},  {1, {333, 242}, {374, 273}},  {3, {243, 295}, {202, 358}},
      {9, {242, 85}, {201, 22}},    {12, {348, 189}, {401, 189}}, {13, {457, 57}, {484, 46}},
      {16, {457, 172}, {484, 172}},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.k);
    EXPECT_EQ(TopLeft(ComputeButton(place.k)), place.button);
    EXPECT_EQ(TopLeft(Field(place.k)), place.field);
    EXPECT_EQ(Field(place.k)->size(), QSize(105, 22));
    EXPECT_TRUE(Field(place.k)->isVisible());
    EXPECT_TRUE(ComputeButton(place.k)->isVisible());
  }
  EXPECT_EQ(TopLeft(Field(22)), QPoint(484, 424));
  EXPECT_EQ(Control(IDC_FLAG_FIRST)->geometry(), QRect(202, 171, 26, 15));
  EXPECT_EQ(Label(0)->geometry(), QRect(229, 171, 80, 18));
  EXPECT_EQ(Control(IDC_FLAG_FIRST + 13)->geometry(), QRect(484, 70, 26, 15));
  EXPECT_EQ(Label(13)->geometry(), QRect(508, 70, 80, 18));
  EXPECT_EQ(ComputeButton(13)->size(), QSize(22, 22));
  EXPECT_EQ(ComputeButton(16)->size(), QSize(22, 38));
  EXPECT_EQ(ComputeButton(0)->size(), QSize(22, 22));

  const std::pair<int, QRect> fixed[] = {
      {IDC_RATEDATE, {213, 252, 82, 48}}, {IDC_QUIT, {331, 400, 118, 19}},
      {IDC_UPDATE, {326, 400, 21, 19}},   {IDC_ROUNDEDOFF, {243, 404, 100, 15}},
      {IDC_CLIPBOARD, {3, 3, 21, 19}},    {IDC_PRINT, {26, 3, 21, 19}},
      {IDC_BACKCOLOR, {49, 3, 21, 19}},   {IDC_WEBSITE, {72, 3, 21, 19}},
      {IDC_SETTINGS, {96, 3, 21, 19}},    {IDC_ROTATE, {120, 3, 21, 19}},
  };
  // The summary line keeps its place of the template, whatever the size.
  EXPECT_EQ(Control(IDC_SUMMARY)->geometry(), platform::SystemFontUnits().Rect(71, 0, 212, 12));
  for (const auto& [nId, place] : fixed) {
    EXPECT_EQ(Control(nId)->geometry(), place) << nId;
    EXPECT_TRUE(Control(nId)->isVisible()) << nId;
  }
}

// The window opens at the size of its template in the base units of the System
// font, 8 x 16: 734 x 490 pixels, where the last row of the column fits whole.
TEST_F(LayoutTest, TemplateSizeShowsEveryRowWhole) {
  CConverterDlg& dlg = Open(0, 0);
  ASSERT_EQ(dlg.rect().size(), QSize(734, 490));
  EXPECT_EQ(Control(IDC_SUMMARY)->geometry(), QRect(142, 0, 424, 24));
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    SCOPED_TRACE(k);
    for (QWidget* control :
         {static_cast<QWidget*>(ComputeButton(k)), static_cast<QWidget*>(Field(k)),
          Control(IDC_FLAG_FIRST + k), static_cast<QWidget*>(Label(k))}) {
      EXPECT_TRUE(control->isVisible());
      EXPECT_TRUE(dlg.rect().contains(control->geometry())) << control->geometry().bottom();
    }
  }
  // Hong Kong, the last row: its label reaches down to y = 466.
  EXPECT_EQ(Label(22)->geometry().bottom(), 465);
}

// The column's labels overlap their flags by two pixels: the flags stay whole,
// painted exactly as without any label.
TEST_F(LayoutTest, NameLabelsLeaveTheFlagsWhole) {
  CConverterDlg& dlg = Open(600, 420);
  ASSERT_TRUE(Label(13)->geometry().intersects(Control(IDC_FLAG_FIRST + 13)->geometry()));
  for (int k = 0; k < EURO_CURRENCIES; ++k) Label(k)->hide();
  const QImage alone = dlg.grab().toImage();
  for (int k = 0; k < EURO_CURRENCIES; ++k) Label(k)->show();
  const QImage withLabels = dlg.grab().toImage();
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    const QRect flag = Control(IDC_FLAG_FIRST + k)->geometry();
    EXPECT_EQ(withLabels.copy(flag), alone.copy(flag)) << "flag of row " << k;
  }
}

// At every scale of the screen a name shows the lines that fit whole:
// "Hong Kong Territory" its first, with no top of its second cut off below.
TEST_F(LayoutTest, NamesShowWholeLinesAtEveryScale) {
  Open(0, 0);
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    SCOPED_TRACE(k);
    for (const qreal ratio : ScaleFactors()) {
      SCOPED_TRACE(ratio);
      ExpectWholeLines(*Label(k), ratio);
    }
  }
}

// The pictures of the tool buttons stand out from their faces under a light
// and a dark desktop palette: along the edge of what a picture paints, the
// colours differ from the face by the contrast a picture needs (3:1). Under the
// light default the pictures are drawn as ever, without a rim.
TEST_F(LayoutTest, ToolPicturesStandOutFromTheirFacesUnderEveryPalette) {
  for (const auto& [paletteName, palette] : DesktopPalettes()) {
    SCOPED_TRACE(paletteName);
    const ScopedAppPalette desktop(palette);
    Open();
    for (const int nId : {IDC_SETTINGS, IDC_BACKCOLOR, IDC_WEBSITE, IDC_CLIPBOARD, IDC_ROTATE,
                          IDC_UPDATE, IDC_PRINT}) {
      SCOPED_TRACE(nId);
      auto* button = static_cast<BitmapButton*>(Control(nId));
      const int picture = button->NormalImage();
      ASSERT_NE(picture, 0);
      const QImage drawn = button->grab().toImage();
      button->SetImage(0);
      const QImage face = button->grab().toImage();
      button->SetImage(picture);
      const auto painted = [&](int x, int y) {
        return drawn.rect().contains(x, y) && drawn.pixel(x, y) != face.pixel(x, y);
      };
      int edge = 0;
      int standing = 0;
      for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
          if (!painted(x, y)) continue;
          if (painted(x - 1, y) && painted(x + 1, y) && painted(x, y - 1) && painted(x, y + 1)) {
            continue;
          }
          ++edge;
          // A smoothed edge fades into the face: the edge pixel or one of the
          // picture's next to it.
          double contrast = 1.0;
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              if (!painted(x + dx, y + dy)) continue;
              contrast =
                  std::max(contrast, platform::ContrastRatio(drawn.pixelColor(x + dx, y + dy),
                                                             face.pixelColor(x + dx, y + dy)));
            }
          }
          if (contrast >= platform::PICTURE_CONTRAST) ++standing;
        }
      }
      ASSERT_GT(edge, 0);
      EXPECT_GE(standing * 4, edge * 3) << standing << " of " << edge << " edge pixels";
      if (palette.color(QPalette::Button).lightness() > 128) {
        EXPECT_FALSE(button->DrawsRim());
      }
    }
    m_dlg.reset();
  }
}

TEST_F(LayoutTest, HiddenColumnRowKeepsOnlyItsFlagAndNameAtTheBottom) {
  CConverterDlg& dlg = Open(600, 420);
  dlg.m_currencies[20].m_bHidden = true;  // AUD
  dlg.RunLayout();

  EXPECT_FALSE(Field(20)->isVisible());
  EXPECT_FALSE(ComputeButton(20)->isVisible());
  EXPECT_TRUE(Control(IDC_FLAG_FIRST + 20)->isVisible());
  EXPECT_TRUE(Label(20)->isVisible());
  EXPECT_EQ(Control(IDC_FLAG_FIRST + 20)->geometry(), QRect(484, 404, 26, 15));
  EXPECT_EQ(TopLeft(Label(20)), QPoint(508, 404));
  // The rows below move up into its place.
  EXPECT_EQ(TopLeft(Field(21)), QPoint(484, 340));
  EXPECT_EQ(TopLeft(Field(22)), QPoint(484, 382));
  EXPECT_EQ(TopLeft(Field(19)), QPoint(484, 298));

  dlg.m_currencies[20].m_bHidden = false;
  dlg.RunLayout();
  EXPECT_TRUE(Field(20)->isVisible());
  EXPECT_EQ(TopLeft(Field(20)), QPoint(484, 340));
}

TEST_F(LayoutTest, RingStartsAtIndStart) {
  CConverterDlg& dlg = Open(600, 420);
  // With the ring starting at 1, row k stands on position k.
  std::vector<QPoint> position(13);
  for (int k = 0; k <= 12; ++k) position[static_cast<size_t>(k)] = TopLeft(Field(k));

  struct Case {
    int nIndStart;
    int k, nPosition;
  };
  const Case cases[] = {
      {2, 1, 2},    {2, 12, 1}, {2, 11, 12}, {12, 1, 12}, {12, 2, 1},
      {12, 12, 11}, {0, 1, 1},  {13, 1, 1},  {-4, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "IndStart " << c.nIndStart << " row " << c.k);
    dlg.m_nIndStart = c.nIndStart;
    dlg.RunLayout();
    EXPECT_EQ(TopLeft(Field(c.k)), position[static_cast<size_t>(c.nPosition)]);
    EXPECT_EQ(TopLeft(Field(0)), position[0]) << "the euro stays in the centre";
  }
}

TEST_F(LayoutTest, RotationTurnsTheRingOnePositionAndCyclesBack) {
  CConverterDlg& dlg = Open(600, 420);
  std::vector<QPoint> before(23);
  for (int k = 0; k < 23; ++k) before[static_cast<size_t>(k)] = TopLeft(Field(k));

  QTest::mouseClick(Control(IDC_ROTATE), Qt::LeftButton);
  Settle();
  EXPECT_EQ(dlg.m_nIndStart, 2);
  EXPECT_EQ(m_sounds.sounds, std::vector<int>{IDR_WAVE_DONE});
  // Each national row takes the place of the row after it; the last one that of row 1.
  for (int k = 1; k <= 12; ++k) {
    EXPECT_EQ(TopLeft(Field(k)), before[static_cast<size_t>(k == 12 ? 1 : k + 1)]) << k;
  }
  EXPECT_EQ(TopLeft(Field(0)), before[0]);
  for (int k = 13; k < 23; ++k) EXPECT_EQ(TopLeft(Field(k)), before[static_cast<size_t>(k)]);

  // Eleven more presses: 3, ..., 12, then 13, which the layout brings back to 1.
  for (int i = 0; i < 11; ++i) QTest::mouseClick(Control(IDC_ROTATE), Qt::LeftButton);
  Settle();
  EXPECT_EQ(dlg.m_nIndStart, 1);
  for (int k = 0; k < 23; ++k) EXPECT_EQ(TopLeft(Field(k)), before[static_cast<size_t>(k)]) << k;
}

TEST_F(LayoutTest, ResizingMovesEveryRow) {
  CConverterDlg& dlg = Open(600, 420);
  dlg.resize(800, 500);
  Settle();
  // halfH 250 < halfW - 11: radius 250, centre 283, field radii 237 and 200.
  EXPECT_EQ(dlg.m_dCentreX, 283.0);
  EXPECT_EQ(TopLeft(Field(0)), QPoint(283 - 41, 250 - 64));
  EXPECT_EQ(TopLeft(Field(13)), QPoint(800 - 116, 46));
  EXPECT_EQ(Control(IDC_QUIT)->geometry(), QRect(800 - 269, 500 - 20, 118, 19));
  // A wide, low window: the radius follows the width once halfH >= halfW - 11.
  dlg.resize(300, 420);
  Settle();
  EXPECT_EQ(dlg.m_dHalfRadius, (150 - 11) * 0.5);
}

TEST_F(LayoutTest, ComputeButtonOfTheLastSourceShowsTheFocusImage) {
  Open(600, 420);
  for (int k = 0; k < 23; ++k) {
    const bool star = k <= 15;
    EXPECT_EQ(ComputeButton(k)->NormalImage(), star ? IDB_STAR : IDB_TRIANGLE) << k;
    EXPECT_EQ(ComputeButton(k)->PressedImage(), star ? IDB_STAR_PRESSED : IDB_TRIANGLE_PRESSED);
    EXPECT_EQ(ComputeButton(k)->FocusImage(), star ? IDB_STAR_FOCUS : IDB_TRIANGLE_FOCUS);
  }
  QTest::keyClicks(Field(12), "100");  // DEM
  EXPECT_EQ(ComputeButton(12)->NormalImage(), IDB_STAR_FOCUS);

  QTest::keyClicks(Field(17), "5");  // USD
  EXPECT_EQ(ComputeButton(17)->NormalImage(), IDB_TRIANGLE_FOCUS);
  EXPECT_EQ(ComputeButton(12)->NormalImage(), IDB_STAR);
  // A later layout pass keeps them.
  Dlg().resize(640, 430);
  Settle();
  EXPECT_EQ(ComputeButton(17)->NormalImage(), IDB_TRIANGLE_FOCUS);
  EXPECT_EQ(ComputeButton(12)->NormalImage(), IDB_STAR);
}

TEST_F(LayoutTest, EuroLabelIsPaddedToTwelveCharacters) {
  Open();
  EXPECT_EQ(platform::ToAnsi(Label(0)->text()), "European    ");
  EXPECT_EQ(platform::ToAnsi(Label(12)->text()), "Deutschland");
  EXPECT_EQ(platform::ToAnsi(Label(22)->text()), "Hong Kong Territory");
  EXPECT_EQ(Label(2)->text(), QString::fromUtf8("Espa\xC3\xB1"
                                                "a"));
}

TEST_F(LayoutTest, ColourSchemesCycleAndColourTheControls) {
  CConverterDlg& dlg = Open(600, 420);
  const QColor blue(0, 0, 255), yellow(255, 255, 0), black(0, 0, 0);
  struct Scheme {
    int nScheme;
    QColor back, shadow, text;
    int nImage;
  };
  const Scheme cycle[] = {
      {1, black, QColor(0, 0, 128), yellow, IDB_COLOR_GREEN},
      {2, QColor(0, 128, 0), QColor(0, 64, 0), yellow, IDB_COLOR_YELLOW},
      {3, QColor(255, 255, 204), QColor(128, 128, 0), black, IDB_COLOR_BLACK},
  };
  const auto check = [&](const Scheme& s) {
    SCOPED_TRACE(s.nScheme);
    EXPECT_EQ(dlg.m_nBackColor, s.nScheme);
    EXPECT_EQ(ColorOf(dlg.m_crBack), s.back);
    EXPECT_EQ(static_cast<BitmapButton*>(Control(IDC_BACKCOLOR))->NormalImage(), s.nImage);
    for (const int nId : {IDC_LABEL_FIRST, IDC_LABEL_FIRST + 12, int{IDC_RATEDATE}}) {
      EXPECT_EQ(Control(nId)->palette().color(QPalette::WindowText), s.text) << nId;
      EXPECT_EQ(Control(nId)->palette().color(QPalette::Window), blue) << nId;
    }
    for (const int nId :
         {IDC_LABEL_FIRST + 13, IDC_LABEL_FIRST + 22, int{IDC_SUMMARY}, int{IDC_ROUNDEDOFF}}) {
      EXPECT_EQ(Control(nId)->palette().color(QPalette::WindowText), s.text) << nId;
      EXPECT_EQ(Control(nId)->palette().color(QPalette::Window), s.back) << nId;
    }
    // The fields keep the system's colours.
    EXPECT_EQ(Field(0)->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Base));
    // Painted: background, blue panel, the shadow's band right of and below it.
    const QImage image = dlg.grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 200), s.back);
    EXPECT_EQ(image.pixelColor(4, 26), blue);
    EXPECT_EQ(image.pixelColor(600 - 154, 330), s.shadow);
    EXPECT_EQ(image.pixelColor(100, 420 - 20), s.shadow);
    EXPECT_EQ(image.pixelColor(600 - 150, 330), s.back);
  };
  check(cycle[2]);  // the default
  for (const Scheme& s : cycle) {
    QTest::mouseClick(Control(IDC_BACKCOLOR), Qt::LeftButton);
    Settle();
    check(s);
  }
}

// "Rounded off" is painted on the window's background in the text colour of the
// scheme, whatever the desktop's palette: read from the pixels of its label.
TEST_F(LayoutTest, RoundedOffStandsOnTheBackgroundInTheSchemesTextColour) {
  const QColor yellow(255, 255, 0), black(0, 0, 0);
  const std::pair<int, QColor> schemes[] = {{1, yellow}, {2, yellow}, {3, black}};
  for (const auto& [paletteName, palette] : DesktopPalettes()) {
    SCOPED_TRACE(paletteName);
    const ScopedAppPalette desktop(palette);
    CConverterDlg& dlg = Open(600, 420);
    auto* box = static_cast<QCheckBox*>(Control(IDC_ROUNDEDOFF));
    for (const auto& [nScheme, text] : schemes) {
      SCOPED_TRACE(nScheme);
      dlg.m_nBackColor = nScheme;
      dlg.ApplyBackColor();
      dlg.InvalidateWindow();
      Settle();
      QStyleOptionButton option;
      option.initFrom(box);
      const QRect label = box->style()
                              ->subElementRect(QStyle::SE_CheckBoxContents, &option, box)
                              .intersected(box->rect())
                              .translated(box->pos());
      ASSERT_FALSE(label.isEmpty());
      const QImage image = dlg.grab().toImage();
      EXPECT_EQ(MostFrequentColor(image, label), ColorOf(dlg.m_crBack));
      EXPECT_TRUE(HasPixelOf(image, label, text));
    }
  }
}

TEST_F(LayoutTest, CursorIsTheEuroSignOverTheWholeWindow) {
  CConverterDlg& dlg = Open();
  EXPECT_EQ(dlg.cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(dlg.cursor().hotSpot(), QPoint(0, 0));
  for (const QWidget* child : dlg.findChildren<QWidget*>()) {
    EXPECT_FALSE(child->testAttribute(Qt::WA_SetCursor)) << child->objectName().toStdString();
  }
}

// The window's icon reaches the window system once the window has painted its
// first frame: icon 128 in the sizes of a desktop.
TEST_F(LayoutTest, IconComesWithTheFirstFrame) {
  m_dlg = std::make_unique<CConverterDlg>();
  EXPECT_TRUE(m_dlg->windowIcon().isNull());
  m_dlg->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
  Settle();
  ASSERT_NE(m_dlg->windowHandle(), nullptr);
  const QIcon icon = m_dlg->windowHandle()->icon();
  ASSERT_FALSE(icon.isNull());
  for (const int side : {16, 32, 48, 256}) {
    SCOPED_TRACE(side);
    EXPECT_EQ(icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32),
              res::IconImage(side).convertToFormat(QImage::Format_ARGB32));
  }
}

TEST_F(LayoutTest, ClickOnTheBackgroundOrANamePlaysTheSound) {
  Open(600, 420);
  QTest::mouseClick(&Dlg(), Qt::LeftButton, {}, QPoint(590, 10));
  EXPECT_EQ(m_sounds.sounds, std::vector<int>{IDR_WAVE_DONE});
  QTest::mouseClick(&Dlg(), Qt::LeftButton, {}, Label(13)->geometry().center());
  EXPECT_EQ(m_sounds.sounds, (std::vector<int>{IDR_WAVE_DONE, IDR_WAVE_DONE}));
  // A click in a field is the field's own.
  QTest::mouseClick(Field(13), Qt::LeftButton);
  EXPECT_EQ(m_sounds.sounds.size(), 2u);
}

}  // namespace
}  // namespace tallimer::test
