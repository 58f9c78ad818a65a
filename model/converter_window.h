// SPDX-License-Identifier: GPL-3.0-or-later
// The handful of window operations the converter's logic rests on. The main
// window implements them; tests implement them with a recorder, so that the
// conversion engine, the configuration and the rate files run without a display.
// What only the files and the rate update ask of the window is StoreWindow
// (storage/store_window.h), which derives from this.
#pragma once

#include <string>

namespace tallimer {

class ConverterWindow {
 public:
  virtual ~ConverterWindow() = default;

  // Data exchange: true pulls the controls into the members, false pushes the
  // members into the controls. Writing the fields must never start a computation.
  virtual void UpdateData(bool bSaveAndValidate) = 0;

  // Reloads compute button `nIndex` (table index) with three bitmap resources and
  // repaints it.
  virtual void SetComputeImages(int nIndex, int nNormal, int nPressed, int nFocus) = 0;

  virtual void SetTitle(const std::string& title) = 0;

  // A message box over the window; an empty caption means the application's own
  // caption. Returns the answer (IDOK, IDYES, IDNO, IDCANCEL).
  virtual int MessageBox(const std::string& text, unsigned nType,
                         const std::string& caption = std::string()) = 0;

  // Plays a sound resource without waiting; failures are ignored.
  virtual void PlaySound(int nResource) = 0;
};

}  // namespace tallimer
