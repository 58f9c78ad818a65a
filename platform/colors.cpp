// SPDX-License-Identifier: GPL-3.0-or-later
#include "colors.h"

#include <algorithm>
#include <cmath>

namespace tallimer::platform {

namespace {

// The relative luminance of a colour of the sRGB space.
double Luminance(const QColor& color) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
         0.0722 * linear(color.blueF());
}

QColor Mix(const QColor& from, const QColor& to, double share) {
  const auto channel = [share](int a, int b) {
    return static_cast<int>(std::lround(a + (b - a) * share));
  };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                channel(from.blue(), to.blue()));
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Readable(const QColor& color, const QColor& background, double ratio) {
  if (ContrastRatio(color, background) >= ratio) return color;
  // Towards whichever of white and black stands out more from the background:
  // one of them always reaches 4.58 or more.
  const QColor white(255, 255, 255);
  const QColor black(0, 0, 0);
  const QColor end =
      ContrastRatio(white, background) >= ContrastRatio(black, background) ? white : black;
  double low = 0.0;
  double high = 1.0;
  for (int step = 0; step < 12; ++step) {
    const double middle = (low + high) / 2;
    if (ContrastRatio(Mix(color, end, middle), background) >= ratio) {
      high = middle;
    } else {
      low = middle;
    }
  }
  return Mix(color, end, high);
}

}  // namespace tallimer::platform
