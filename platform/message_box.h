// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes with the numbered styles and answers of the converter. Tests put
// a hook in place that answers from a script, so that no test ever blocks.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace tallimer::platform {

struct MessageBoxRequest {
  std::string text;     // Windows-1252
  std::string caption;  // as shown: the program's base name unless given
  unsigned type = 0;    // MB_* buttons and icon
};

using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;

// Replaces the real message box (an empty hook restores it). Returns the previous hook.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// Shows a modal message box over `owner` (or the active window) and returns IDOK,
// IDYES, IDNO or IDCANCEL. An empty caption stands for the application's caption.
int ShowMessageBox(QWidget* owner, const std::string& text, unsigned type,
                   const std::string& caption = std::string());

// The caption of the application's message boxes: the program file's base name.
std::string ApplicationCaption();

}  // namespace tallimer::platform
