// SPDX-License-Identifier: GPL-3.0-or-later
// A download run off the window's thread: the window keeps painting but takes no
// input, and when the download takes a while a small modal dialog says what is
// fetched from where, shows the bytes received and offers Cancel.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "transfer.h"

class QLabel;
class QPushButton;

namespace tallimer {

// How long a download runs before its progress dialog shows: a quick one shows none.
constexpr int PROGRESS_DELAY_MS = 500;

class TransferProgressDlg : public QDialog {
  Q_OBJECT

 public:
  // `source`: where the download fetches from, as it may be shown.
  TransferProgressDlg(QWidget* pOwner, const std::string& source, Transfer& transfer);
  ~TransferProgressDlg() override;

  // Shows the dialog, modal over its owner.
  void Appear();
  // Shows the bytes received so far.
  void ShowReceived();

  QLabel* m_lblSource = nullptr;
  QLabel* m_lblReceived = nullptr;
  QPushButton* m_btnCancel = nullptr;

 public slots:
  // Cancel, Esc and the close box: the transfer is cancelled; the dialog goes
  // once it has ended, a moment later.
  void reject() override;

 private:
  Transfer& m_transfer;
  bool m_bAppeared = false;
};

// Runs `fetch`, the download from `source` (as it may be shown) reporting to
// `transfer`, on a thread of its own and returns once it has ended. Meanwhile the windows keep
// painting, every input but the progress dialog's is dropped (a close request of the window
// included), and after PROGRESS_DELAY_MS the dialog appears over `pOwner`.
void RunTransferWithProgress(QWidget* pOwner, const std::string& source, Transfer& transfer,
                             const std::function<void()>& fetch);

}  // namespace tallimer
