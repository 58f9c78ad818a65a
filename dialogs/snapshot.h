// SPDX-License-Identifier: GPL-3.0-or-later
// The snapshot command: a picture of the main window, frame and caption
// included, offered on the clipboard. The main window keeps the picture; the
// clipboard gets a copy only when a program asks for one (at every paste), and
// one last copy when the window goes while the picture is still on the
// clipboard, so that a clipboard manager can keep it after the program ends.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointer>

namespace tallimer {

class ConverterStore;
class SnapshotMimeData;

// The clipboard's bitmap format, the only one the snapshot is rendered in.
constexpr unsigned CF_BITMAP = 2;

class ScreenSnapshot {
 public:
  ScreenSnapshot() = default;
  // Renders the picture one last time for the clipboard (OnRenderAllFormats).
  ~ScreenSnapshot();
  ScreenSnapshot(const ScreenSnapshot&) = delete;
  ScreenSnapshot& operator=(const ScreenSnapshot&) = delete;

  // Button 1128: asks, takes the picture of the converter's window (MainWidget)
  // and offers it on the clipboard; the window's fields are pushed again in
  // every case.
  void CopyScreenToClipboard(ConverterStore& conv);

  // A copy of the held picture for the clipboard; a null image for any format
  // but CF_BITMAP or when no picture is held.
  QImage OnRenderFormat(unsigned nFormat);
  // Hands the clipboard's data, while it is still ours, a copy of its own, so
  // that it needs the window no more.
  void OnRenderAllFormats();

  const QPixmap& Snapshot() const { return m_bmpSnapshot; }
  // How many copies the clipboard was given.
  int Renders() const { return m_nRenders; }

 private:
  QPixmap m_bmpSnapshot;
  QPointer<SnapshotMimeData> m_pOffered;  // the clipboard deletes it when replaced
  int m_nRenders = 0;
};

}  // namespace tallimer
