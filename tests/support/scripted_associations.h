// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's associations answering from a table instead of the real ones,
// for the tests of what opens addresses and files.
#pragma once

#include <QString>
#include <map>
#include <utility>
#include <vector>

#include "desktop_open.h"

namespace tallimer::test {

// `defaults` names the desktop file id of the default application of each
// content type ("x-scheme-handler/mailto", "text/html"); a type not named has
// none. `asked` keeps the types looked up, in order.
class ScriptedAssociations {
 public:
  ScriptedAssociations() {
    m_previous = platform::SetAssociationHook([this](const QString& contentType) {
      asked.push_back(contentType);
      const auto it = defaults.find(contentType);
      return it != defaults.end() ? it->second : QString();
    });
  }
  ~ScriptedAssociations() { platform::SetAssociationHook(std::move(m_previous)); }
  ScriptedAssociations(const ScriptedAssociations&) = delete;
  ScriptedAssociations& operator=(const ScriptedAssociations&) = delete;

  std::map<QString, QString> defaults;
  std::vector<QString> asked;

 private:
  platform::AssociationHook m_previous;
};

}  // namespace tallimer::test
