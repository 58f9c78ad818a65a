// SPDX-License-Identifier: GPL-3.0-or-later
// The embedded resources: every picture at its size and sharp at a device pixel
// ratio of 2, the facts of the pictures that the window relies on, the string
// table, the cursor, the icon and the two sounds.
#include "resources.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "resource_ids.h"
#include "resource_numbers.h"
#include "sound.h"

namespace tallimer {
namespace {

// The expected size in logical pixels, which is the pixmap's size at ratio 1; tests multiply it by
// the ratio for device pixels.
struct SizeCase {
  int id;
  int width;
  int height;
};

// Three tests sweep this list for size, opacity and sameness across ratios, so a picture added
// here enters them all. The opacity test leaves out pictures by their width of 17 or by IDB_LOGO:
// a new picture with see-through parts and another width needs an exception there.
std::vector<SizeCase> AllBitmaps() {
  std::vector<SizeCase> cases;
  // Only the first flag has a name here, so the 23 flag ids must stay consecutive, up to
  // IDB_FLAG_FIRST + 22.
  for (int k = 0; k < 23; ++k) cases.push_back({IDB_FLAG_FIRST + k, 22, 11});
  for (int id : {IDB_STAR, IDB_STAR_PRESSED, IDB_STAR_FOCUS}) cases.push_back({id, 22, 23});
  for (int id : {IDB_TRIANGLE, IDB_TRIANGLE_FOCUS, IDB_TRIANGLE_PRESSED}) {
    cases.push_back({id, 22, 38});
  }
  for (int id : {IDB_UPDATE, IDB_WEB, IDB_CLIPBOARD, IDB_PRINT, IDB_COLOR_GREEN, IDB_COLOR_BLACK,
                 IDB_COLOR_YELLOW, IDB_SETTINGS, IDB_ROTATE}) {
    cases.push_back({id, 17, 15});
  }
  cases.push_back({IDB_LOGO, 102, 39});
  return cases;
}

// Share of the pixels that are not fully transparent.
double Coverage(const QImage& image) {
  // Each comparison adds 0 or 1. A faint smoothed edge pixel counts as drawn, since its alpha is
  // above 0. An empty image gives 0.0 / 0, not a number, which fails the callers' EXPECT_GT.
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) > 0;
  }
  return static_cast<double>(drawn) / (image.width() * image.height());
}

TEST(Resources, EveryBitmapHasItsSizeAndIsDrawnAtEachPixelRatio) {
  for (const SizeCase& c : AllBitmaps()) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(res::BitmapSize(c.id), QSize(c.width, c.height));
    // 1.5 covers the rounding of half pixels: a flag of 22 x 11 becomes 33 x 17, as 16.5 rounds
    // up.
    for (qreal ratio : {1.0, 2.0, 1.5}) {
      SCOPED_TRACE(ratio);
      const QPixmap pixmap = res::Bitmap(c.id, ratio);
      // The checks below need a picture, so a null one ends the test here instead of failing again
      // on size, ratio and coverage.
      ASSERT_FALSE(pixmap.isNull());
      EXPECT_EQ(pixmap.size(), QSize(qRound(c.width * ratio), qRound(c.height * ratio)));
      // Exact comparison of floating-point numbers holds here because 1, 2 and 1.5 have exact
      // binary forms.
      EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
      // A picture, not an empty sheet: the button images leave the button face
      // showing around them, the others fill their place.
      EXPECT_GT(Coverage(pixmap.toImage()), 0.3);
    }
  }
}

TEST(Resources, PicturesThatFillTheirButtonsAreOpaque) {
  for (const SizeCase& c : AllBitmaps()) {
    // The pictures 17 wide and the logo may let the background through; the flags, stars and
    // triangles may not.
    if (c.width == 17 || c.id == IDB_LOGO) continue;
    SCOPED_TRACE(c.id);
    for (qreal ratio : {1.0, 2.0}) {
      const QImage image = res::Bitmap(c.id, ratio).toImage();
      // Counted over the whole picture, so that a transparent border gives one failure with its
      // extent, not one for each pixel.
      int seams = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) seams += qAlpha(image.pixel(x, y)) != 255;
      }
      EXPECT_EQ(seams, 0) << ratio;
    }
  }
}

