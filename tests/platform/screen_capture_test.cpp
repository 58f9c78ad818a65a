// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a window: the screen's pixels only where the display server
// hands them out, else the window drawn inside a frame of its frame's size.
#include "screen_capture.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

namespace tallimer::platform {
namespace {

TEST(ScreenCaptureTest, OnlyX11OutsideAWaylandSessionGivesTheScreensPixels) {
  struct Case {
    const char* platform;
    bool wayland;
    bool pixels;
  };
  for (const Case c :
       {Case{"xcb", false, true}, Case{"xcb", true, false}, Case{"wayland", true, false},
        Case{"wayland", false, false}, Case{"offscreen", false, false}, Case{"", false, false}}) {
    SCOPED_TRACE(std::string(c.platform) + (c.wayland ? " in a Wayland session" : ""));
    EXPECT_EQ(ScreenGivesPixels(QString::fromLatin1(c.platform), c.wayland), c.pixels);
  }
}

TEST(WindowFrameGrabTest, WindowIsDrawnInsideAFrameOfTheFramesSize) {
  QWidget window;
  window.setGeometry(60, 70, 120, 90);
  QPalette colors = window.palette();
  colors.setColor(QPalette::Window, Qt::darkYellow);
  window.setPalette(colors);
  window.setAutoFillBackground(true);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPixmap picture = GrabWindowFrame(&window);
  EXPECT_EQ(picture.deviceIndependentSize().toSize(), window.frameGeometry().size());
  const QImage image = picture.toImage();
  const QPoint offset = window.geometry().topLeft() - window.frameGeometry().topLeft();
  EXPECT_EQ(image.pixelColor(offset), QColor(Qt::darkYellow));
  EXPECT_EQ(image.pixelColor(offset + QPoint(119, 89)), QColor(Qt::darkYellow));

  // Without the screen's pixels (the offscreen platform gives none) the capture
  // of the window is this drawing.
  ASSERT_FALSE(ScreenGivesPixels()) << QGuiApplication::platformName().toStdString();
  EXPECT_EQ(CaptureWindowFrame(&window).toImage(), image);
  EXPECT_TRUE(CaptureScreenRect(QRect()).isNull());
}

}  // namespace
}  // namespace tallimer::platform
