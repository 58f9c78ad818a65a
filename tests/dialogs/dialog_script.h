// Helpers of the dialog tests: a script for the message boxes, a recorder for
// the launcher, a fresh current directory for the files, and a way to drive a
// dialog while a command runs it modally.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "launcher.h"
#include "message_box.h"
#include "win_types.h"

namespace tallimer::test {

// Answers the message boxes from a script and keeps every request.
class ScriptedBoxes {
 public:
  ScriptedBoxes() {
    m_previous = platform::SetMessageBoxHook([this](const platform::MessageBoxRequest& request) {
      boxes.push_back(request);
      if (!answers.empty()) {
        const int answer = answers.front();
        answers.pop_front();
        return answer;
      }
      if ((request.type & MB_TYPEMASK) == MB_OK) return IDOK;
      ADD_FAILURE() << "unexpected question: " << request.text;
      return IDNO;
    });
  }
  ~ScriptedBoxes() { platform::SetMessageBoxHook(m_previous); }
  ScriptedBoxes(const ScriptedBoxes&) = delete;
  ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

  std::deque<int> answers;
  std::vector<platform::MessageBoxRequest> boxes;

 private:
  platform::MessageBoxHook m_previous;
};

// Records the programs the code tries to start; `results` answers them by name,
// `otherwise` any other.
class RecordedLaunches {
 public:
  struct Call {
    QString program;
    QStringList arguments;
  };
  RecordedLaunches() {
    m_previous = platform::SetLaunchHook([this](const QString& program, const QStringList& args) {
      calls.push_back({program, args});
      for (const auto& [name, result] : results) {
        if (name == program) return result;
      }
      return otherwise;
    });
  }
  ~RecordedLaunches() { platform::SetLaunchHook(m_previous); }
  RecordedLaunches(const RecordedLaunches&) = delete;
  RecordedLaunches& operator=(const RecordedLaunches&) = delete;

  std::vector<std::pair<QString, platform::LaunchResult>> results;
  platform::LaunchResult otherwise = platform::LaunchResult::NotFound;
  std::vector<Call> calls;

 private:
  platform::LaunchHook m_previous;
};

// Runs the test in a fresh, empty current directory.
class FreshDirectory {
 public:
  FreshDirectory() : m_previous(QDir::currentPath()) {
    EXPECT_TRUE(m_dir.isValid());
    EXPECT_TRUE(QDir::setCurrent(m_dir.path()));
  }
  ~FreshDirectory() { QDir::setCurrent(m_previous); }
  FreshDirectory(const FreshDirectory&) = delete;
  FreshDirectory& operator=(const FreshDirectory&) = delete;

 private:
  QString m_previous;
  QTemporaryDir m_dir;
};

// The bytes of a file of the current directory; empty when there is none.
inline std::string ReadBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline bool Exists(const std::string& name) {
  return QFileInfo::exists(QString::fromStdString(name));
}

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
