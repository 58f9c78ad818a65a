// SPDX-License-Identifier: GPL-3.0-or-later
// The snapshot on the clipboard: asked for, rendered only on request, the size of
// the window's frame, replaced by the next one, and still there once the window
// has gone.
#include "snapshot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QWidget>
#include <memory>

#include "recorded_main_window.h"

namespace tallimer {
namespace {

class SnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<test::RecordedMainWindow>();
    window->setGeometry(100, 80, 240, 150);
    Paint(Qt::darkCyan);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    snapshot = std::make_unique<ScreenSnapshot>();
    QApplication::clipboard()->setText(QStringLiteral("before"));
  }
  void TearDown() override { QApplication::clipboard()->clear(); }

  void Paint(const QColor& color) {
    QPalette colors = window->palette();
    colors.setColor(QPalette::Window, color);
    window->setPalette(colors);
    window->setAutoFillBackground(true);
  }

  void Snap(int answer) {
    window->answers.push_back(answer);
    snapshot->CopyScreenToClipboard(*window);
  }

  // What a program pasting the picture gets.
  static QImage Paste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data != nullptr ? qvariant_cast<QImage>(data->imageData()) : QImage();
  }

  // The colour of the window's client area in a picture of its frame.
  QColor ClientColour(const QImage& picture) const {
    const QPoint inside = window->geometry().center() - window->frameGeometry().topLeft();
    return picture.pixelColor(inside);
  }

  // The converter's state on its window, which the snapshot pictures.
  std::unique_ptr<test::RecordedMainWindow> window;
  std::unique_ptr<ScreenSnapshot> snapshot;
};

TEST_F(SnapshotTest, NoLeavesTheClipboardAndTheHeldPictureAlone) {
  const int pushes = window->pushes;
  Snap(IDNO);
  ASSERT_EQ(window->boxes.size(), 1u);
  EXPECT_EQ(window->boxes[0].text, "Do you want to put a copy of the screen in the Clipboard ?");
  EXPECT_EQ(window->boxes[0].type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
  EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasImage());
  EXPECT_TRUE(snapshot->Snapshot().isNull());
  // The fields are pushed in every case.
  EXPECT_EQ(window->pushes, pushes + 1);
}

TEST_F(SnapshotTest, PictureIsRenderedOnlyWhenAskedAndEveryPasteGetsTheSame) {
  const int pushes = window->pushes;
  Snap(IDYES);
  EXPECT_EQ(window->pushes, pushes + 1);
  ASSERT_FALSE(snapshot->Snapshot().isNull());
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage());
  EXPECT_EQ(snapshot->Renders(), 0);

  const QImage first = Paste();
  EXPECT_EQ(snapshot->Renders(), 1);
  const QImage second = Paste();
  EXPECT_EQ(snapshot->Renders(), 2);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first, second);
  // Frame and caption included.
  EXPECT_EQ(first.size(), window->frameGeometry().size());
  EXPECT_EQ(ClientColour(first), QColor(Qt::darkCyan));

  // Programs that ask for a PNG file get the same picture.
  QImage png;
  ASSERT_TRUE(png.loadFromData(QApplication::clipboard()->mimeData()->data("image/png"), "PNG"));
  EXPECT_EQ(png.convertToFormat(first.format()), first);
}

TEST_F(SnapshotTest, SecondSnapshotReplacesTheFirstInTheWindowAndOnTheClipboard) {
  Snap(IDYES);
  const qint64 firstKey = snapshot->Snapshot().cacheKey();
  Paint(Qt::darkMagenta);
  window->repaint();
  Snap(IDYES);
  EXPECT_NE(snapshot->Snapshot().cacheKey(), firstKey);
  EXPECT_EQ(ClientColour(snapshot->Snapshot().toImage()), QColor(Qt::darkMagenta));
  EXPECT_EQ(ClientColour(Paste()), QColor(Qt::darkMagenta));
}

TEST_F(SnapshotTest, PictureStaysOnTheClipboardAfterTheWindowHasGone) {
  Snap(IDYES);
  EXPECT_EQ(snapshot->Renders(), 0);
  const QPoint inside = window->geometry().center() - window->frameGeometry().topLeft();
  const QSize frame = window->frameGeometry().size();
  // The window's last render, then the window goes; the clipboard keeps its copy.
  snapshot.reset();
  window.reset();
  const QImage pasted = Paste();
  ASSERT_FALSE(pasted.isNull());
  EXPECT_EQ(pasted.size(), frame);
  EXPECT_EQ(pasted.pixelColor(inside), QColor(Qt::darkCyan));
  EXPECT_EQ(Paste(), pasted);
}

TEST_F(SnapshotTest, ClipboardTakenByAnotherProgramNeedsNoLastRender) {
  Snap(IDYES);
  QApplication::clipboard()->setText(QStringLiteral("someone else's"));
  snapshot.reset();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("someone else's"));
}

TEST_F(SnapshotTest, OnlyTheBitmapFormatIsRendered) {
  EXPECT_TRUE(snapshot->OnRenderFormat(CF_BITMAP).isNull());  // nothing held yet
  Snap(IDYES);
  EXPECT_TRUE(snapshot->OnRenderFormat(CF_BITMAP + 1).isNull());
  EXPECT_TRUE(snapshot->OnRenderFormat(8).isNull());
  EXPECT_EQ(snapshot->Renders(), 0);
  EXPECT_EQ(snapshot->OnRenderFormat(CF_BITMAP).size(), window->frameGeometry().size());
}

}  // namespace
}  // namespace tallimer
