// The desktop's MIME database answering from a table instead of the real one,
// for the tests of what opens addresses and files.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "launcher.h"

namespace tallimer::test {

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
