// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: it loads the application cursor, finds this machine's
// address for the site rule of the rate source, and runs the main window.
#pragma once

#include <QCursor>
#include <optional>

namespace tallimer {

class CConverterDlg;
struct SourceSettings;

class CConverterApp {
 public:
  // The start-up sequence; returns false: the program ends once the main window
  // has closed.
  bool InitInstance();

  // Cursor 161, shown over the whole client area of the main window; loaded by
  // InitInstance for the run of the window.
  std::optional<QCursor> m_hCursor;
};

// The one application object.
extern CConverterApp theApp;

// Saves of Euro.cfg, Euro.htm and results.txt that a kill or a crash interrupted
// leave their temporary files in the current folder, and nothing else ever
// removes them: every start that works in the folder, the window's and the
// terminal's commands, removes those of ended processes first.
void RemoveInterruptedSaves(const SourceSettings& settings);

// After QApplication has taken the user's locale: amounts are read and written
// with the point (atof, printf), so the number format goes back to C alone. The
// character type stays the user's: the window system converts texts from it,
// such as the legacy X title property.
void UseCNumberFormat();

}  // namespace tallimer
