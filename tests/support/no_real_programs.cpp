// SPDX-License-Identifier: GPL-3.0-or-later
// No test of this binary may start a real program, read the real desktop's
// associations or show a real message box: a launch, a lookup or a box that no
// test's recorder took fails the test that made it (a box would also wait for
// an answer that never comes).
#include <gtest/gtest.h>

#include "desktop_open.h"
#include "launcher.h"
#include "message_box.h"
#include "win_types.h"

namespace {

class NoRealPrograms : public ::testing::Environment {
 public:
  void SetUp() override {
    tallimer::platform::SetLaunchHook([](const tallimer::platform::LaunchRequest& request) {
      ADD_FAILURE() << "a real " << (request.application ? "application" : "program")
                    << " would be started: " << request.program.toStdString();
      return tallimer::platform::LaunchResult::NOT_FOUND;
    });
    tallimer::platform::SetAssociationHook([](const QString& contentType) {
      ADD_FAILURE() << "the real desktop would be asked for the application of "
                    << contentType.toStdString();
      return QString();
    });
    tallimer::platform::SetMessageBoxHook([](const tallimer::platform::MessageBoxRequest& request) {
      ADD_FAILURE() << "a real message box would be shown: " << request.text;
      return (request.type & tallimer::MB_TYPEMASK) == tallimer::MB_OK ? tallimer::IDOK
                                                                       : tallimer::IDNO;
    });
  }
  void TearDown() override {
    tallimer::platform::SetLaunchHook({});
    tallimer::platform::SetAssociationHook({});
    tallimer::platform::SetMessageBoxHook({});
  }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new NoRealPrograms);

}  // namespace
