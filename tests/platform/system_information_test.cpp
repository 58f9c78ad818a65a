// SPDX-License-Identifier: GPL-3.0-or-later
// The system information programs of the Linux desktops: the list, and the
// first that starts.
#include "system_information.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tallimer::platform {
namespace {

// Checks the table of system information programs and the launcher that walks it. A launch hook
// stands in for the launch: it records each request and gives the answer the case prescribes. The
// records are then compared with the table entry by entry, so the order of the table is also the
// order of the attempts.
TEST(SystemInformationTest, ProgramsAreKnownDesktopTools) {
  // Plain program names looked up on PATH, each with its own argument list.
  for (const SystemInfoProgram& p : SystemInfoPrograms()) {
    EXPECT_FALSE(p.program.contains(QLatin1Char('/')));
    EXPECT_FALSE(p.program.contains(QLatin1Char(' ')));
  }
  const auto gnome = std::find_if(SystemInfoPrograms().begin(), SystemInfoPrograms().end(),
                                  [](const SystemInfoProgram& p) {
                                    return p.program == QStringLiteral("gnome-control-center");
                                  });
  // An ASSERT, because the next line dereferences the iterator.
  ASSERT_NE(gnome, SystemInfoPrograms().end());
  EXPECT_EQ(gnome->arguments, QStringList{QStringLiteral("info-overview")});
}

TEST(SystemInformationTest, StartsTheFirstThatStartsElseTellsTheLastFailure) {
  using R = LaunchResult;
  const QString first = SystemInfoPrograms().front().program;
  const QString last = SystemInfoPrograms().back().program;
  struct Case {
    const char* name;
    QString program;  // the one program that answers `answer`; every other is not found
    R answer;
    R expected;
    size_t tries;
  };
  const size_t all = SystemInfoPrograms().size();
  const Case cases[] = {
      {"the first starts", first, R::STARTED, R::STARTED, 1},
      {"the last starts", last, R::STARTED, R::STARTED, all},
      {"none is there", QString(), R::STARTED, R::NOT_FOUND, all},
      {"the last may not run", last, R::PERMISSION_DENIED, R::PERMISSION_DENIED, all},
      {"the first fails, the others are not there", first, R::FAILED, R::NOT_FOUND, all},
  };
  // A launch that fails does not end the walk, and the last answer is the one returned. When the
  // first program answers FAILED and the others NOT_FOUND, all are tried and the result is
  // NOT_FOUND.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<LaunchRequest> tried;
    const LaunchHook previous = SetLaunchHook([&](const LaunchRequest& request) {
      tried.push_back(request);
      return request.program == c.program ? c.answer : R::NOT_FOUND;
    });
    EXPECT_EQ(StartSystemInformation(), c.expected);
    // The hook refers to tried and c, which end with this pass, so it must be taken out before
    // then.
    SetLaunchHook(previous);
    // Must stop the test on a mismatch: the loop below uses the same index for the table.
    ASSERT_EQ(tried.size(), c.tries);
    for (size_t i = 0; i < tried.size(); ++i) {
      EXPECT_EQ(tried[i].program, SystemInfoPrograms()[i].program);
      EXPECT_EQ(tried[i].arguments, SystemInfoPrograms()[i].arguments);
      EXPECT_FALSE(tried[i].application);
    }
  }
}

}  // namespace
}  // namespace tallimer::platform
