// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_capture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace tallimer::platform {

bool ScreenGivesPixels(const QString& platformName, bool waylandSession) {
  return platformName == QLatin1String("xcb") && !waylandSession;
}

bool ScreenGivesPixels() {
  return ScreenGivesPixels(QGuiApplication::platformName(),
                           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

QPixmap CaptureScreenRect(const QRect& rect) {
  if (rect.isEmpty()) return QPixmap();
  QScreen* screen = QGuiApplication::screenAt(rect.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return QPixmap();
  // Window 0 is the whole screen; its coordinates are those of the desktop.
  return screen->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height());
}

QPixmap GrabWindowFrame(QWidget* window) {
  const QRect frame = window->frameGeometry();
  if (frame.isEmpty()) return QPixmap();
  const qreal ratio = window->devicePixelRatioF();
  QPixmap picture(frame.size() * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(window->palette().color(QPalette::Dark));
  QPainter painter(&picture);
  painter.drawPixmap(window->geometry().topLeft() - frame.topLeft(), window->grab());
  painter.end();
  return picture;
}

QPixmap CaptureWindowFrame(QWidget* window) {
  QPixmap picture;
  if (ScreenGivesPixels()) {
    // A box that has just closed over the window: let the window draw itself
    // again there before the screen is read.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    window->repaint();
    picture = CaptureScreenRect(window->frameGeometry());
  }
  if (picture.isNull()) picture = GrabWindowFrame(window);
  return picture;
}

}  // namespace tallimer::platform
