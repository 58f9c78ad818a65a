// SPDX-License-Identifier: GPL-3.0-or-later
#include "country_values_dlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>

#include "converter_store.h"
#include "cstring_util.h"
#include "message_box.h"
#include "resource_ids.h"
#include "text_codec.h"
#include "win_types.h"

namespace tallimer {

namespace {

const char* const CFP_RATE_TEXT = "1000/8.38";
const char* const NULL_RATE_TEXT = "The exchange value must not be null";
const char* const NULL_RATE_CAPTION = "Invalide input";

}  // namespace

CCountryValuesDlg::CCountryValuesDlg(QWidget* parent)
    : TemplateDialog(parent, platform::SystemDialogFont(), platform::SystemFontUnits(),
                     "Country values", 131, 77) {
  auto* save = Place(new QPushButton(QStringLiteral("Save")), IDOK, 78, 56, 50, 14);
  auto* cancel = Place(new QPushButton(QStringLiteral("Cancel")), IDCANCEL, 4, 56, 50, 14);
  auto* rate = Place(new QLineEdit, IDC_CV_RATE, 41, 24, 58, 14);
  // "1 Euro =" labels the rate; the names say what the two fields hold.
  rate->setAccessibleName(QStringLiteral("Exchange value for one euro"));
  auto* iso = Place(new QLineEdit, IDC_CV_ISO, 103, 24, 21, 14);
  iso->setReadOnly(true);
  iso->setAccessibleName(QStringLiteral("ISO code"));
  auto* oneEuro = Place(new QLabel(QStringLiteral("1 Euro =")), IDC_STATIC, 8, 27, 29, 8);
  oneEuro->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  oneEuro->setBuddy(rate);
  Place(new QLabel(QStringLiteral("Static")), IDC_CV_COUNTRY, 10, 10, 115, 9)
      ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // A group box is only a frame: kept beneath the controls it surrounds so
  // that it never takes their clicks.
  Place(new QGroupBox, IDC_STATIC, 4, 1, 124, 51)->lower();
  Place(new QCheckBox(QStringLiteral("Hide")), IDC_CV_HIDE, 63, 40, 32, 10);
  auto* cfp = Place(new QCheckBox(QStringLiteral("CFP")), IDC_CV_CFP, 8, 40, 29, 10);
  cfp->hide();  // shown on the French franc row only
  SetDefaultId(IDOK);

  connect(save, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  // Ticked by any means (a click, the keyboard, assistive technology), as a
  // click; the dialog's own writes are silent (the data exchange).
  connect(cfp, &QCheckBox::toggled, this, [this] { OnCfpClicked(); });
}

void CCountryValuesDlg::DoDataExchange(bool bSave) {
  ExchangeText(IDC_CV_RATE, m_strRate, bSave);
  ExchangeText(IDC_CV_ISO, m_strIsoCode, bSave);
  ExchangeText(IDC_CV_COUNTRY, m_strCountryCode, bSave);
  ExchangeCheck(IDC_CV_HIDE, m_bHide, bSave);
  ExchangeCheck(IDC_CV_CFP, m_bCfp, bSave);
}

bool CCountryValuesDlg::IsFrenchFrancRow() const {
  return m_entry.m_bFixedRate && m_entry.m_strIso == "FRF";
}

std::string CCountryValuesDlg::RateText() const { return Format("%.6f", m_entry.m_dRate); }

bool CCountryValuesDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  m_bCfpAtOpen = g_bFrancCFP;
  m_strRate = (g_bFrancCFP && m_entry.m_strCountry == "FR") ? CFP_RATE_TEXT : RateText();
  m_strIsoCode = m_entry.m_strIso;
  m_strCountryCode = m_entry.m_strCountry;
  setWindowTitle(
      platform::FromAnsi(m_entry.m_strCountryName + " (" + m_entry.m_strCurrencyName + ")"));
  if (m_entry.m_bFixedRate) {
    Item(IDC_CV_RATE)->setEnabled(false);
    Item(IDC_CV_HIDE)->setEnabled(false);
    if (IsFrenchFrancRow()) {
      Item(IDOK)->setEnabled(true);
      Item(IDC_CV_CFP)->show();
      m_bCfp = g_bFrancCFP ? 1 : 0;
    } else {
      // The other fixed rates can only be looked at.
      Item(IDOK)->setEnabled(false);
    }
  }
  m_bHide = m_entry.m_bHidden ? 1 : 0;
  UpdateData(false);
  return true;
}

void CCountryValuesDlg::OnCfpClicked() {
  UpdateData(true);
  g_bFrancCFP = m_bCfp == 1;
  m_strRate = (m_bCfp == 1 && m_strCountryCode == "FR") ? CFP_RATE_TEXT : RateText();
  UpdateData(false);
}

void CCountryValuesDlg::OnOK() {
  UpdateData(true);
  double rate = 0.0;
  if (m_bCfp == 0) {
    rate = std::atof(m_strRate.c_str());
    // "inf" or 1e999 would give every other row an infinite amount.
    if (!IsUsableRate(rate)) {
      platform::ShowMessageBox(this, NULL_RATE_TEXT, MB_OK | MB_ICONERROR, NULL_RATE_CAPTION);
      return;
    }
  }
  if (platform::ShowMessageBox(this, SAVE_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (m_bCfp == 0) m_entry.m_dRate = rate;
  m_entry.m_bHidden = m_bHide == 1;
  // Only the French franc row shows the CFP box; a Save elsewhere keeps the mode.
  if (IsFrenchFrancRow()) g_bFrancCFP = m_bCfp == 1;
  TemplateDialog::OnOK();
}

void CCountryValuesDlg::OnCancel() {
  g_bFrancCFP = m_bCfpAtOpen;
  TemplateDialog::OnCancel();
}

void EditCountryValues(ConverterStore& conv, int n) {
  // Flag buttons pass 1 to 23; any other number names no row.
  if (n < 1 || n > EURO_CURRENCIES) return;
  CurrencyEntry& row = conv.m_currencies[static_cast<size_t>(n - 1)];
  CCountryValuesDlg dlg(MainWidget(conv));
  dlg.SetEntry(row);
  if (dlg.DoModal() != IDOK) return;
  dlg.GetEntry(row);
  conv.SaveRates();
  conv.SaveConfig();
  // Compute pulls the fields first, which would bring back the old date over
  // the one SaveRates has just set: show the new date before computing.
  conv.Window().UpdateData(false);
  conv.Compute(n);
  conv.Window().PlaySound(IDR_WAVE_DONE);
}

}  // namespace tallimer
