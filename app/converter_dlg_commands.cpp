// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands that open a dialog or hand the results on, which
// the dialogs layer carries out on the converter's state and this window, and
// its system-command routing.
#include "about_box.h"
#include "control_ids.h"
#include "converter_dlg.h"
#include "country_values_dlg.h"
#include "report.h"
#include "settings_dlg.h"
#include "web_site.h"

namespace tallimer {

void CConverterDlg::EditCountryValues(int n) { ::tallimer::EditCountryValues(*this, n); }
void CConverterDlg::OnSettings() { ::tallimer::OnSettings(*this); }
void CConverterDlg::PrintResults() { ::tallimer::PrintResults(*this); }
void CConverterDlg::CopyScreenToClipboard() { m_snapshot.CopyScreenToClipboard(*this); }
void CConverterDlg::OpenWebSite() { ::tallimer::OpenWebSite(*this); }
void CConverterDlg::OnAboutBox() { OpenAboutBox(this); }

namespace {

constexpr unsigned SC_MASK = 0xFFF0;  // the low four bits of a system command are the system's

}  // namespace

bool HandleSysCommand(unsigned nID, QWidget* owner) {
  if ((nID & SC_MASK) != static_cast<unsigned>(IDM_ABOUTBOX)) return false;
  OpenAboutBox(owner);
  return true;
}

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
