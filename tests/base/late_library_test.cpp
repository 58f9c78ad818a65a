// SPDX-License-Identifier: GPL-3.0-or-later
// The loader of the libraries loaded when first needed, on the C library itself
// (which every process has) and on files that give no such library.
#include "late_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "scoped_library.h"

// Declared for the table below and defined nowhere: no library has it.
extern "C" int tallimer_function_no_library_has();

namespace tallimer {
namespace {

const char C_LIBRARY[] = "libc.so.6";

struct ProcessFunctions : LateFunctions {
  TALLIMER_LATE_FUNCTION(process, getpid);
  TALLIMER_LATE_FUNCTION(terminal, isatty);
};

// A library that must give one function more than the C library has.
struct WithAMissingFunction : LateFunctions {
  TALLIMER_LATE_FUNCTION(process, getpid);
  TALLIMER_LATE_FUNCTION(missing, tallimer_function_no_library_has);
};

int g_setUps = 0;
pid_t g_processAtSetUp = 0;

template <typename Table>
void CountSetUp(const Table& functions) {
  ++g_setUps;
  g_processAtSetUp = functions.process();
}

class LateLibraryTest : public ::testing::Test {
 protected:
  LateLibraryTest() {
    g_setUps = 0;
    g_processAtSetUp = 0;
  }
};

TEST_F(LateLibraryTest, ResolvesEveryFunctionAndSetsTheLibraryUpOnce) {
  LateLibrary<ProcessFunctions> library(C_LIBRARY, CountSetUp<ProcessFunctions>);
  const ProcessFunctions* const functions = library.Get();
  ASSERT_NE(functions, nullptr) << library.Error();
  EXPECT_EQ(functions->process(), getpid());
  EXPECT_EQ(functions->terminal(-1), 0);
  EXPECT_EQ(library.Get(), functions) << "loaded once";
  EXPECT_EQ(&library.Loaded(), functions);
  // The set-up ran once, with the functions already resolved.
  EXPECT_EQ(g_setUps, 1);
  EXPECT_EQ(g_processAtSetUp, getpid());
  EXPECT_EQ(library.Error(), "");
}

TEST_F(LateLibraryTest, AMissingFunctionFailsTheLoadWithItsName) {
  LateLibrary<WithAMissingFunction> library(C_LIBRARY, CountSetUp<WithAMissingFunction>);
  EXPECT_EQ(library.Get(), nullptr);
  EXPECT_EQ(library.Error(), std::string(C_LIBRARY) + " has no tallimer_function_no_library_has");
  EXPECT_EQ(g_setUps, 0) << "a library that failed is not set up";
  // Each call tries again, and fails the same way.
  EXPECT_EQ(library.Get(), nullptr);
  EXPECT_EQ(library.Error(), std::string(C_LIBRARY) + " has no tallimer_function_no_library_has");
}

TEST_F(LateLibraryTest, AFileThatCannotBeOpenedSaysWhy) {
  const std::string missing = test::UnusableLibraries().front();
  LateLibrary<ProcessFunctions> library(missing.c_str(), CountSetUp<ProcessFunctions>);
  EXPECT_EQ(library.Get(), nullptr);
  EXPECT_NE(library.Error().find(missing), std::string::npos) << library.Error();
  EXPECT_EQ(g_setUps, 0);
}

// Tests name another file for a while; the library loaded before stays usable,
// since another thread may still be calling it.
TEST_F(LateLibraryTest, AnotherFileLoadsAgainAndAnEmptyNameRestoresTheDefault) {
  const std::string missing = test::UnusableLibraries().front();
  LateLibrary<ProcessFunctions> library(missing.c_str(), CountSetUp<ProcessFunctions>);
  EXPECT_EQ(library.Get(), nullptr);
  EXPECT_EQ(library.SetFile(C_LIBRARY), missing);
  EXPECT_EQ(library.File(), C_LIBRARY);
  const ProcessFunctions* const loaded = library.Get();
  ASSERT_NE(loaded, nullptr) << library.Error();
  EXPECT_EQ(library.Error(), "");
  EXPECT_EQ(library.SetFile(""), C_LIBRARY);
  EXPECT_EQ(library.File(), missing);
  EXPECT_EQ(library.Get(), nullptr);
  EXPECT_EQ(loaded->process(), getpid());
  EXPECT_EQ(g_setUps, 1);
}

}  // namespace
}  // namespace tallimer
