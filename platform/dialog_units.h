// Dialog units to pixels, as the Windows dialog manager computes them from a
// dialog's font: x units are quarters of the average character width, y units
// eighths of the character height.
#pragma once

#include <QFont>
#include <QRect>

namespace tallimer::platform {

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);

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

// The stand-ins for the Windows dialog fonts: Liberation Sans 8 pt for
// "MS Sans Serif" 8, Liberation Mono 10 pt for "Courier New" 10, and Liberation
// Sans 10 pt bold for the heavy "System" font (base units 8 x 15 against the
// system font's 8 x 16), the font of the main window.
QFont DialogFont();
QFont FixedDialogFont();
QFont SystemDialogFont();

}  // namespace tallimer::platform
