// No test of this binary may start a real program or read the real desktop's
// associations: a launch or a lookup that no test's recorder took fails the
// test that made it.
#include <gtest/gtest.h>

#include "desktop_open.h"
#include "launcher.h"

namespace {

class NoRealPrograms : public ::testing::Environment {
 public:
  void SetUp() override {
    tallimer::platform::SetLaunchHook([](const tallimer::platform::LaunchRequest& request) {
      ADD_FAILURE() << "a real " << (request.application ? "application" : "program")
                    << " would be started: " << request.program.toStdString();
      return tallimer::platform::LaunchResult::NotFound;
    });
    tallimer::platform::SetAssociationHook([](const QString& contentType) {
      ADD_FAILURE() << "the real desktop would be asked for the application of "
                    << contentType.toStdString();
      return QString();
    });
  }
  void TearDown() override {
    tallimer::platform::SetLaunchHook({});
    tallimer::platform::SetAssociationHook({});
  }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new NoRealPrograms);

}  // namespace