TEST(Resources, TwiceThePixelsShowTheSamePicture) {
  // The picture at ratio 2 scaled down is the picture at ratio 1, give or
  // take the smoothing at the edges: both come from one drawing.
  for (const SizeCase& c : AllBitmaps()) {
    SCOPED_TRACE(c.id);
    const QImage one = res::Bitmap(c.id, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    // Scaling to the exact size of the first picture gives both the same coordinates, so the loops
    // below can compare them pixel by pixel.
    const QImage two = res::Bitmap(c.id, 2.0)
                           .toImage()
                           .scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_ARGB32);
    double difference = 0;
    for (int y = 0; y < one.height(); ++y) {
      for (int x = 0; x < one.width(); ++x) {
        const QRgb a = one.pixel(x, y);
        const QRgb b = two.pixel(x, y);
        difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                      std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
      }
    }
    // The divisor 4 is for the channels, so this is the mean difference per channel on a scale of
    // 0 to 255. If a tenth of the opaque pixels turned from black to white, the mean would be 0.1
    // * 765 / 4 = 19.1 and pass; a quarter of them would give 47.8 and fail.
    EXPECT_LT(difference / (one.width() * one.height() * 4), 24.0);
  }
}

TEST(Resources, UnknownIdsAndRatiosGiveNothing) {
  // 132 and 156 lie directly beside the flags 133 to 155 of the probes, so a range check that is
  // off by one shows here.
  for (int id : {-1, 0, 128, 132, 156, 158, 160, 161, 162, 163, 165, 166, 168, 170, 178, 187, 190,
                 192, 1000}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(res::BitmapSize(id).isEmpty());
    EXPECT_TRUE(res::Bitmap(id).isNull());
    EXPECT_TRUE(res::Bitmap(id, 2.0).isNull());
  }
  // NaN needs its own case: it compares false with everything, so a guard written as ratio <= 0
  // would let it through.
  for (qreal ratio : {0.0, -1.0, std::nan("")}) {
    EXPECT_TRUE(res::Bitmap(IDB_STAR, ratio).isNull());
  }
}

// Colours the tests tell apart.
enum class Hue { YELLOW, BLUE, PANEL_BLUE, NAVY, RED, GREEN, BLACK, WHITE, ORANGE };

// The ranges overlap, so this answers whether a pixel passes for one hue, not which hue it is.
// Pure blue (0, 0, 255) is both PANEL_BLUE and BLUE, and (0, 0, 128) is both NAVY and BLUE.
// Widening a range affects the probes, the centroids and the cursor's counts alike.
bool Is(QRgb c, Hue hue) {
  const int r = qRed(c), g = qGreen(c), b = qBlue(c);
  // A pixel that is clearly see-through has no hue at all, which keeps smoothed outer edges out of
  // the counts.
  if (qAlpha(c) < 250) return false;
  switch (hue) {
    case Hue::YELLOW: return r > 200 && g > 170 && b < 110;
    case Hue::BLUE: return b > 90 && r < 90 && g < 170 && b > g;
    // An exact match, unlike the other hues: a star's corner even one step off would show as a
    // seam against the panel.
    case Hue::PANEL_BLUE: return r == 0 && g == 0 && b == 255;
    case Hue::NAVY: return r < 40 && g < 40 && b > 60 && b < 180;
    case Hue::RED: return r > 150 && g < 100 && b < 100;
    case Hue::GREEN: return g > 90 && r < 80 && b < 110;
    case Hue::BLACK: return r < 50 && g < 50 && b < 50;
    case Hue::WHITE: return r > 225 && g > 225 && b > 225;
    case Hue::ORANGE: return r > 200 && g > 100 && g < 180 && b < 100;
  }
  // Reached only with a value that is none of the enumerators, as each case returns.
  return false;
}

