// SPDX-License-Identifier: GPL-3.0-or-later
// What only the files and the rate update ask of the window, beside the model's
// handful (ConverterWindow): the wait cursor, a download run with its progress
// dialog, the colour scheme and a repaint.
#pragma once

#include <functional>
#include <string>

#include "converter_window.h"

namespace tallimer {

class Transfer;

class StoreWindow : public ConverterWindow {
 public:
  // Shown while a file is read or a page is fetched.
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;

  // Runs `fetch`, a download or the read of the shared file, which reports to
  // `transfer`, and returns once it has ended. `source` is where it fetches from,
  // fit to be shown: the shared file's path, or the address without the user
  // name and password of its authority. The main window runs
  // `fetch` on a thread of its own and keeps painting meanwhile; nothing of the
  // converter runs until it ends, and the user can only cancel it
  // (Transfer::Cancel). `fetch` must not touch the window.
  virtual void RunTransfer(const std::string& source, Transfer& transfer,
                           const std::function<void()>& fetch) = 0;

  // Colour scheme m_nBackColor onto the window (background, button 1132's image).
  virtual void ApplyBackColor() = 0;

  // Repaints the whole client area, background included (the layout runs again).
  virtual void InvalidateWindow() = 0;
};

}  // namespace tallimer
