// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion engine alone: one keystroke's computation over the 23 rows.
#include <benchmark/benchmark.h>

#include <string>

#include "converter_core.h"
#include "silent_window.h"

namespace {

using namespace tallimer;

// The window, the core and its currency table are set up once, ahead of the loop, so their cost
// stays out of the timing.
void BM_ComputeFromTypedAmount(benchmark::State& state) {
  SilentWindow window(IDYES);
  ConverterCore core(&window);
  core.BuildCurrencyTable();
  core.m_bRoundedOff = static_cast<int>(state.range(0));
  core.ApplyRounding();
  core.m_strAmount[12] = "1234567.89";
  for (auto _ : state) {
    core.OnAmountChange(13);
    benchmark::DoNotOptimize(core.m_strSummary);
  }
}
// Two runs: state.range(0) puts 1 into m_bRoundedOff for the first and 0 for the second.
BENCHMARK(BM_ComputeFromTypedAmount)->Arg(1)->Arg(0);

void BM_GroupThousands(benchmark::State& state) {
  const std::string text = "     1234567.891234";
  // Nothing else reads the result; DoNotOptimize keeps the compiler from dropping the call.
  for (auto _ : state) benchmark::DoNotOptimize(ConverterCore::GroupThousands(text));
}
BENCHMARK(BM_GroupThousands);

}  // namespace
