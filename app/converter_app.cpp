#include "converter_app.h"

#include <clocale>

#include "converter_dlg.h"
#include "host_address.h"
#include "resources.h"
#include "source_settings.h"

namespace tallimer {

CConverterApp theApp;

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
