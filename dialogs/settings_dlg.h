// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog (template 166): the listing of every rate, the choice of
// the rate source with its three locations and the web country, and a button
// that starts the desktop's system information program; and the main window's
// command that opens it (button 1137 and the right click).
#pragma once

#include <string>

#include "source_settings.h"
#include "template_dialog.h"

class QWidget;

namespace tallimer {

// Controls of the settings dialog.
constexpr int IDC_SET_LISTING = 1121;
constexpr int IDC_SET_SHAREDFILE = 1140;
constexpr int IDC_SET_INTRANET = 1141;
constexpr int IDC_SET_INTERNET = 1142;
constexpr int IDC_SET_SAVE = 1143;
constexpr int IDC_SET_RADIO_SHARED = 1144;
constexpr int IDC_SET_RADIO_INTRANET = 1145;
constexpr int IDC_SET_RADIO_INTERNET = 1146;
constexpr int IDC_SET_SYSINFO = 1147;
constexpr int IDC_SET_WEBCOUNTRY = 1148;

class ConverterCore;
class ConverterStore;

class CSettingsDlg : public TemplateDialog {
  Q_OBJECT

 public:
  explicit CSettingsDlg(QWidget* parent = nullptr);

  void SetSettings(const SourceSettings& settings);
  // Copies the working settings out after a confirmed Save; returns whether there was one.
  bool GetSettings(SourceSettings& settings) const;

  // Save (button 1143): asks, stores the fields and closes.
  void OnSave();
  // System Information (button 1147).
  void OnSystemInfo();
  // The dialog's colours: blue, with yellow texts; the editable fields keep the
  // system's colours.
  void OnCtlColor();

  SourceSettings m_settings;     // working copy of the main window's settings
  bool m_bSaved = false;         // the user confirmed Save
  std::string m_strListing;      // edit 1121 (read-only)
  std::string m_strSharedFile;   // edit 1140
  std::string m_strIntranetUrl;  // edit 1141
  std::string m_strInternetUrl;  // edit 1142
  int m_nSource = 0;             // radio buttons 1144 to 1146: the RateSource minus 1
  std::string m_strWebCountry;   // edit 1148

 protected:
  void DoDataExchange(bool bSaveAndValidate) override;
};

// The listing of the settings dialog: the rates date, a header and one line per
// row of the table (hidden rows and the euro included), each ending in CR LF.
std::string SettingsListing(const ConverterCore& conv);

// Button 1137 and the right click: shows the listing and the settings; a
// confirmed Save replaces the window's settings and writes Euro.cfg at once.
void OnSettings(ConverterStore& conv);

}  // namespace tallimer
