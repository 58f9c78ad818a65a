// SPDX-License-Identifier: GPL-3.0-or-later
#include "link_static.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyleOptionFocusRect>

#include "colors.h"
#include "cstring_util.h"
#include "desktop_open.h"
#include "dialog_units.h"
#include "message_box.h"
#include "text_codec.h"
#include "win_types.h"

namespace tallimer {

namespace {

int CodeOf(platform::LaunchResult result) {
  switch (result) {
    case platform::LaunchResult::STARTED: return CLinkStatic::OPEN_SUCCEEDED;
    case platform::LaunchResult::PERMISSION_DENIED: return CLinkStatic::ERROR_ACCESS;
    case platform::LaunchResult::NO_APPLICATION: return CLinkStatic::ERROR_NO_ASSOC;
    case platform::LaunchResult::NOT_FOUND:
    case platform::LaunchResult::FAILED: break;
  }
  return CLinkStatic::ERROR_NOT_FOUND;
}

// To assistive technology the control is a link, named by its text and
// described by its target (the tooltip), whose action opens it as a click does.
class LinkAccessible : public QAccessibleWidget {
 public:
  explicit LinkAccessible(CLinkStatic* link) : QAccessibleWidget(link, QAccessible::Link) {}

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Name && Link()->accessibleName().isEmpty()) return Link()->text();
    return QAccessibleWidget::text(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.linked = true;
    state.traversed = Link()->IsVisited();
    return state;
  }

  QStringList actionNames() const override {
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& actionName) override {
    if (actionName != pressAction()) {
      QAccessibleWidget::doAction(actionName);
      return;
    }
    // After the request has been answered: opening may show a message box.
    QMetaObject::invokeMethod(
        Link(), [link = Link()] { link->OnClicked(); }, Qt::QueuedConnection);
  }

 private:
  CLinkStatic* Link() const { return static_cast<CLinkStatic*>(widget()); }
};

QAccessibleInterface* LinkFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(CLinkStatic::staticMetaObject.className())) return nullptr;
  return new LinkAccessible(static_cast<CLinkStatic*>(object));
}

}  // namespace

CLinkStatic::CLinkStatic(QWidget* parent)
    : QLabel(parent),
      m_clrHover(
          platform::ToColorRef(QApplication::palette().color(QPalette::Active, QPalette::Light))) {
  static const bool bFactoryInstalled = (QAccessible::installFactory(LinkFactory), true);
  (void)bFactoryInstalled;
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A link is reached with Tab and opened with Enter or Space.
  setFocusPolicy(Qt::StrongFocus);
}

void CLinkStatic::SetTarget(const std::string& target) {
  m_strTarget = target;
  if (!m_bPrepared) return;
  FitToText();
  setToolTip(platform::FromAnsi(m_strTarget));
}

void CLinkStatic::MarkVisited(bool bVisited) {
  m_bVisited = bVisited ? 1 : 0;
  if (!m_bPrepared) return;
  ApplyColor();
  update();
}

void CLinkStatic::PreSubclassWindow() {
  // Mouse moves reach the control without a button held, as a notifying static's do.
  setMouseTracking(true);
  if (m_strTarget.empty()) m_strTarget = platform::ToAnsi(text());
  if (text().isEmpty()) setText(platform::FromAnsi(m_strTarget));

  m_fontLink = font();
  m_fontLink.setUnderline(m_bUnderline != 0);
  setFont(m_fontLink);

  m_bPrepared = true;
  FitToText();
  LoadHandCursor();
  setToolTip(platform::FromAnsi(m_strTarget));
  ApplyColor();
}

void CLinkStatic::FitToText() {
  if (!m_bPrepared || m_bAutoSize == 0) return;
  const QRect frame = geometry();
  int left = frame.x();
  int top = frame.y();
  int right = frame.x() + frame.width();
  int bottom = frame.y() + frame.height();

  const int cx = QFontMetrics(m_fontLink).horizontalAdvance(text());
  const int cy = platform::TextLineHeight(m_fontLink);

  // Halving truncates towards zero: an odd difference leaves the control one
  // pixel wider when it shrinks and one pixel narrower when it grows.
  const Qt::Alignment align = alignment();
  if (align & Qt::AlignVCenter) {
    const int d = (bottom - top) - cy;
    top += d / 2;
    bottom -= d / 2;
  } else {
    bottom = top + cy;
  }
  if (align & Qt::AlignHCenter) {
    const int d = (right - left) - cx;
    left += d / 2;
    right -= d / 2;
  } else if (align & Qt::AlignRight) {
    left = right - cx;
  } else {
    right = left + cx;
  }
  setGeometry(left, top, right - left, bottom - top);
}

