// No test of this binary may start a real program or ask the real desktop: a
// launch or a query that no test's recorder took fails the test that made it.
#include <gtest/gtest.h>

#include "launcher.h"

namespace {

class NoRealPrograms : public ::testing::Environment {
 public:
  void SetUp() override {
    tallimer::platform::SetLaunchHook([](const QString& program, const QStringList&) {
      ADD_FAILURE() << "a real program would be started: " << program.toStdString();
      return tallimer::platform::LaunchResult::NotFound;
    });
    tallimer::platform::SetQueryHook([](const QString& program, const QStringList&) {
      ADD_FAILURE() << "a real query would be run: " << program.toStdString();
      return tallimer::platform::QueryResult{};
    });
  }
  void TearDown() override {
    tallimer::platform::SetLaunchHook({});
    tallimer::platform::SetQueryHook({});
  }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new NoRealPrograms);

}  // namespace