// The pixel under the logical point (x, y).
QRgb At(const QImage& image, double x, double y) {
  // The image must still carry its pixel ratio, or the point lands elsewhere. The cast cuts off
  // the fraction: x = 21.5 is column 21 at ratio 1 and column 43, the last of 44, at ratio 2.
  const qreal ratio = image.devicePixelRatio();
  return image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

QImage Image(int id, qreal ratio) {
  return res::Bitmap(id, ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Logical coordinates let one entry serve both ratios. Halves name the middle of a logical pixel:
// (8.5, 4.5) reads pixel (8, 4) at ratio 1 and (17, 9) at ratio 2.
struct Probe {
  int id;
  double x;  // logical pixels
  double y;
  Hue hue;
};

// What the window shows on its buttons, at the places a user looks.
const Probe PROBES[] = {
    // The stars stand on the panel's very blue, so that the ring of buttons is
    // a ring of stars on the panel.
    {IDB_STAR, 11, 11, Hue::YELLOW},
    {IDB_STAR, 11, 4, Hue::YELLOW},
    {IDB_STAR, 0.5, 0.5, Hue::PANEL_BLUE},
    {IDB_STAR, 21.5, 0.5, Hue::PANEL_BLUE},
    {IDB_STAR, 0.5, 21.5, Hue::PANEL_BLUE},
    {IDB_STAR_PRESSED, 12, 12, Hue::YELLOW},
    {IDB_STAR_PRESSED, 0.5, 0.5, Hue::PANEL_BLUE},
    {IDB_STAR_FOCUS, 11, 11, Hue::RED},
    {IDB_STAR_FOCUS, 11, 4, Hue::YELLOW},
    {IDB_STAR_FOCUS, 0.5, 0.5, Hue::PANEL_BLUE},
    {IDB_TRIANGLE, 8, 19, Hue::YELLOW},
    {IDB_TRIANGLE, 8, 6, Hue::BLUE},
    {IDB_TRIANGLE, 15, 30, Hue::BLUE},
    {IDB_TRIANGLE_FOCUS, 9.5, 19, Hue::RED},
    {IDB_TRIANGLE_FOCUS, 7.5, 12, Hue::YELLOW},
    {IDB_TRIANGLE_PRESSED, 9, 20, Hue::YELLOW},
    {IDB_COLOR_GREEN, 8.5, 7.5, Hue::GREEN},
    {IDB_COLOR_BLACK, 8.5, 7.5, Hue::BLACK},
    {IDB_COLOR_YELLOW, 8.5, 7.5, Hue::YELLOW},
    // Flags, in the order of the currency table: one probe per band.
    {133, 11, 5.5, Hue::BLUE},
    {133, 1, 1, Hue::BLUE},
    {134, 0.5, 0.5, Hue::BLUE},
    {134, 18, 10.5, Hue::BLUE},
    {134, 18, 6.5, Hue::WHITE},
    {135, 18, 1, Hue::RED},
    {135, 18, 5.5, Hue::YELLOW},
    {136, 1, 1, Hue::WHITE},
    {136, 7.5, 5.5, Hue::BLUE},
    {137, 3, 5.5, Hue::BLUE},
    {137, 11, 5.5, Hue::WHITE},
    {137, 19, 5.5, Hue::RED},
    {138, 3, 5.5, Hue::GREEN},
    {138, 11, 5.5, Hue::WHITE},
    {138, 19, 5.5, Hue::ORANGE},
    {139, 3, 5.5, Hue::GREEN},
    {139, 11, 5.5, Hue::WHITE},
    {139, 19, 5.5, Hue::RED},
    {140, 11, 1.5, Hue::RED},
    {140, 11, 5.5, Hue::WHITE},
    {140, 11, 9.5, Hue::BLUE},
    {141, 11, 1.5, Hue::RED},
    {141, 11, 5.5, Hue::WHITE},
    {141, 11, 9.5, Hue::BLUE},
    {142, 11, 1.5, Hue::RED},
    {142, 11, 5.5, Hue::WHITE},
    {142, 11, 9.5, Hue::RED},
    {143, 3, 1, Hue::GREEN},
    {143, 19, 1, Hue::RED},
    {144, 3, 5.5, Hue::BLACK},
    {144, 11, 5.5, Hue::YELLOW},
    {144, 19, 5.5, Hue::RED},
    {145, 11, 1.5, Hue::BLACK},
    {145, 11, 5.5, Hue::RED},
    {145, 11, 9.5, Hue::YELLOW},
    {146, 11, 5.5, Hue::RED},
    {146, 7.5, 1.5, Hue::BLUE},
    {147, 1, 1, Hue::RED},
    {147, 7.5, 5.5, Hue::WHITE},
    {148, 1, 1, Hue::BLUE},
    {148, 7.5, 5.5, Hue::YELLOW},
    {149, 11, 5.5, Hue::RED},
    {149, 1, 1, Hue::WHITE},
    {150, 20, 0.4, Hue::RED},
    {150, 8.5, 4.5, Hue::BLUE},
    {151, 2, 5.5, Hue::RED},
    {151, 6.5, 1, Hue::WHITE},
    {151, 11, 5.5, Hue::RED},
    {152, 1, 1, Hue::RED},
    {152, 11, 5.5, Hue::WHITE},
    {153, 20, 9.5, Hue::BLUE},
    {153, 5.5, 2.75, Hue::RED},
    {154, 20, 9.5, Hue::BLUE},
    {154, 5.5, 2.75, Hue::RED},
    {155, 1, 1, Hue::RED},
    {155, 11, 2, Hue::WHITE},
};

TEST(Resources, PicturesShowWhatTheWindowNeeds) {
  for (qreal ratio : {1.0, 2.0}) {
    for (const Probe& p : PROBES) {
      SCOPED_TRACE(testing::Message()
                   << "bitmap " << p.id << " at " << p.x << "," << p.y << " ratio " << ratio);
      const QRgb c = At(Image(p.id, ratio), p.x, p.y);
      // The channels are printed because a failed Is says only false; with them one can tell a
      // shifted drawing from a colour just outside its range.
      EXPECT_TRUE(Is(c, p.hue)) << "rgba " << qRed(c) << " " << qGreen(c) << " " << qBlue(c) << " "
                                << qAlpha(c);
    }
  }
}

// Mean position of the pixels of one hue.
QPointF Centroid(const QImage& image, Hue hue) {
  // Positions are summed in device pixels, not logical ones, so distances between centroids grow
  // with the ratio.
  double x = 0, y = 0;
  int count = 0;
  for (int j = 0; j < image.height(); ++j) {
    for (int i = 0; i < image.width(); ++i) {
      if (Is(image.pixel(i, j), hue)) {
        x += i;
        y += j;
        ++count;
      }
    }
  }
  // Without a matching pixel there is no mean; a point far outside the image stands for that and
  // avoids a division by zero.
  return count == 0 ? QPointF(-1000, -1000) : QPointF(x / count, y / count);
}

TEST(Resources, PressedStarThrowsItsShadowTheOtherWay) {
  const QImage plain = Image(IDB_STAR, 2.0);
  const QImage pressed = Image(IDB_STAR_PRESSED, 2.0);
  // Shadow minus star gives the direction in which the shadow falls. As y grows downwards, two
  // positive parts mean down and to the right, two negative ones up and to the left. At ratio 2
  // the limit of 0.5 is a quarter of a logical pixel.
  const QPointF plainShift = Centroid(plain, Hue::NAVY) - Centroid(plain, Hue::YELLOW);
  const QPointF pressedShift = Centroid(pressed, Hue::NAVY) - Centroid(pressed, Hue::YELLOW);
  EXPECT_GT(plainShift.x(), 0.5);
  EXPECT_GT(plainShift.y(), 0.5);
  EXPECT_LT(pressedShift.x(), -0.5);
  EXPECT_LT(pressedShift.y(), -0.5);
}

// Yellow pixels in the column at logical x.
int YellowInColumn(const QImage& image, double x) {
  int count = 0;
  const int i = static_cast<int>(x * image.devicePixelRatio());
  for (int j = 0; j < image.height(); ++j) count += Is(image.pixel(i, j), Hue::YELLOW);
  return count;
}

// Mean brightness of a band of the button's edge.
double Brightness(const QImage& image, QRect logical) {
  // QRect's bottom() and right() are the last row and column inside it, hence the + 1 before
  // scaling. QRect(0, 37, 22, 1) at ratio 2 covers rows 74 and 75 and columns 0 to 43, 88 pixels
  // in all.
  const qreal r = image.devicePixelRatio();
  double sum = 0;
  int count = 0;
  for (int j = static_cast<int>(logical.top() * r); j < (logical.bottom() + 1) * r; ++j) {
    for (int i = static_cast<int>(logical.left() * r); i < (logical.right() + 1) * r; ++i) {
      const QRgb c = image.pixel(i, j);
      sum += qRed(c) + qGreen(c) + qBlue(c);
      ++count;
    }
  }
  // The three channels are added, not averaged, so the result runs from 0 to 765. The band must
  // not be empty, or this divides by zero.
  return sum / count;
}

TEST(Resources, TrianglesPointRightOnARaisedOrSunkenButton) {
  for (int id : {IDB_TRIANGLE, IDB_TRIANGLE_FOCUS, IDB_TRIANGLE_PRESSED}) {
    SCOPED_TRACE(id);
    const QImage image = Image(id, 2.0);
    // A triangle that points right gets narrower to the right, so each further column must hold
    // fewer yellow pixels.
    EXPECT_GT(YellowInColumn(image, 8), YellowInColumn(image, 13));
    EXPECT_GT(YellowInColumn(image, 13), YellowInColumn(image, 16));
    // Adding two means gives the short and the long edge equal weight, although one has 22 logical
    // pixels and the other 38.
    const double topLeft =
        Brightness(image, QRect(0, 0, 22, 1)) + Brightness(image, QRect(0, 0, 1, 38));
    const double bottomRight =
        Brightness(image, QRect(0, 37, 22, 1)) + Brightness(image, QRect(21, 0, 1, 38));
    // Light from the top left brightens the upper and left edges of a raised button; a sunken one
    // has them darker than the lower and right edges.
    if (id == IDB_TRIANGLE_PRESSED) {
      EXPECT_LT(topLeft, bottomRight);
    } else {
      EXPECT_GT(topLeft, bottomRight);
    }
  }
}

TEST(Resources, StringTableHoldsTheTexts) {
  const struct {
    int id;
    const char* text;
  } cases[] = {
      {IDS_ABOUTBOX, "&About the Tallimer..."},
      {IDS_TIP_PRINT, "Open Wordpad in order to Print all computed values on your default printer"},
      {IDS_TIP_CLIPBOARD, "Save the current screen as an image in the Clipboard"},
      {IDS_TIP_BACKCOLOR, "Change the background color of the screen"},
      {IDS_TIP_UPDATE, "To update the exchange values from your prefered file"},
      {IDS_TIP_SETTINGS, "Display and edit the current settings"},
      {IDS_TIP_ROUNDED, "Active or inactive the currencies rounding"},
      {IDS_TIP_ROTATE, "Rotate the European currencies"},
      {IDS_TIP_QUIT, "Are you sure to leave this application ?"},
  };
  // Texts are compared character for character, including the & that marks the menu mnemonic, so a
  // change of wording must be made here too.
  for (const auto& c : cases) EXPECT_EQ(res::String(c.id), c.text) << c.id;
  // An id without a text gives an empty string, which callers can't tell from an empty entry.
  for (int id : {0, 100, 105, 108, 111, 128, 32772, 32774}) {
    EXPECT_EQ(res::String(id), "") << id;
  }
}

TEST(Resources, CursorIsAEuroSignPointingWithItsTopLeftCorner) {
  const QCursor cursor = res::EuroCursor();
  EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
  EXPECT_EQ(cursor.hotSpot(), QPoint(0, 0));
  const QPixmap pixmap = cursor.pixmap();
  ASSERT_FALSE(pixmap.isNull());
  // Compared in logical pixels, so the cursor may be drawn at a higher pixel ratio and still pass.
  EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(32, 32));
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  // The hot spot lies on the drawing, and the drawing is dark with a light
  // edge, to be seen on every background.
  EXPECT_GT(qAlpha(At(image, 0.5, 0.5)), 128);
  // Counts are in device pixels, so a sharper cursor only raises them. At ratio 1 there are 1024
  // pixels, and 40 dark ones are about 4 percent.
  int dark = 0, light = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      dark += Is(image.pixel(x, y), Hue::BLACK);
      light += Is(image.pixel(x, y), Hue::WHITE);
    }
  }
  EXPECT_GT(dark, 40);
  EXPECT_GT(light, 20);
}

