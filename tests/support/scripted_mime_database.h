// The desktop's MIME database answering from a table instead of the real one,
// and desktop entries of the test's own, for the tests of what opens addresses
// and files.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "launcher.h"
#include "scoped_environment.h"
#include "scoped_temp_dir.h"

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

// A data folder of the desktop for one test: XDG_DATA_HOME names a fresh
// folder with an applications/ folder, where the desktop looks up the entries
// the test adds; XDG_DATA_HOME gets its earlier value back afterwards. Like any
// ScopedTempDir, the folder is the current directory while it lives.
class ScopedDesktopEntries {
 public:
  ScopedDesktopEntries() {
    std::filesystem::create_directory(Applications());
    m_env.Set("XDG_DATA_HOME", m_folder.Path());
  }

  // Writes applications/`name` with the lines of `entry`.
  void Add(const std::string& name, const std::string& entry) {
    WriteBytes(Applications() + "/" + name, entry);
  }
  std::string Applications() const { return m_folder.Path() + "/applications"; }

 private:
  ScopedTempDir m_folder;
  ScopedEnvironment m_env;
};

}  // namespace tallimer::test
