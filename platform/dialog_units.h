// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog units to pixels, as the Windows dialog manager computes them from a
// dialog's font: x units are quarters of the average character width, y units
// eighths of the character height.
#pragma once

#include <QFont>
#include <QRect>

namespace tallimer::platform {

class DialogUnits {
 public:
  // The base units measured from the font that draws the dialog.
  explicit DialogUnits(const QFont& font);
  // Known base units: those of a Windows font that no font here matches.
  DialogUnits(int baseX, int baseY);

  int BaseX() const { return m_baseX; }
  int BaseY() const { return m_baseY; }

  int X(int units) const;
  int Y(int units) const;
  // A rectangle of the template (left, top, width, height in dialog units).
  QRect Rect(int x, int y, int width, int height) const;

 private:
  int m_baseX;
  int m_baseY;
};

// The stand-ins for the Windows dialog fonts, from fonts-liberation (installed
// on every machine the converter is built on): Liberation Sans 8 pt for
// "MS Sans Serif" 8 and Liberation Mono 10 pt for "Courier New" 10, base units
// 6 x 12 and 8 x 15. No face matches the heavy "System" font of the main window
// and of the country values dialog: Liberation Sans 10 pt bold comes closest, as
// wide (8) and one pixel lower (15 against 16). Those two templates are therefore
// placed in the System font's own base units (SystemFontUnits), so that they keep
// their sizes whatever face draws their texts.
QFont DialogFont();
QFont FixedDialogFont();
QFont SystemDialogFont();

// The base units of the Windows "System" font: 8 x 16.
DialogUnits SystemFontUnits();

// The height a line of `font` takes down to the last pixel of its descenders
// at any scale of the screen: its exact height, rounded up. (The rounded
// height, QFontMetrics::height, leaves them a pixel short at scales 1.5 and 2.)
int TextLineHeight(const QFont& font);

}  // namespace tallimer::platform
