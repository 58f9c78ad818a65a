// SPDX-License-Identifier: GPL-3.0-or-later
#include "snapshot.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

#include "converter_store.h"
#include "screen_capture.h"
#include "template_dialog.h"
#include "win_types.h"

namespace tallimer {

namespace {

const QString IMAGE_FORMAT = QStringLiteral("application/x-qt-image");
const QString PNG_FORMAT = QStringLiteral("image/png");

}  // namespace

// The snapshot as the clipboard holds it: nothing but a promise until a program
// asks, then a fresh copy of the picture for each request. Once the window has
// gone it answers from the copy the window left it.
class SnapshotMimeData : public QMimeData {
 public:
  explicit SnapshotMimeData(ScreenSnapshot* owner) : m_pOwner(owner) {}

  void Keep(const QImage& picture) {
    m_kept = picture;
    m_pOwner = nullptr;
  }

  QStringList formats() const override { return {IMAGE_FORMAT, PNG_FORMAT}; }
  bool hasFormat(const QString& mimeType) const override {
    return mimeType == IMAGE_FORMAT || mimeType == PNG_FORMAT;
  }

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
    Q_UNUSED(type);
    if (!hasFormat(mimeType)) return QVariant();
    const QImage picture = m_pOwner != nullptr ? m_pOwner->OnRenderFormat(CF_BITMAP) : m_kept;
    if (picture.isNull()) return QVariant();
    if (mimeType == IMAGE_FORMAT) return picture;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
  }

 private:
  ScreenSnapshot* m_pOwner;
  QImage m_kept;
};

ScreenSnapshot::~ScreenSnapshot() { OnRenderAllFormats(); }

void ScreenSnapshot::CopyScreenToClipboard(ConverterStore& conv) {
  if (conv.Window().MessageBox("Do you want to put a copy of the screen in the Clipboard ?",
                               MB_YESNO | MB_ICONQUESTION) == IDYES) {
    // A failed capture, or a window with nothing to picture, keeps the previous
    // picture and the clipboard as they were.
    QWidget* const window = MainWidget(conv);
    const QPixmap picture = window != nullptr ? platform::CaptureWindowFrame(window) : QPixmap();
    if (!picture.isNull()) {
      m_bmpSnapshot = picture;
      auto* offered = new SnapshotMimeData(this);
      m_pOffered = offered;
      // The clipboard owns the data from here on and deletes the one it replaces.
      QGuiApplication::clipboard()->setMimeData(offered);
    }
  }
  conv.Window().UpdateData(false);
}

QImage ScreenSnapshot::OnRenderFormat(unsigned nFormat) {
  if (nFormat != CF_BITMAP || m_bmpSnapshot.isNull()) return QImage();
  ++m_nRenders;
  return m_bmpSnapshot.toImage();
}

void ScreenSnapshot::OnRenderAllFormats() {
  if (m_pOffered.isNull()) return;
  m_pOffered->Keep(OnRenderFormat(CF_BITMAP));
  m_pOffered = nullptr;
}

}  // namespace tallimer
