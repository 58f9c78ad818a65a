// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer_progress.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

#include "message_box.h"
#include "text_codec.h"

namespace tallimer {

using platform::FromAnsi;

namespace {

constexpr int REFRESH_MS = 100;  // how often the bytes received are shown

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close: return true;
    default: return false;
  }
}

// Drops the user's input to every window but `allowed` for its lifetime. A modal
// dialog alone would not do: until it shows, nothing blocks the window, and a
// click, a key or a close request would reach the converter in the middle of the
// update. Dropped rather than held back: nothing typed meanwhile acts later.
class InputBlocker : public QObject {
 public:
  explicit InputBlocker(const QWidget* allowed) : m_allowed(allowed) {
    qApp->installEventFilter(this);
  }
  ~InputBlocker() override { qApp->removeEventFilter(this); }
  InputBlocker(const InputBlocker&) = delete;
  InputBlocker& operator=(const InputBlocker&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!IsUserInput(event->type()) || IsAllowed(watched)) return false;
    event->ignore();  // a refused close request leaves the window open
    return true;
  }

 private:
  bool IsAllowed(const QObject* watched) const {
    if (const auto* widget = qobject_cast<const QWidget*>(watched)) {
      return widget->window() == m_allowed;
    }
    if (const auto* window = qobject_cast<const QWindow*>(watched)) {
      return window == m_allowed->windowHandle();
    }
    return false;
  }

  const QWidget* m_allowed;
};

}  // namespace

TransferProgressDlg::TransferProgressDlg(QWidget* pOwner, const std::string& source,
                                         Transfer& transfer)
    : QDialog(pOwner), m_transfer(transfer) {
  setWindowTitle(FromAnsi(platform::ApplicationCaption()));
  if (pOwner != nullptr) setFont(pOwner->font());
  setWindowModality(Qt::WindowModal);
  auto* layout = new QVBoxLayout(this);
  m_lblSource =
      new QLabel(QStringLiteral("Fetching the exchange values from\n") + FromAnsi(source), this);
  m_lblSource->setTextFormat(Qt::PlainText);
  layout->addWidget(m_lblSource);
  m_lblReceived = new QLabel(this);
  m_lblReceived->setTextFormat(Qt::PlainText);
  layout->addWidget(m_lblReceived);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(m_btnCancel);
  layout->addLayout(buttons);
  connect(m_btnCancel, &QPushButton::clicked, this, &TransferProgressDlg::reject);
  ShowReceived();
}

TransferProgressDlg::~TransferProgressDlg() {
  if (m_bAppeared) QApplication::restoreOverrideCursor();
}

void TransferProgressDlg::Appear() {
  if (m_bAppeared) return;
  m_bAppeared = true;
  // The wait cursor is for a window that cannot answer; this one can.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  show();
  activateWindow();
  m_btnCancel->setFocus();
}

void TransferProgressDlg::ShowReceived() {
  m_lblReceived->setText(QStringLiteral("%1 bytes received").arg(m_transfer.Received()));
}

void TransferProgressDlg::reject() {
  m_transfer.Cancel();
  m_btnCancel->setEnabled(false);
}

void RunTransferWithProgress(QWidget* pOwner, const std::string& source, Transfer& transfer,
                             const std::function<void()>& fetch) {
  TransferProgressDlg dialog(pOwner, source, transfer);
  const InputBlocker blocker(&dialog);
  QEventLoop loop;
  const std::unique_ptr<QThread> thread(QThread::create(fetch));
  QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
  QTimer appear;
  appear.setSingleShot(true);
  QObject::connect(&appear, &QTimer::timeout, &dialog, &TransferProgressDlg::Appear);
  QTimer refresh;
  QObject::connect(&refresh, &QTimer::timeout, &dialog, &TransferProgressDlg::ShowReceived);
  thread->start();
  appear.start(PROGRESS_DELAY_MS);
  refresh.start(REFRESH_MS);
  loop.exec();
  thread->wait();
}

}  // namespace tallimer
