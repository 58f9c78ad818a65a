// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter_app.h"

#include <clocale>

#include "atomic_file.h"
#include "converter_dlg.h"
#include "host_address.h"
#include "report.h"
#include "resources.h"
#include "source_settings.h"

namespace tallimer {

CConverterApp theApp;

void RemoveInterruptedSaves(const SourceSettings& settings) {
  for (const std::string& path :
       {settings.m_strConfigFile, settings.m_strRateFile, std::string(RESULTS_FILE)}) {
    RemoveStaleTemporaries(path);
  }
}

void UseCNumberFormat() { std::setlocale(LC_NUMERIC, "C"); }

bool CConverterApp::InitInstance() {
  m_hCursor = res::EuroCursor();
  // Empty on a machine with no network but loopback: the site rule then picks
  // the internet source, and nothing is shown.
  g_strHostAddress = platform::FindHostAddress();
  {
    // Built after the address is known: its settings take the site's defaults.
    CConverterDlg dlg(nullptr);
    dlg.DoModal();
  }
  // Released while the window system is still there.
  m_hCursor.reset();
  return false;
}

}  // namespace tallimer
