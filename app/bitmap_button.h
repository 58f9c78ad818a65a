// SPDX-License-Identifier: GPL-3.0-or-later
// Buttons that show bitmap resources. A compute button is owner-drawn: its
// picture is the whole button, one image for the normal, the pressed and the
// focused state. The other bitmap buttons are ordinary push buttons whose face
// carries one image.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace tallimer {

class BitmapButton : public QAbstractButton {
  Q_OBJECT

 public:
  // Tool: a push button whose picture stands out from its face under any
  // desktop palette: where the picture's outline would not (dark faces), a rim
  // in the face's text colour goes round it.
  enum class Kind { OWNER_DRAWN, PUSH, TOOL };

  BitmapButton(Kind kind, QWidget* parent);

  // Owner-drawn buttons: bitmap resources of the three states (0 for none).
  void SetImages(int nNormal, int nPressed, int nFocus);
  // Push buttons: the image on the face (0 for none).
  void SetImage(int nBitmap) { SetImages(nBitmap, 0, 0); }

  int NormalImage() const { return m_nNormal; }
  int PressedImage() const { return m_nPressed; }
  int FocusImage() const { return m_nFocus; }
  // The image the button shows now, for its state.
  int ShownImage() const;
  // Whether a tool button draws the rim round its picture now.
  bool DrawsRim() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap Pixmap(int nBitmap) const;

  Kind m_kind;
  int m_nNormal = 0;
  int m_nPressed = 0;
  int m_nFocus = 0;
};

}  // namespace tallimer
