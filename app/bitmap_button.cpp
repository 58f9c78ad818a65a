#include "bitmap_button.h"

#include <QPainter>
#include <QStyleOptionButton>

#include "resources.h"

namespace tallimer {

BitmapButton::BitmapButton(Kind kind, QWidget* parent) : QAbstractButton(parent), m_kind(kind) {
  setFocusPolicy(Qt::StrongFocus);
}

void BitmapButton::SetImages(int nNormal, int nPressed, int nFocus) {
  if (nNormal == m_nNormal && nPressed == m_nPressed && nFocus == m_nFocus) return;
  m_nNormal = nNormal;
  m_nPressed = nPressed;
  m_nFocus = nFocus;
  update();
}

int BitmapButton::ShownImage() const {
  if (m_kind == Kind::Push) return m_nNormal;
  if (isDown() && m_nPressed != 0) return m_nPressed;
  if (hasFocus() && m_nFocus != 0) return m_nFocus;
  return m_nNormal;
}

// The resources keep each rendered picture; the button needs no copy of its own.
QPixmap BitmapButton::Pixmap(int nBitmap) const {
  return nBitmap == 0 ? QPixmap() : res::Bitmap(nBitmap, devicePixelRatioF());
}

void BitmapButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_kind == Kind::OwnerDrawn) {
    // The picture is the button, drawn from the top-left corner at its own size.
    const QPixmap pixmap = Pixmap(ShownImage());
    if (!pixmap.isNull()) painter.drawPixmap(0, 0, pixmap);
    return;
  }

  QStyleOptionButton option;
  option.initFrom(this);
  option.features = QStyleOptionButton::None;
  if (isDown())
    option.state |= QStyle::State_Sunken;
  else
    option.state |= QStyle::State_Raised;
  style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

  const QPixmap pixmap = Pixmap(m_nNormal);
  if (!pixmap.isNull()) {
    const QSize size = (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
    QPoint origin((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (isDown()) {
      origin += QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    painter.drawPixmap(origin, pixmap);
  }
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(2, 2, -2, -2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

}  // namespace tallimer
