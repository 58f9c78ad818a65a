// A window that keeps nothing, so that a benchmark measures only the logic.
#pragma once

#include <functional>
#include <string>

#include "store_window.h"
#include "win_types.h"

namespace tallimer::bench {

class NullWindow : public StoreWindow {
 public:
  void UpdateData(bool) override {}
  void SetComputeImages(int, int, int, int) override {}
  void SetTitle(const std::string&) override {}
  int MessageBox(const std::string&, unsigned, const std::string&) override { return IDYES; }
  void PlaySound(int) override {}
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void RunTransfer(const std::string&, CTransfer&, const std::function<void()>& fetch) override {
    fetch();
  }
  void ApplyBackColor() override {}
  void InvalidateWindow() override {}
};

}  // namespace tallimer::bench
