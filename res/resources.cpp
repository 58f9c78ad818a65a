// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <cmath>
#include <memory>

#include "currency_entry.h"
#include "resource_ids.h"
#include "resource_numbers.h"

// The pictures and sounds are compiled into this static library; nothing else
// refers to the generated resource code, so the linker would leave it out of
// the program. Registering it from here, when the program starts, keeps it in
// and makes ":/sounds/..." readable before any other call of ours.
static int RegisterEmbeddedFiles() {
  Q_INIT_RESOURCE(resources);
  return 0;
}
[[maybe_unused]] static const int g_embeddedFiles = RegisterEmbeddedFiles();

namespace tallimer::res {

namespace {

// Buttons of 26 x 15 and 21 x 19 pixels draw a two-pixel edge around their
// picture; the pictures fill what is left inside.
constexpr QSize FLAG_SIZE(22, 11);
constexpr QSize BUTTON_IMAGE_SIZE(17, 15);
constexpr QSize STAR_SIZE(22, 23);
constexpr QSize TRIANGLE_SIZE(22, 38);
// The About box shows the logo in 68 x 26 dialog units of its 8-point font
// (base units 6 x 12).
constexpr QSize LOGO_SIZE(102, 39);
constexpr int CURSOR_SIZE = 32;
// The smallest side at which icon 128 shows its ring of stars.
constexpr int ICON_DETAIL_SIDE = 32;

// The sides of icon 128 that the window offers its window system.
constexpr int ICON_SIDES[] = {16, 20, 22, 24, 32, 40, 48, 64, 96, 128, 256};

QString ImagePath(const QString& name) { return QStringLiteral(":/images/%1.svg").arg(name); }

// The drawing of icon 128 for a side.
QString IconDrawing(int side) {
  return side < ICON_DETAIL_SIDE ? QStringLiteral("128_small") : QString::number(IDR_MAINFRAME);
}

// The picture of `renderer`, `size` logical pixels at `ratio` device pixels per
// logical pixel; a null image where it cannot be read.
QImage Render(QSvgRenderer& renderer, QSize size, qreal ratio) {
  if (!renderer.isValid()) return QImage();
  QImage image(qRound(size.width() * ratio), qRound(size.height() * ratio),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
  }
  image.setDevicePixelRatio(ratio);
  return image;
}

QImage Render(const QString& name, QSize size, qreal ratio) {
  QSvgRenderer renderer(ImagePath(name));
  return Render(renderer, size, ratio);
}

// Icon 128 in its sizes, drawn only when the icon is first asked for pixels:
// the window hands its icon to the window system after its first frame, and
// a window system that shows no such icons never asks. Each drawing is read
// once for all its sizes. What it gives is the icon of the sizes' pixmaps,
// which answers every request.
class IconEngine final : public QIconEngine {
 public:
  QIconEngine* clone() const override { return new IconEngine(*this); }
  QString key() const override { return QStringLiteral("tallimer.icon"); }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    QList<QSize> sizes;
    if (mode != QIcon::Normal || state != QIcon::Off) return sizes;
    for (const int side : ICON_SIDES) sizes.append(QSize(side, side));
    return sizes;
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Drawn().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    // The size asked for is in device pixels already.
    return Drawn().pixmap(size, 1.0, mode, state);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
  }

 private:
  const QIcon& Drawn() {
    if (m_icon.isNull()) {
      std::unique_ptr<QSvgRenderer> renderer;
      QString drawing;
      for (const int side : ICON_SIDES) {
        if (renderer == nullptr || IconDrawing(side) != drawing) {
          drawing = IconDrawing(side);
          renderer = std::make_unique<QSvgRenderer>(ImagePath(drawing));
        }
        m_icon.addPixmap(QPixmap::fromImage(Render(*renderer, QSize(side, side), 1.0)));
      }
    }
    return m_icon;
  }

  QIcon m_icon;
};

}  // namespace

QSize BitmapSize(int id) {
  if (id >= IDB_FLAG_FIRST && id < IDB_FLAG_FIRST + EURO_CURRENCIES) return FLAG_SIZE;
  switch (id) {
    case IDB_STAR:
    case IDB_STAR_PRESSED:
    case IDB_STAR_FOCUS: return STAR_SIZE;
    case IDB_TRIANGLE:
    case IDB_TRIANGLE_FOCUS:
    case IDB_TRIANGLE_PRESSED: return TRIANGLE_SIZE;
    case IDB_UPDATE:
    case IDB_WEB:
    case IDB_CLIPBOARD:
    case IDB_PRINT:
    case IDB_COLOR_GREEN:
    case IDB_COLOR_BLACK:
    case IDB_COLOR_YELLOW:
    case IDB_SETTINGS:
    case IDB_ROTATE: return BUTTON_IMAGE_SIZE;
    case IDB_LOGO: return LOGO_SIZE;
    default: return QSize();
  }
}

QPixmap Bitmap(int id, qreal devicePixelRatio) {
  const QSize size = BitmapSize(id);
  if (size.isEmpty() || !std::isfinite(devicePixelRatio) || devicePixelRatio <= 0) {
    return QPixmap();
  }
  // Buttons reload their images on every computation; render each one once.
  const QString key = QStringLiteral("tallimer.res.%1@%2").arg(id).arg(devicePixelRatio);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  pixmap = QPixmap::fromImage(Render(QString::number(id), size, devicePixelRatio));
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QIcon Icon() { return QIcon(new IconEngine); }

QImage IconImage(int side) { return Render(IconDrawing(side), QSize(side, side), 1.0); }

QCursor EuroCursor() {
  const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
  const QImage image =
      Render(QString::number(IDC_EURO_CURSOR), QSize(CURSOR_SIZE, CURSOR_SIZE), ratio);
  return QCursor(QPixmap::fromImage(image), 0, 0);
}

std::string String(int id) {
  switch (id) {
    case IDS_ABOUTBOX: return "&About the Tallimer...";
    case IDS_TIP_PRINT:
      return "Open Wordpad in order to Print all computed values on your default printer";
    case IDS_TIP_CLIPBOARD: return "Save the current screen as an image in the Clipboard";
    case IDS_TIP_BACKCOLOR: return "Change the background color of the screen";
    case IDS_TIP_UPDATE: return "To update the exchange values from your prefered file";
    case IDS_TIP_SETTINGS: return "Display and edit the current settings";
    case IDS_TIP_ROUNDED: return "Active or inactive the currencies rounding";
    case IDS_TIP_ROTATE: return "Rotate the European currencies";
    case IDS_TIP_QUIT: return "Are you sure to leave this application ?";
    default: return std::string();
  }
}

QString SoundPath(int id) {
  if (id != IDR_WAVE_DONE && id != IDR_WAVE_CORRECTED) return QString();
  return QStringLiteral(":/sounds/%1.wav").arg(id);
}

}  // namespace tallimer::res
