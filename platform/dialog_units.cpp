// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_units.h"

#include <QFontMetrics>
#include <QString>
#include <QtMath>
#include <algorithm>

namespace tallimer::platform {

namespace {

// Windows rounds n * base / d to the nearest integer.
int MulDiv(int n, int base, int d) {
  const long long product = static_cast<long long>(n) * base;
  // Half the divisor, added away from zero before the truncating division, rounds halves outward:
  // 7 units at base 6 over 4 give 42, then 44 / 4 = 11; -7 gives -11.
  const long long half = d / 2;
  return static_cast<int>(product >= 0 ? (product + half) / d : (product - half) / d);
}

// The average advance of A-Z and a-z, rounded as the dialog manager does it;
// not averageCharWidth(), which differs.
int AverageWidth(const QFont& font) {
  static const QString letters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const int sum = QFontMetrics(font).horizontalAdvance(letters);
  // The string has 52 letters, so sum / 26 is twice the average, and adding 1 before halving
  // rounds it: 310 gives 11, then 12 / 2 = 6.
  return (sum / 26 + 1) / 2;
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
    : DialogUnits(AverageWidth(font), QFontMetrics(font).height()) {}

// Bases below 1 are raised to 1, so a font that measures zero cannot reduce all sizes to 0.
DialogUnits::DialogUnits(int baseX, int baseY)
    : m_baseX(std::max(baseX, 1)), m_baseY(std::max(baseY, 1)) {}

int DialogUnits::X(int units) const { return MulDiv(units, m_baseX, 4); }
int DialogUnits::Y(int units) const { return MulDiv(units, m_baseY, 8); }

QRect DialogUnits::Rect(int x, int y, int width, int height) const {
  // Size is rounded apart from position, so the right edge can miss X(x + width) by a pixel: at
  // base 6, 1 and 1 give 2 + 2, but X(2) is 3.
  return QRect(X(x), Y(y), X(width), Y(height));
}

QFont DialogFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSize(8);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QFont FixedDialogFont() {
  QFont font(QStringLiteral("Liberation Mono"));
  font.setPointSize(10);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

// Both scales are exactly 2 pixels a unit, so nothing is rounded.
DialogUnits SystemFontUnits() { return DialogUnits(8, 16); }

int TextLineHeight(const QFont& font) { return qCeil(QFontMetricsF(font).height()); }

QFont SystemDialogFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSize(10);
  font.setBold(true);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace tallimer::platform
