// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window on the offscreen platform: one keystroke in a field up
// to all 23 fields rewritten, and the window's construction with its first
// layout pass.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "control_ids.h"
#include "converter_dlg.h"
#include "message_box.h"
#include "sound.h"
#include "win_types.h"

namespace {

using namespace tallimer;

// Keys typed into the Deutsche Mark field: a digit, then the digit deleted, so
// that the text stays short; every key recomputes the 23 rows.
void BM_KeystrokeUpdatesAllFields(benchmark::State& state) {
  CConverterDlg dlg;
  dlg.show();
  QCoreApplication::processEvents();
  auto* field = static_cast<QLineEdit*>(dlg.GetDlgItem(IDC_AMOUNT_FIRST + 12));
  QTest::keyClicks(field, "100");
  bool type = true;
  for (auto _ : state) {
    if (type) {
      QTest::keyClick(field, Qt::Key_7);
    } else {
      QTest::keyClick(field, Qt::Key_Backspace);
    }
    type = !type;
  }
  const auto* euro = static_cast<QLineEdit*>(dlg.GetDlgItem(IDC_AMOUNT_FIRST));
  if (euro->text().isEmpty()) state.SkipWithError("the euro field was not computed");
  dlg.hide();
}
BENCHMARK(BM_KeystrokeUpdatesAllFields);

// From nothing to a window whose rows stand at their places (no files to read).
void BM_ConstructAndFirstLayout(benchmark::State& state) {
  for (auto _ : state) {
    CConverterDlg dlg;
    dlg.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(dlg.GetDlgItem(IDC_AMOUNT_FIRST + 22)->geometry());
    dlg.hide();
  }
}
BENCHMARK(BM_ConstructAndFirstLayout)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::setlocale(LC_ALL, "C");
  // No Euro.cfg or Euro.htm of the caller's folder, and nothing written there.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tallimer-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  platform::SetSoundHook([](int) {});
  platform::SetMessageBoxHook([](const platform::MessageBoxRequest&) { return IDNO; });

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(folder);
  return 0;
}
