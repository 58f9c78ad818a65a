// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a label shows only whole lines at a scale of the screen: drawn for a
// device pixel ratio, it shows no part of a line whose rest it cuts off.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>
#include <utility>
#include <vector>

namespace tallimer::test {

// The scale factors a desktop offers (QT_SCALE_FACTOR, the display settings).
inline const std::vector<qreal>& ScaleFactors() {
  static const std::vector<qreal> factors = {1.0, 1.25, 1.5, 2.0};
  return factors;
}

// `widget` drawn at `size` for `ratio`, over its background colour.
inline QImage DrawnAt(QWidget& widget, QSize size, qreal ratio, const QColor& background) {
  widget.resize(size);
  QImage image(QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)),
               QImage::Format_ARGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(background);
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

inline bool RowHasInk(const QImage& image, int y, const QColor& background) {
  for (int x = 0; x < image.width(); ++x) {
    if (image.pixelColor(x, y) != background) return true;
  }
  return false;
}

// Checks `label` at `ratio` against the same text drawn with room for all its
// lines: each line that fits shows as there; of a line that does not fit
// whole, nothing shows.
inline void ExpectWholeLines(QLabel& label, qreal ratio) {
  const QColor background = label.palette().color(label.backgroundRole());
  QLabel all;
  all.setFont(label.font());
  all.setTextFormat(label.textFormat());
  all.setAlignment(label.alignment());
  all.setWordWrap(label.wordWrap());
  all.setPalette(label.palette());
  all.setText(label.text());
  const QSize size = label.size();
  const QImage shown = DrawnAt(label, size, ratio, background);
  const QImage whole = DrawnAt(all, QSize(size.width(), size.height() * 4), ratio, background);
  label.resize(size);

  // The lines of the whole text: runs of rows with ink.
  std::vector<std::pair<int, int>> lines;
  for (int y = 0; y < whole.height(); ++y) {
    if (!RowHasInk(whole, y, background)) continue;
    if (lines.empty() || lines.back().second != y - 1) {
      lines.push_back({y, y});
    } else {
      lines.back().second = y;
    }
  }
  for (const auto& [top, bottom] : lines) {
    if (top >= shown.height()) break;
    if (bottom < shown.height()) {
      bool same = true;
      for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < shown.width(); ++x)
          same = same && shown.pixel(x, y) == whole.pixel(x, y);
      }
      EXPECT_TRUE(same) << "the whole line of rows " << top << " to " << bottom << " differs";
      continue;
    }
    bool ink = false;
    for (int y = top; y < shown.height(); ++y) ink = ink || RowHasInk(shown, y, background);
    EXPECT_FALSE(ink) << "the line of rows " << top << " to " << bottom << " shows cut at row "
                      << shown.height();
  }
}

}  // namespace tallimer::test
