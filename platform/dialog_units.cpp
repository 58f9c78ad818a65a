#include "dialog_units.h"

#include <QFontMetrics>
#include <QString>

namespace tallimer::platform {

namespace {

// Windows rounds n * base / d to the nearest integer.
int MulDiv(int n, int base, int d) {
  const long long product = static_cast<long long>(n) * base;
  const long long half = d / 2;
  return static_cast<int>(product >= 0 ? (product + half) / d : (product - half) / d);
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  // The average advance of A-Z and a-z, rounded as the dialog manager does it.
  static const QString letters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const int sum = metrics.horizontalAdvance(letters);
  m_baseX = (sum / 26 + 1) / 2;
  m_baseY = metrics.height();
  if (m_baseX < 1) m_baseX = 1;
  if (m_baseY < 1) m_baseY = 1;
}

int DialogUnits::X(int units) const { return MulDiv(units, m_baseX, 4); }
int DialogUnits::Y(int units) const { return MulDiv(units, m_baseY, 8); }

QRect DialogUnits::Rect(int x, int y, int width, int height) const {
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

QFont SystemDialogFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSize(10);
  font.setBold(true);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace tallimer::platform
