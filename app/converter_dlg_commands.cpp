// The main window's commands that open a dialog or hand the results on: the
// dialogs layer carries them out on the converter's state and this window.
#include "about_box.h"
#include "converter_dlg.h"
#include "country_values_dlg.h"
#include "report.h"
#include "resource_ids.h"
#include "settings_dlg.h"
#include "web_site.h"

namespace tallimer {

void CConverterDlg::EditCountryValues(int n) { ::tallimer::EditCountryValues(*this, n, this); }
void CConverterDlg::OnSettings() { ::tallimer::OnSettings(*this, this); }
void CConverterDlg::PrintResults() { ::tallimer::PrintResults(*this, this); }
void CConverterDlg::CopyScreenToClipboard() { m_snapshot.CopyScreenToClipboard(*this); }
void CConverterDlg::OpenWebSite() { ::tallimer::OpenWebSite(*this, this); }
void CConverterDlg::OnAboutBox() { OpenAboutBox(this); }

void CConverterDlg::OnDialogCommand(int nId) {
  if (nId >= IDC_FLAG_FIRST && nId < IDC_FLAG_FIRST + EURO_CURRENCIES) {
    EditCountryValues(nId - IDC_FLAG_FIRST + 1);
    return;
  }
  switch (nId) {
    case IDC_SETTINGS: OnSettings(); return;
    case IDC_PRINT: PrintResults(); return;
    case IDC_CLIPBOARD: CopyScreenToClipboard(); return;
    case IDC_WEBSITE: OpenWebSite(); return;
    default: return;
  }
}

}  // namespace tallimer