int CLinkStatic::OpenTarget(const std::string& target) {
  // The desktop's application for the address, else the one registered for
  // HTML pages; the desktop's opener where it names neither.
  return CodeOf(
      platform::OpenWithDesktop(platform::FromAnsi(target), {QStringLiteral("text/html")}));
}

std::string CLinkStatic::OpenErrorText(int nCode) {
  switch (nCode) {
    case 0: return "The operating system is out\nof memory or resources.";
    case 2: return "The specified file was not found.";
    case 3: return "The specified path was not found.";
    case 5: return "The operating system denied\naccess to the specified file.";
    case 8: return "There was not enough memory to complete the operation.";
    case 11: return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case 26: return "A sharing violation occurred. ";
    case 27: return "The filename association is\nincomplete or invalid.";
    case 28: return "The DDE transaction could not\nbe completed because the request timed out.";
    case 29: return "The DDE transaction failed.";
    case 30:
      return "The DDE transaction could not\nbe completed because other DDE transactions\n"
             "were being processed.";
    case 31: return "There is no application associated\nwith the given filename extension.";
    case 32: return "The specified dynamic-link library was not found.";
    default: return Format("Unknown Error (%d) occurred.", nCode);
  }
}

void CLinkStatic::ShowOpenError(int nCode, QWidget* owner) {
  platform::ShowMessageBox(owner, "Unable to open hyperlink:\n\n" + OpenErrorText(nCode),
                           MB_OK | MB_ICONEXCLAMATION);
}

COLORREF CLinkStatic::TextColor() const {
  if (m_bHover) return m_clrHover;
  if (m_bVisited) return m_clrVisited;
  return m_clrNormal;
}

QColor CLinkStatic::DrawnColor() const {
  // The text is drawn straight on the dialog's background.
  return platform::Readable(platform::ToQColor(TextColor()), palette().color(QPalette::Window),
                            platform::TEXT_CONTRAST);
}

void CLinkStatic::mouseMoveEvent(QMouseEvent* event) {
  QLabel::mouseMoveEvent(event);
  const bool inside = rect().contains(event->position().toPoint());
  if (m_bHover) {
    if (!inside) EndHover();
    return;
  }
  // While the mouse is held elsewhere a move may arrive from outside.
  if (!inside) return;
  m_bHover = 1;
  ApplyColor();
  repaint();
  // Held, so that the move that leaves the control is seen.
  grabMouse();
}

void CLinkStatic::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  m_bPressed = event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
}

void CLinkStatic::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  const bool clicked = m_bPressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
  m_bPressed = false;
  if (clicked) OnClicked();
}

void CLinkStatic::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  if (m_bHover) EndHover();
}

void CLinkStatic::focusOutEvent(QFocusEvent* event) {
  QLabel::focusOutEvent(event);
  if (m_bHover) {
    EndHover();
  } else {
    update();
  }
}

void CLinkStatic::hideEvent(QHideEvent* event) {
  // A dialog closed from the keyboard must not leave the mouse held.
  if (m_bHover) EndHover();
  QLabel::hideEvent(event);
}

void CLinkStatic::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  if (modifiers == Qt::NoModifier &&
      (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
    event->accept();
    OnClicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

void CLinkStatic::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  // The control is as large as its text: the focus frame goes round it.
  QPainter painter(this);
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  focus.rect = rect();
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void CLinkStatic::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // A new desktop palette: the colour is made readable on the new background.
  if (event->type() == QEvent::PaletteChange && m_bPrepared && !m_bColouring) ApplyColor();
}

void CLinkStatic::OnClicked() {
  // Let go of the mouse first: the browser, or the message box below, needs it.
  EndHover();
  const int result = OpenTarget(m_strTarget);
  if (result > 32) {
    MarkVisited(true);
    return;
  }
  MarkVisited(false);
  QApplication::beep();
  ShowOpenError(result, window());
}

void CLinkStatic::LoadHandCursor() { setCursor(Qt::PointingHandCursor); }

void CLinkStatic::EndHover() {
  m_bHover = 0;
  if (QWidget::mouseGrabber() == this) releaseMouse();
  ApplyColor();
  if (isVisible()) repaint();
}

void CLinkStatic::ApplyColor() {
  const QColor color = DrawnColor();
  QPalette colors = palette();
  if (colors.color(QPalette::WindowText) == color &&
      colors.isBrushSet(QPalette::Active, QPalette::WindowText)) {
    return;
  }
  colors.setColor(QPalette::WindowText, color);
  m_bColouring = true;
  setPalette(colors);
  m_bColouring = false;
}

}  // namespace tallimer
