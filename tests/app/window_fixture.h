// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window on the offscreen platform, in a fresh current directory,
// with message boxes answered from a script and sounds recorded.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bitmap_button.h"
#include "control_ids.h"
#include "converter_dlg.h"
#include "currency_rows.h"
#include "message_box.h"
#include "recording_window.h"
#include "resource_ids.h"
#include "resource_numbers.h"
#include "scoped_temp_dir.h"
#include "scripted_boxes.h"
#include "sound_recorder.h"
#include "text_codec.h"
#include "transfer_progress.h"
#include "win_types.h"

namespace tallimer::test {

inline QPoint TopLeft(const QWidget* control) { return control->geometry().topLeft(); }

class WindowTest : public ::testing::Test {
 protected:
  // Opens the window as the program does and gives it a client area of the
  // given size (0 keeps the template's size).
  CConverterDlg& Open(int width = 600, int height = 420) {
    m_dlg = std::make_unique<CConverterDlg>();
    m_dlg->show();
    if (width > 0) m_dlg->resize(width, height);
    Settle();
    return *m_dlg;
  }

  // Lets the window handle what is pending (activation, a layout pass, paints).
  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  CConverterDlg& Dlg() { return *m_dlg; }
  QWidget* Control(int nId) { return m_dlg->GetDlgItem(nId); }
  QLineEdit* Field(int k) { return static_cast<QLineEdit*>(Control(IDC_AMOUNT_FIRST + k)); }
  BitmapButton* ComputeButton(int k) {
    return static_cast<BitmapButton*>(Control(IDC_COMPUTE_FIRST + k));
  }
  QLabel* Label(int k) { return static_cast<QLabel*>(Control(IDC_LABEL_FIRST + k)); }
  std::string FieldText(int k) { return platform::ToAnsi(Field(k)->text()); }
  std::string Title() { return platform::ToAnsi(m_dlg->windowTitle()); }

  // The window must be active for the keyboard focus to move.
  void Activate() {
    m_dlg->activateWindow();
    Settle();
    ASSERT_EQ(QApplication::activeWindow(), m_dlg.get());
  }

  CfpModeReset m_cfp;   // Euro.cfg may turn the mode on
  ScopedTempDir m_dir;  // before the window: it reads and writes its files here
  ScriptedBoxes m_boxes;
  SoundRecorder m_sounds;
  std::unique_ptr<CConverterDlg> m_dlg;  // last: closed before everything above goes
};

// The user while a rate update runs: `interfere` once before its progress dialog
// shows and once as it shows; then the dialog's texts are noted and Cancel is
// clicked.
class CancelAtTheProgressDialog {
 public:
  using Clock = std::chrono::steady_clock;

  explicit CancelAtTheProgressDialog(std::function<void()> interfere = {})
      : m_interfere(std::move(interfere)) {
    m_user.setInterval(10);
    QObject::connect(&m_user, &QTimer::timeout, [this] { Look(); });
    m_user.start();
  }

  bool bTriedEarly = false;
  bool bCancelled = false;
  Clock::time_point cancelledAt;
  QString source;
  QString received;

 private:
  void Look() {
    if (bCancelled) return;
    auto* progress = qobject_cast<TransferProgressDlg*>(QApplication::activeModalWidget());
    if (progress == nullptr) {
      // The update runs and its dialog is not there yet.
      if (!bTriedEarly && m_interfere) m_interfere();
      bTriedEarly = true;
      return;
    }
    source = progress->m_lblSource->text();
    received = progress->m_lblReceived->text();
    if (m_interfere) m_interfere();
    bCancelled = true;
    cancelledAt = Clock::now();
    QTest::mouseClick(progress->m_btnCancel, Qt::LeftButton);
  }

  std::function<void()> m_interfere;
  QTimer m_user;
};

}  // namespace tallimer::test
