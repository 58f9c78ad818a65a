// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_dlg.h"

#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "colors.h"
#include "converter_store.h"
#include "cstring_util.h"
#include "message_box.h"
#include "system_information.h"
#include "win_types.h"

namespace tallimer {

using platform::ToQColor;

namespace {

// Shown by OnSystemInfo for every launch result other than STARTED.
const char* const NO_SYSTEM_INFO =
    "I am sorry, but I realize that your software installation is obsolete !(msinfo32.exe "
    "doesn't exist)\r\nContact your system administrator to upgrade your personal computer";

// One blue brush for every settings dialog of the run.
const QBrush& BlueBrush() {
  static const QBrush brush(ToQColor(BLUE));
  return brush;
}

// Texts, radio buttons and the read-only listing: yellow on blue.
void ColourStatic(QWidget* widget) {
  // Starts from the widget's own palette, so the roles not set below keep their present colours.
  QPalette palette = widget->palette();
  palette.setBrush(QPalette::Window, BlueBrush());
  palette.setColor(QPalette::WindowText, ToQColor(YELLOW));
  if (qobject_cast<QRadioButton*>(widget) != nullptr) {
    // Its indicator is painted with these two roles: a white circle, which
    // stays visible on the blue, with a black dot, whatever the desktop theme.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
  } else {
    // The listing fills its text area with Base and writes in Text, so both change here; a label
    // writes in WindowText, set above.
    palette.setBrush(QPalette::Base, BlueBrush());
    palette.setColor(QPalette::Text, ToQColor(YELLOW));
  }
  widget->setPalette(palette);
}

}  // namespace

CSettingsDlg::CSettingsDlg(QWidget* parent)
    : TemplateDialog(parent, platform::FixedDialogFont(), "Current currencies and settings", 235,
                     210) {
  // Placed first, so SetFirstFocus picks it when the dialog opens and Enter then cancels. No
  // default button is set: Enter in a line edit runs OnOK, which closes the dialog with m_bSaved
  // still false, so nothing is saved.
  auto* cancel = Place(new QPushButton(QStringLiteral("Cancel")), IDCANCEL, 201, 196, 32, 12);
  auto* listing = Place(new QPlainTextEdit, IDC_SET_LISTING, 2, 1, 231, 117);
  listing->setReadOnly(true);
  // Each row stays on one line however long it is; the horizontal scroll bar reaches the rest.
  listing->setLineWrapMode(QPlainTextEdit::NoWrap);
  listing->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  listing->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  listing->setTabChangesFocus(true);
  // Names for assistive technology: what the listing holds, and for the three
  // locations the words of the source they belong to.
  listing->setAccessibleName(QStringLiteral("Current rates"));
  Place(new QLineEdit, IDC_SET_SHAREDFILE, 77, 132, 156, 14)
      ->setAccessibleName(QStringLiteral("Shared file path"));
  Place(new QLineEdit, IDC_SET_INTRANET, 85, 148, 148, 14)
      ->setAccessibleName(QStringLiteral("Intranet Web URL"));
  Place(new QLineEdit, IDC_SET_INTERNET, 85, 164, 148, 14)
      ->setAccessibleName(QStringLiteral("INTERNET Web URL"));
  auto* save = Place(new QPushButton(QStringLiteral("Save")), IDC_SET_SAVE, 3, 196, 32, 12);
  // The radio buttons are no tab stops: they take the focus when clicked or by
  // their letters (Alt+S, Alt+I, Alt+E), and the arrow keys move between them.
  Place(new QRadioButton(QStringLiteral("&Shared file path")), IDC_SET_RADIO_SHARED, 2, 135, 74, 10)
      ->setFocusPolicy(Qt::ClickFocus);
  // The three radio buttons must stay placed one after another in this order: ExchangeRadio
  // collects them from the first and stops at the first other control, and the place in the row is
  // the index, here 1.
  Place(new QRadioButton(QStringLiteral("&Intranet Web URL *")), IDC_SET_RADIO_INTRANET, 2, 151, 82,
        10)
      ->setFocusPolicy(Qt::ClickFocus);
  Place(new QRadioButton(QStringLiteral("INT&ERNET Web URL *")), IDC_SET_RADIO_INTERNET, 2, 167, 82,
        10)
      ->setFocusPolicy(Qt::ClickFocus);
  auto* sysInfo = Place(new QPushButton(QStringLiteral("System Information")), IDC_SET_SYSINFO, 76,
                        196, 84, 12);
  auto* webCountry = Place(new QLabel(QStringLiteral("Web Country")), IDC_STATIC, 114, 184, 46, 8);
  // The buddy link names the field for assistive technology; the text has no & letter, so it adds
  // no shortcut.
  webCountry->setBuddy(Place(new QLineEdit, IDC_SET_WEBCOUNTRY, 163, 180, 70, 14));
  Place(new QLabel(QStringLiteral("Used to set the shared location of the exchange values")),
        IDC_STATIC, 3, 121, 225, 8);
  Place(new QLabel(QStringLiteral("(*)URL for euro.htm file")), IDC_STATIC, 2, 184, 100, 8);
  // Must follow the last Place: it colours only the children that exist at this moment.
  OnCtlColor();

  connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
  connect(sysInfo, &QPushButton::clicked, this, [this] { OnSystemInfo(); });
}

// Runs with false when the dialog opens and with true from OnSave and OnOK. It touches the m_str
// members and m_nSource, not m_settings.
void CSettingsDlg::DoDataExchange(bool bSave) {
  ExchangeText(IDC_SET_LISTING, m_strListing, bSave);
  ExchangeText(IDC_SET_SHAREDFILE, m_strSharedFile, bSave);
  ExchangeText(IDC_SET_INTRANET, m_strIntranetUrl, bSave);
  ExchangeText(IDC_SET_INTERNET, m_strInternetUrl, bSave);
  ExchangeRadio(IDC_SET_RADIO_SHARED, m_nSource, bSave);
  ExchangeText(IDC_SET_WEBCOUNTRY, m_strWebCountry, bSave);
}

// Call before DoModal, whose OnInitDialog pushes these members into the controls.
void CSettingsDlg::SetSettings(const SourceSettings& settings) {
  m_strSharedFile = settings.m_strSharedFile;
  m_strIntranetUrl = settings.m_strIntranetUrl;
  m_strInternetUrl = settings.m_strInternetUrl;
  m_strWebCountry = settings.m_strWebCountry;
  // File types count from 1, buttons from 0: type 3 gives index 2, the INTERNET button. Type 0
  // gives -1, which checks no button.
  m_nSource = settings.m_nFileType - 1;
  m_settings = settings;
}

// Without a confirmed Save the caller's settings stay untouched.
bool CSettingsDlg::GetSettings(SourceSettings& settings) const {
  if (m_bSaved) settings = m_settings;
  return m_bSaved;
}

// Any answer but Yes leaves the dialog open and m_settings as it was, although the edit members
// already hold the typed texts.
void CSettingsDlg::OnSave() {
  UpdateData(true);
  if (platform::ShowMessageBox(this, SAVE_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  m_settings.m_strSharedFile = m_strSharedFile;
  m_settings.m_strIntranetUrl = m_strIntranetUrl;
  m_settings.m_strInternetUrl = m_strInternetUrl;
  m_settings.m_strWebCountry = m_strWebCountry;
  m_bSaved = true;
  // Reverses the shift in SetSettings: index 1 is stored as type 2, and -1, no button checked, as
  // 0.
  m_settings.m_nFileType = m_nSource + 1;
  // A confirmed Save closes with IDCANCEL too, so m_bSaved, not the result of DoModal, tells the
  // two apart.
  OnCancel();
}

void CSettingsDlg::OnSystemInfo() {
  if (platform::StartSystemInformation() == platform::LaunchResult::STARTED) return;
  platform::ShowMessageBox(this, NO_SYSTEM_INFO, MB_OK | MB_ICONINFORMATION);
}

void CSettingsDlg::OnCtlColor() {
  // The dialog's own background.
  QPalette palette = this->palette();
  // Children inherit this role, but line edits fill with Base, which is left alone here.
  palette.setBrush(QPalette::Window, BlueBrush());
  setPalette(palette);
  setAutoFillBackground(true);
  // The editable fields (the line edits) keep the system's colours.
  for (QWidget* widget : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Push buttons match none of these types and keep their colours as well. Only direct children
    // are visited, so the inner widgets of the listing are not handled on their own.
    if (qobject_cast<QLabel*>(widget) != nullptr ||
        qobject_cast<QRadioButton*>(widget) != nullptr ||
        qobject_cast<QPlainTextEdit*>(widget) != nullptr) {
      ColourStatic(widget);
    }
  }
}

std::string SettingsListing(const ConverterCore& conv) {
  std::string listing = Format("Last update: %s\r\nCountry Name      Amount For 1 Euro\r\n",
                               conv.m_strRateDate.c_str());
  for (const CurrencyEntry& row : conv.m_currencies) {
    // The name is padded to 15 characters and the rate right-aligned in 15 with six decimals:
    // 6.55957 becomes 6.559570 after seven spaces. A longer name is not cut and pushes its row to
    // the right.
    listing += Format("%-15s %15.6f %s %s\r\n", row.m_strCountryName.c_str(), row.m_dRate,
                      row.m_strCountry.c_str(), row.m_strCurrencyName.c_str());
  }
  return listing;
}

void OnSettings(ConverterStore& conv) {
  CSettingsDlg dlg(MainWidget(conv));
  dlg.m_strListing = SettingsListing(conv);
  dlg.SetSettings(conv.m_settings);
  dlg.DoModal();
  // GetSettings overwrites the settings and returns true only after a confirmed Save, so a
  // cancelled dialog writes no file.
  if (dlg.GetSettings(conv.m_settings)) conv.SaveConfig();
}

}  // namespace tallimer
