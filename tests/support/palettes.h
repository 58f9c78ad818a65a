// SPDX-License-Identifier: GPL-3.0-or-later
// Desktop palettes for tests of painted colours, and the reading of what was
// painted: a control must look right under a light and under a dark theme.
#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <map>
#include <utility>
#include <vector>

namespace tallimer::test {

// A dark theme as desktops set it: light texts on dark greys.
inline QPalette DarkPalette() {
  QPalette palette;
  const QColor dark(53, 53, 53), darker(35, 35, 35), light(230, 230, 230);
  palette.setColor(QPalette::Window, dark);
  palette.setColor(QPalette::WindowText, light);
  palette.setColor(QPalette::Base, darker);
  palette.setColor(QPalette::AlternateBase, dark);
  palette.setColor(QPalette::Text, light);
  palette.setColor(QPalette::Button, dark);
  palette.setColor(QPalette::ButtonText, light);
  palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
  palette.setColor(QPalette::HighlightedText, Qt::black);
  return palette;
}

// The light default and the dark theme, named for traces.
inline std::vector<std::pair<const char*, QPalette>> DesktopPalettes() {
  return {{"light palette", QApplication::palette()}, {"dark palette", DarkPalette()}};
}

// The application's palette for the life of the object; the earlier one comes
// back afterwards, also when the test fails.
class ScopedAppPalette {
 public:
  explicit ScopedAppPalette(const QPalette& palette) : m_saved(QApplication::palette()) {
    QApplication::setPalette(palette);
  }
  ~ScopedAppPalette() { QApplication::setPalette(m_saved); }
  ScopedAppPalette(const ScopedAppPalette&) = delete;
  ScopedAppPalette& operator=(const ScopedAppPalette&) = delete;

 private:
  QPalette m_saved;
};

// The colour that covers most pixels of `rect` in `image`: the background there.
inline QColor MostFrequentColor(const QImage& image, const QRect& rect) {
  std::map<QRgb, int> counts;
  const QRect area = rect.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
  }
  QRgb best = 0;
  int bestCount = -1;
  for (const auto& [rgb, count] : counts) {
    if (count > bestCount) {
      best = rgb;
      bestCount = count;
    }
  }
  return QColor::fromRgb(best);
}

// Whether some pixel of `rect` in `image` has exactly the colour `color`.
inline bool HasPixelOf(const QImage& image, const QRect& rect, const QColor& color) {
  const QRect area = rect.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixelColor(x, y) == color) return true;
    }
  }
  return false;
}

}  // namespace tallimer::test
