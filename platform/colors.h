// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's colours: COLORREF values (0x00BBGGRR, the byte order its
// colour tables were designed in), their Qt form, and the blue and yellow that
// the main window's panel and the settings dialog share.
#pragma once

#include <QColor>
#include <cstdint>

namespace tallimer {

// A colour as 0x00BBGGRR: blue in the high byte, red in the low byte.
using COLORREF = std::uint32_t;
constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr unsigned GetRValue(COLORREF c) { return c & 0xFF; }
constexpr unsigned GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr unsigned GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

// The panel behind the rows and the settings dialog, and their texts.
constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF YELLOW = RGB(255, 255, 0);

namespace platform {

inline QColor ToQColor(COLORREF color) {
  return QColor(static_cast<int>(GetRValue(color)), static_cast<int>(GetGValue(color)),
                static_cast<int>(GetBValue(color)));
}

inline COLORREF ToColorRef(const QColor& color) {
  return RGB(static_cast<unsigned>(color.red()), static_cast<unsigned>(color.green()),
             static_cast<unsigned>(color.blue()));
}

// The contrast ratio of two colours as the accessibility guidelines measure it:
// 1 for the same colour, 21 for black and white. Texts need 4.5, the shapes of a
// picture that make it out 3.
constexpr double TEXT_CONTRAST = 4.5;
constexpr double PICTURE_CONTRAST = 3.0;
double ContrastRatio(const QColor& a, const QColor& b);

// `color` itself when it stands out from `background` by `ratio` or more; else
// the colour nearest to it, mixed with white or with black, that does.
QColor Readable(const QColor& color, const QColor& background, double ratio);

}  // namespace platform
}  // namespace tallimer
