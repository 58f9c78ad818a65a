// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of a window as the screen shows it, frame and caption included: the
// screen's own pixels where the display server hands them out (X11), else the
// window drawn by itself inside a plain frame.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>

class QWidget;

namespace tallimer::platform {

// True where the display server hands out the screen's pixels: X11, but not
// XWayland, whose X server has only the pixels of X programs.
bool ScreenGivesPixels(const QString& platformName, bool waylandSession);
// The same for this process: Qt's platform and the session it runs in.
bool ScreenGivesPixels();

// The screen's pixels inside `rect` (screen coordinates); a null picture where
// the display server gives none or the capture fails.
QPixmap CaptureScreenRect(const QRect& rect);

// The window drawn by itself into a picture of its frame's size; the frame
// itself, which the window manager draws, is a plain border.
QPixmap GrabWindowFrame(QWidget* window);

// The window's frame as the screen shows it where the screen gives its pixels,
// else GrabWindowFrame.
QPixmap CaptureWindowFrame(QWidget* window);

}  // namespace tallimer::platform