TEST(Resources, IconComesInTheSizesOfADesktop) {
  const QIcon icon = res::Icon();
  ASSERT_FALSE(icon.isNull());
  for (int side : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(side);
    const QPixmap pixmap = icon.pixmap(QSize(side, side));
    // QIcon may hand back a smaller pixmap than asked for, so this shows that the icon really
    // reaches each size, up to 256.
    EXPECT_EQ(pixmap.size(), QSize(side, side));
    EXPECT_GT(Coverage(pixmap.toImage()), 0.5);
  }
}

// The icons installed for the desktop's menus are the window's own pictures.
TEST(Resources, IconImagesAreTheWindowsIcon) {
  const QIcon icon = res::Icon();
  for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(side);
    const QImage image = res::IconImage(side);
    EXPECT_EQ(image.size(), QSize(side, side));
    // Both sides are brought to one format because QImage's comparison calls images of different
    // formats unequal, even when their pixels agree.
    EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32),
              icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32));
  }
}

struct Samples {
  platform::Wave wave;
  QByteArray file;
  std::vector<double> values;  // -1 to 1
};

// Any failure, whether the file doesn't open, doesn't parse or isn't 16 bits, returns with values
// empty, so the caller needs to check only that.
Samples ReadSound(int id) {
  Samples s;
  QFile file(res::SoundPath(id));
  if (!file.open(QIODevice::ReadOnly)) return s;
  s.file = file.readAll();
  if (!platform::ParseWave(s.file, s.wave) || s.wave.bits != 16) return s;
  // The condition i + 1 < size drops an odd last byte: 5 bytes give the samples at 0 and 2 and no
  // read past the end.
  for (std::size_t i = 0; i + 1 < s.wave.size; i += 2) {
    std::int16_t v;
    // Copied rather than read through a cast pointer, since the sample data need not be aligned
    // for a 16-bit integer.
    std::memcpy(&v, s.wave.data + i, 2);
    // Dividing by 32768 maps -32768 to exactly -1, while the highest sample, 32767, stays just
    // below 1.
    s.values.push_back(v / 32768.0);
  }
  return s;
}

