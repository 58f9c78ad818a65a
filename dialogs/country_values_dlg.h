// SPDX-License-Identifier: GPL-3.0-or-later
// The country values dialog (template 168): one currency's rate per euro, its
// hidden flag and, on the French franc row, the CFP mode; and the main window's
// command that opens it from a flag button and applies a Save.
#pragma once

#include <string>

#include "currency_entry.h"
#include "template_dialog.h"

class QWidget;

namespace tallimer {

// Controls of the country values dialog.
constexpr int IDC_CV_RATE = 1127;
constexpr int IDC_CV_ISO = 1129;
constexpr int IDC_CV_COUNTRY = 1131;
constexpr int IDC_CV_HIDE = 1139;
constexpr int IDC_CV_CFP = 1149;

class ConverterStore;

class CCountryValuesDlg : public TemplateDialog {
  Q_OBJECT

 public:
  explicit CCountryValuesDlg(QWidget* parent = nullptr);

  // The table row is copied in before the run and back after a Save.
  void SetEntry(const CurrencyEntry& entry) { m_entry = entry; }
  void GetEntry(CurrencyEntry& entry) const { entry = m_entry; }

  bool OnInitDialog() override;

  // Click on the CFP box 1149.
  void OnCfpClicked();

  std::string m_strRate;         // edit 1127: units of this currency for one euro
  std::string m_strIsoCode;      // edit 1129 (read-only)
  std::string m_strCountryCode;  // text 1131
  int m_bHide = 0;               // check box 1139
  int m_bCfp = 0;                // check box 1149, French franc row only
  CurrencyEntry m_entry;         // working copy of the row

 protected:
  void DoDataExchange(bool bSaveAndValidate) override;
  // Save (button 1 and Enter).
  void OnOK() override;
  // Cancel, Esc and the close box: the CFP mode the dialog opened with comes back.
  void OnCancel() override;

 private:
  // The row whose CFP box is shown: the French franc.
  bool IsFrenchFrancRow() const;
  std::string RateText() const;

  bool m_bCfpAtOpen = false;  // set when the dialog opens
};

// Flag button of row number `n` (1 to 23): opens the dialog on the row; after a
// Save the row is updated, both files are written and the window recomputed.
void EditCountryValues(ConverterStore& conv, int n);

}  // namespace tallimer
