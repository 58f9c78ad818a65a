// Stand-ins for what the output commands reach outside the program: message
// boxes answered from a script, programs recorded instead of started, and the
// desktop's MIME database answering from a table. Each puts its hook in place for
// its lifetime and restores the previous one.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "launcher.h"
#include "message_box.h"
#include "win_types.h"

namespace tallimer::test {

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
  ~ScriptedBoxes() { platform::SetMessageBoxHook(std::move(m_previous)); }
  ScriptedBoxes(const ScriptedBoxes&) = delete;
  ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

  std::vector<platform::MessageBoxRequest> boxes;
  std::deque<int> answers;

 private:
  platform::MessageBoxHook m_previous;
};

class RecordedLaunches {
 public:
  struct Call {
    QString program;
    QStringList arguments;
  };

  RecordedLaunches() {
    m_previous = platform::SetLaunchHook([this](const QString& program, const QStringList& args) {
      calls.push_back({program, args});
      const auto it = results.find(program);
      return it != results.end() ? it->second : platform::LaunchResult::Started;
    });
  }
  ~RecordedLaunches() { platform::SetLaunchHook(std::move(m_previous)); }
  RecordedLaunches(const RecordedLaunches&) = delete;
  RecordedLaunches& operator=(const RecordedLaunches&) = delete;

  std::vector<Call> calls;
  // What starting a program gives; Started for those not named.
  std::map<QString, platform::LaunchResult> results;

 private:
  platform::LaunchHook m_previous;
};

// The desktop's MIME database: `defaults` names the application of each MIME
// type; a type not named has none. With `available` false there is no database.
class ScriptedMimeDatabase {
 public:
  ScriptedMimeDatabase() {
    m_previous = platform::SetQueryHook([this](const QString& program, const QStringList& args) {
      queries.push_back(args);
      platform::QueryResult answer;
      if (!available || program != QLatin1String("xdg-mime") || args.size() != 3 ||
          args[0] != QLatin1String("query") || args[1] != QLatin1String("default")) {
        return answer;
      }
      answer.result = platform::LaunchResult::Started;
      answer.exitCode = 0;
      const auto it = defaults.find(args[2]);
      if (it != defaults.end()) answer.output = it->second + QLatin1Char('\n');
      return answer;
    });
  }
  ~ScriptedMimeDatabase() { platform::SetQueryHook(std::move(m_previous)); }
  ScriptedMimeDatabase(const ScriptedMimeDatabase&) = delete;
  ScriptedMimeDatabase& operator=(const ScriptedMimeDatabase&) = delete;

  std::map<QString, QString> defaults;
  bool available = true;
  std::vector<QStringList> queries;

 private:
  platform::QueryHook m_previous;
};

}  // namespace tallimer::test