TEST(Resources, SoundsAreShortGentleWaves) {
  for (int id : {IDR_WAVE_DONE, IDR_WAVE_CORRECTED}) {
    SCOPED_TRACE(id);
    // The player opens this same path.
    EXPECT_EQ(res::SoundPath(id), QStringLiteral(":/sounds/%1.wav").arg(id));
    const Samples s = ReadSound(id);
    // The rest depends on this: front() and back() of an empty vector are undefined.
    ASSERT_FALSE(s.values.empty());
    EXPECT_EQ(s.wave.channels, 1u);
    EXPECT_EQ(s.wave.rate, 22050u);
    // Samples divided by rate give seconds only because the sound has one channel; with two, the
    // time would come out doubled. At 22050 samples a second the limits below are 1764 and 11025
    // samples.
    const double seconds = static_cast<double>(s.values.size()) / s.wave.rate;
    EXPECT_GT(seconds, 0.08);
    EXPECT_LT(seconds, 0.5);
    double peak = 0;
    for (double v : s.values) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.1);
    EXPECT_LT(peak, 0.5);
    // No click where the sound starts and stops.
    EXPECT_LT(std::abs(s.values.front()), 0.01);
    EXPECT_LT(std::abs(s.values.back()), 0.01);
  }
  // The whole files are compared, so the two events can't end up with the same sound under two
  // ids.
  EXPECT_NE(ReadSound(IDR_WAVE_DONE).file, ReadSound(IDR_WAVE_CORRECTED).file);
  for (int id : {0, 161, 163, 164, 166}) EXPECT_TRUE(res::SoundPath(id).isEmpty()) << id;
}

}  // namespace
}  // namespace tallimer
