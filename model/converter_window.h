// The handful of window operations the converter's logic rests on. The main
// window implements them; tests implement them with a recorder, so that the
// conversion engine, the configuration and the rate files run without a display.
#pragma once

#include <functional>
#include <string>

namespace tallimer {

class CTransfer;

class IConverterWindow {
 public:
  virtual ~IConverterWindow() = default;

  // Data exchange: true pulls the controls into the members, false pushes the
  // members into the controls. Writing the fields must never start a computation.
  virtual void UpdateData(bool bSaveAndValidate) = 0;

  // Reloads compute button `nIndex` (table index) with three bitmap resources and
  // repaints it.
  virtual void SetComputeImages(int nIndex, int nNormal, int nPressed, int nFocus) = 0;

  virtual void SetTitle(const std::string& title) = 0;

  // A message box; an empty caption means the application's own caption. Returns
  // the answer (IDOK, IDYES, IDNO, IDCANCEL).
  virtual int MessageBox(const std::string& text, unsigned nType,
                         const std::string& caption = std::string()) = 0;

  // Plays a sound resource without waiting; failures are ignored.
  virtual void PlaySound(int nResource) = 0;

  // Shown while a file is read or a page is fetched.
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;

  // Runs `fetch`, the download of `url` or the read of the shared file it names,
  // which reports to `transfer`, and returns
  // once it has ended. The main window runs it on a thread of its own and keeps
  // painting meanwhile; nothing of the converter runs until it ends, and the user
  // can only cancel it (CTransfer::Cancel). `fetch` must not touch the window.
  virtual void RunTransfer(const std::string& url, CTransfer& transfer,
                           const std::function<void()>& fetch) = 0;

  // Colour scheme m_nBackColor onto the window (background, button 1132's image).
  virtual void ApplyBackColor() = 0;

  // Repaints the whole client area, background included (the layout runs again).
  virtual void InvalidateWindow() = 0;
};

}  // namespace tallimer
