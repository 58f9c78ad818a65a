// The conversion engine alone: one keystroke's computation over the 23 rows.
#include <benchmark/benchmark.h>

#include <string>

#include "converter_core.h"
#include "converter_window.h"

namespace {

using namespace tallimer;

// A window that keeps nothing: only the engine is measured.
class NullWindow : public IConverterWindow {
 public:
  void UpdateData(bool) override {}
  void SetComputeImages(int, int, int, int) override {}
  void SetTitle(const std::string&) override {}
  int MessageBox(const std::string&, unsigned, const std::string&) override { return IDYES; }
  void PlaySound(int) override {}
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void ApplyBackColor() override {}
  void InvalidateWindow() override {}
};

void BM_ComputeFromTypedAmount(benchmark::State& state) {
  NullWindow window;
  CConverterCore core(&window);
  core.BuildCurrencyTable();
  core.m_bRoundedOff = static_cast<int>(state.range(0));
  core.ApplyRounding();
  core.m_strAmount[12] = "1234567.89";
  for (auto _ : state) {
    core.OnAmountChange(13);
    benchmark::DoNotOptimize(core.m_strSummary);
  }
}
BENCHMARK(BM_ComputeFromTypedAmount)->Arg(1)->Arg(0);

void BM_GroupThousands(benchmark::State& state) {
  const std::string text = "     1234567.891234";
  for (auto _ : state) benchmark::DoNotOptimize(CConverterCore::GroupThousands(text));
}
BENCHMARK(BM_GroupThousands);

}  // namespace
