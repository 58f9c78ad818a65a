// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the tests of dialogs: a recorder of the launches, and a way to
// drive a dialog while a command runs it modally.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

#include "launcher.h"

namespace tallimer::test {

// Records the programs and desktop applications the code tries to start;
// `results` answers them by name (a program's, or an application's desktop file
// id), `otherwise` any other.
class RecordedLaunches {
 public:
  using Call = platform::LaunchRequest;
  RecordedLaunches() {
    m_previous = platform::SetLaunchHook([this](const platform::LaunchRequest& request) {
      calls.push_back(request);
      for (const auto& [name, result] : results) {
        if (name == request.program) return result;
      }
      return otherwise;
    });
  }
  ~RecordedLaunches() { platform::SetLaunchHook(m_previous); }
  RecordedLaunches(const RecordedLaunches&) = delete;
  RecordedLaunches& operator=(const RecordedLaunches&) = delete;

  std::vector<std::pair<QString, platform::LaunchResult>> results;
  platform::LaunchResult otherwise = platform::LaunchResult::NOT_FOUND;
  std::vector<Call> calls;

 private:
  platform::LaunchHook m_previous;
};

// Calls `run`, which opens a dialog of class Dlg modally, and plays `script` on
// that dialog once its modal loop runs. A dialog the script leaves open is
// cancelled (and the test fails), so that no test can hang. Returns whether a
// dialog was opened.
template <class Dlg>
bool DriveModal(const std::function<void()>& run, const std::function<void(Dlg&)>& script) {
  bool opened = false;
  QTimer timer;  // destroyed with this frame: never fires in a later test
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dlg = qobject_cast<Dlg*>(modal);
    if (dlg == nullptr) {
      ADD_FAILURE() << "no dialog of the expected class is open";
      if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
      return;
    }
    opened = true;
    script(*dlg);
    if (dlg->isVisible()) {
      ADD_FAILURE() << "the script left the dialog open";
      dlg->reject();
    }
  });
  timer.start(0);
  run();
  return opened;
}

}  // namespace tallimer::test
