// SPDX-License-Identifier: GPL-3.0-or-later
#include "bitmap_button.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>

#include "colors.h"
#include "resources.h"

namespace tallimer {

namespace {

// Paints a button from numbered bitmap resources in one of two ways. An owner-drawn button shows
// just the picture picked for its down and focus state; the other kinds let the style draw a
// bevel, centre one picture on it and add a focus frame. For a tool button, the picture's outline
// is first measured against the face colour, and where too little of it stands out a widened
// silhouette is painted underneath. That decision is worked out again at each paint from the
// current palette and pixel ratio, so nothing has to be invalidated when they change.
constexpr int OPAQUE = 128;  // alpha from which a pixel counts as the picture's

// Only the four direct neighbours count, not the diagonals. A neighbour outside the image counts
// as transparent, so a picture that fills its bitmap still has an outline.
bool IsOutline(const QImage& image, int x, int y) {
  if (qAlpha(image.pixel(x, y)) < OPAQUE) return false;
  const QPoint neighbours[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
  for (const QPoint& n : neighbours) {
    if (!image.valid(n) || qAlpha(image.pixel(n)) < OPAQUE) return true;
  }
  return false;
}

// Whether most of the picture's outline, over `face`, reaches the contrast a
// picture needs to be made out.
bool OutlineStandsOut(const QImage& image, const QColor& face) {
  int outline = 0;
  int standing = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!IsOutline(image, x, y)) continue;
      ++outline;
      // The pixel as it shows over the face.
      const QColor pixel = QColor::fromRgba(image.pixel(x, y));
      const double alpha = pixel.alphaF();
      const QColor shown(qRound(pixel.red() * alpha + face.red() * (1 - alpha)),
                         qRound(pixel.green() * alpha + face.green() * (1 - alpha)),
                         qRound(pixel.blue() * alpha + face.blue() * (1 - alpha)));
      if (platform::ContrastRatio(shown, face) >= platform::PICTURE_CONTRAST) ++standing;
    }
  }
  // Half is enough: 5 of 10 passes, 4 of 9 does not (8 < 9). A picture without outline pixels
  // gives 0 >= 0 and so gets no rim.
  return standing * 2 >= outline;
}

// The picture's shape grown by `width` pixels on every side, in `color`.
QImage Rim(const QImage& image, int width, const QColor& color) {
  // The rim has the size of the picture, so growth past the bitmap's edge is cut off.
  QImage rim(image.size(), QImage::Format_ARGB32_Premultiplied);
  rim.fill(Qt::transparent);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The strongest alpha in the surrounding square, 3 by 3 pixels for width 1, becomes the
      // rim's alpha; soft edges of the picture thus stay soft in the rim.
      int alpha = 0;
      for (int dy = -width; dy <= width; ++dy) {
        for (int dx = -width; dx <= width; ++dx) {
          const QPoint p(x + dx, y + dy);
          if (image.valid(p)) alpha = std::max(alpha, qAlpha(image.pixel(p)));
        }
      }
      QColor pixel = color;
      pixel.setAlpha(alpha);
      rim.setPixelColor(x, y, pixel);
    }
  }
  // Without the ratio, a rim for a picture of ratio 2 would be drawn twice as large as the
  // picture.
  rim.setDevicePixelRatio(image.devicePixelRatio());
  return rim;
}

}  // namespace

BitmapButton::BitmapButton(Kind kind, QWidget* parent) : QAbstractButton(parent), m_kind(kind) {
  setFocusPolicy(Qt::StrongFocus);
}

void BitmapButton::SetImages(int nNormal, int nPressed, int nFocus) {
  if (nNormal == m_nNormal && nPressed == m_nPressed && nFocus == m_nFocus) return;
  m_nNormal = nNormal;
  m_nPressed = nPressed;
  m_nFocus = nFocus;
  update();
}

// Pressed goes before focused, and a state without a picture falls through: a focused button held
// down with no pressed picture shows the focus picture.
int BitmapButton::ShownImage() const {
  if (m_kind != Kind::OWNER_DRAWN) return m_nNormal;
  if (isDown() && m_nPressed != 0) return m_nPressed;
  if (hasFocus() && m_nFocus != 0) return m_nFocus;
  return m_nNormal;
}

bool BitmapButton::DrawsRim() const {
  if (m_kind != Kind::TOOL || m_nNormal == 0) return false;
  const QImage picture = Pixmap(m_nNormal).toImage().convertToFormat(QImage::Format_ARGB32);
  return !picture.isNull() && !OutlineStandsOut(picture, palette().color(QPalette::Button));
}

// The resources keep each rendered picture; the button needs no copy of its own.
QPixmap BitmapButton::Pixmap(int nBitmap) const {
  return nBitmap == 0 ? QPixmap() : res::Bitmap(nBitmap, devicePixelRatioF());
}

void BitmapButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_kind == Kind::OWNER_DRAWN) {
    // The picture is the button, drawn from the top-left corner at its own size.
    const QPixmap pixmap = Pixmap(ShownImage());
    if (!pixmap.isNull()) painter.drawPixmap(0, 0, pixmap);
    return;
  }

  QStyleOptionButton option;
  option.initFrom(this);
  option.features = QStyleOptionButton::None;
  if (isDown())
    option.state |= QStyle::State_Sunken;
  else
    option.state |= QStyle::State_Raised;
  style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

  const QPixmap pixmap = Pixmap(m_nNormal);
  if (!pixmap.isNull()) {
    // Device pixels become logical ones: 64 by 64 at ratio 2 is 32 by 32, which puts the origin at
    // (24, 4) in a button of 80 by 40.
    const QSize size = (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
    QPoint origin((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (isDown()) {
      origin += QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    if (DrawsRim()) {
      const QColor rim =
          platform::Readable(palette().color(QPalette::ButtonText),
                             palette().color(QPalette::Button), platform::PICTURE_CONTRAST);
      const QImage picture = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
      // Rim counts in device pixels, so one logical pixel is 2 at ratio 2, and never less than 1.
      // It is drawn before the picture, which then covers all but the grown border.
      painter.drawImage(origin, Rim(picture, qMax(1, qRound(pixmap.devicePixelRatio())), rim));
    }
    painter.drawPixmap(origin, pixmap);
  }
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(2, 2, -2, -2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

}  // namespace tallimer
