// SPDX-License-Identifier: GPL-3.0-or-later
// The window of a converter with nothing on screen, the terminal's commands',
// the benchmarks' and the fuzz targets': the members are all there is, a question gets the one
// answer given, nothing is heard, and a download runs here and now (an interrupt of the terminal
// ends it with the program, before anything is stored).
#pragma once

#include <functional>
#include <string>

#include "store_window.h"
#include "win_types.h"

namespace tallimer {

class SilentWindow : public StoreWindow {
 public:
  // `nAnswer`: IDYES or IDNO, for every Yes/No question.
  explicit SilentWindow(int nAnswer) : m_nAnswer(nAnswer) {}
  void SetAnswer(int nAnswer) { m_nAnswer = nAnswer; }

  void UpdateData(bool) override {}
  void SetComputeImages(int, int, int, int) override {}
  void SetTitle(const std::string&) override {}
  int MessageBox(const std::string&, unsigned nType, const std::string&) override {
    return (nType & MB_TYPEMASK) == MB_YESNO ? m_nAnswer : IDOK;
  }
  void PlaySound(int) override {}
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void RunTransfer(const std::string&, Transfer&, const std::function<void()>& fetch) override {
    fetch();
  }
  void ApplyBackColor() override {}
  void InvalidateWindow() override {}

 private:
  int m_nAnswer;
};

}  // namespace tallimer
