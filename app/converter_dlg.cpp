// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter_dlg.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTextEdit>
#include <algorithm>
#include <vector>

#include "about_box.h"
#include "amount_typing.h"
#include "bitmap_button.h"
#include "control_ids.h"
#include "converter_app.h"
#include "dialog_units.h"
#include "message_box.h"
#include "name_label.h"
#include "rate_age.h"
#include "rate_age_text.h"
#include "resource_ids.h"
#include "resource_numbers.h"
#include "resources.h"
#include "sound.h"
#include "status_field.h"
#include "text_codec.h"
#include "transfer_progress.h"

namespace tallimer {

using platform::FromAnsi;
using platform::ToAnsi;

namespace {

const char* const CAPTION = "Tallimer v3.0";

// Template size of the window and the place of edit 1126, in dialog units.
constexpr int TEMPLATE_WIDTH = 367;
constexpr int TEMPLATE_HEIGHT = 245;
constexpr int SUMMARY_X = 71, SUMMARY_Y = 0, SUMMARY_WIDTH = 212, SUMMARY_HEIGHT = 12;

// The controls in the template's order, which is also the tab order.
std::vector<int> TemplateOrder() {
  std::vector<int> ids = {IDC_SETTINGS, IDC_BACKCOLOR, IDC_WEBSITE, IDC_CLIPBOARD,
                          IDC_ROTATE,   IDC_SUMMARY,   IDC_QUIT};
  for (int k = 0; k <= 11; ++k) ids.push_back(IDC_COMPUTE_FIRST + k);
  for (int k = 0; k < EURO_CURRENCIES; ++k) ids.push_back(IDC_AMOUNT_FIRST + k);
  for (int k = 0; k < EURO_CURRENCIES; ++k) ids.push_back(IDC_FLAG_FIRST + k);
  for (int k = 0; k < EURO_CURRENCIES; ++k) ids.push_back(IDC_LABEL_FIRST + k);
  ids.insert(ids.end(), {IDC_UPDATE, IDC_PRINT, IDC_RATEDATE, IDC_ROUNDEDOFF});
  for (int k = 12; k < EURO_CURRENCIES; ++k) ids.push_back(IDC_COMPUTE_FIRST + k);
  return ids;
}

// The event that runs a pending layout pass before the next frame.
QEvent::Type LayoutEventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

// The converter's one window is the application's main window: a frame to
// assistive technology, in which screen readers look for its status (the
// summary line and the rates' date), not a dialog box over another window.
QAccessibleInterface* MainWindowFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(CConverterDlg::staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

bool InRange(int nId, int nFirst) { return nId >= nFirst && nId < nFirst + EURO_CURRENCIES; }

// Writes a field only when its text differs, as the window's data exchange
// does; the caret goes to the start, as after any text the program writes.
void SetFieldText(QLineEdit* edit, const std::string& bytes) {
  const QString text = FromAnsi(bytes);
  if (edit->text() == text) return;
  const QSignalBlocker blocker(edit);
  edit->setText(text);
  edit->setCursorPosition(0);
}

}  // namespace

CConverterDlg::CConverterDlg(QWidget* pParent)
    : QDialog(pParent), ConverterStore(static_cast<StoreWindow*>(this)) {
  setWindowTitle(QString::fromLatin1(CAPTION));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  static const bool bFactoryInstalled = (QAccessible::installFactory(MainWindowFactory), true);
  (void)bFactoryInstalled;
  setFont(platform::SystemDialogFont());
  m_hIcon = res::Icon();
  setCursor(theApp.m_hCursor ? *theApp.m_hCursor : res::EuroCursor());
  CreateControls();
  // F1, the Help key of Linux desktops, is the keyboard's way to the About box,
  // which has no window menu entry here.
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
          [this] { OnSysCommand(IDM_ABOUTBOX); });
  // Template 102 is in units of the "System" font, not of its stand-in.
  const platform::DialogUnits units = platform::SystemFontUnits();
  resize(units.X(TEMPLATE_WIDTH), units.Y(TEMPLATE_HEIGHT));
}

CConverterDlg::~CConverterDlg() {
  // The converter's state goes before the controls: while they are destroyed,
  // none of their notifications may reach it.
  for (const auto& [nId, control] : m_controls) {
    control->removeEventFilter(this);
    control->disconnect(this);
  }
}

void CConverterDlg::CreateControls() {
  const platform::DialogUnits units = platform::SystemFontUnits();
  QWidget* previous = nullptr;
  for (const int nId : TemplateOrder()) {
    QWidget* control = nullptr;
    if (InRange(nId, IDC_COMPUTE_FIRST)) {
      auto* button = new BitmapButton(BitmapButton::Kind::OWNER_DRAWN, this);
      m_btnCompute[static_cast<size_t>(nId - IDC_COMPUTE_FIRST)] = button;
      control = button;
    } else if (InRange(nId, IDC_AMOUNT_FIRST)) {
      auto* edit = new QLineEdit(this);
      m_edtAmount[static_cast<size_t>(nId - IDC_AMOUNT_FIRST)] = edit;
      // Every change that is not the window's own write (those are silent, see
      // SetFieldText) computes: typing, a paste, assistive technology.
      connect(edit, &QLineEdit::textChanged, this, [this, nId] { OnAmountChanged(nId); });
      edit->installEventFilter(this);
      control = edit;
    } else if (InRange(nId, IDC_FLAG_FIRST)) {
      auto* button = new BitmapButton(BitmapButton::Kind::PUSH, this);
      m_btnFlag[static_cast<size_t>(nId - IDC_FLAG_FIRST)] = button;
      control = button;
    } else if (InRange(nId, IDC_LABEL_FIRST)) {
      auto* label = new NameLabel(this);
      // Clicks on a name reach the window, as on its background.
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      m_lblName[static_cast<size_t>(nId - IDC_LABEL_FIRST)] = label;
      control = label;
    } else if (nId == IDC_SUMMARY) {
      m_edtSummary = new StatusLine(this);
      m_edtSummary->setAlignment(Qt::AlignCenter);
      m_edtSummary->setFocusPolicy(Qt::ClickFocus);
      m_edtSummary->setGeometry(units.Rect(SUMMARY_X, SUMMARY_Y, SUMMARY_WIDTH, SUMMARY_HEIGHT));
      control = m_edtSummary;
    } else if (nId == IDC_QUIT) {
      auto* quit = new QPushButton(QStringLiteral("Quit"), this);
      quit->setAutoDefault(false);
      control = quit;
    } else if (nId == IDC_RATEDATE) {
      m_edtRateDate = new StatusLines(this);
      m_edtRateDate->setAcceptRichText(false);
      m_edtRateDate->setFocusPolicy(Qt::ClickFocus);
      m_edtRateDate->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      m_edtRateDate->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      m_edtRateDate->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
      m_edtRateDate->viewport()->unsetCursor();
      control = m_edtRateDate;
    } else if (nId == IDC_ROUNDEDOFF) {
      m_chkRoundedOff = new QCheckBox(QStringLiteral("Rounded off"), this);
      control = m_chkRoundedOff;
    } else {
      control = new BitmapButton(BitmapButton::Kind::TOOL, this);
    }

    control->setObjectName(QStringLiteral("ctl%1").arg(nId));
    // The window's cursor shows over every control, the fields included.
    control->unsetCursor();
    if (control == m_chkRoundedOff) {
      // Ticked by any means (a click, the keyboard, assistive technology), as
      // a click; the window's own writes are silent (UpdateData).
      connect(m_chkRoundedOff, &QCheckBox::toggled, this,
              [this, nId] { OnCommand(nId, Notify::CLICKED); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      connect(button, &QAbstractButton::clicked, this,
              [this, nId] { OnCommand(nId, Notify::CLICKED); });
    }
    // The rows appear where the layout pass places them.
    if (nId >= IDC_COMPUTE_FIRST && nId < IDC_LABEL_FIRST + EURO_CURRENCIES) control->hide();
    if (previous != nullptr) setTabOrder(previous, control);
    previous = control;
    m_controls[nId] = control;
  }
  // A column label overlaps its flag by two pixels: the flag stays whole on top.
  for (QLabel* label : m_lblName) label->stackUnder(m_btnFlag[0]);
  // Each name labels its row's field for assistive technology.
  for (size_t k = 0; k < m_lblName.size(); ++k) m_lblName[k]->setBuddy(m_edtAmount[k]);
  if (auto* update = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_UPDATE))) {
    update->setText(QStringLiteral("pageweb"));
  }
}

int CConverterDlg::DoModal() { return exec(); }

QWidget* CConverterDlg::GetDlgItem(int nId) const {
  const auto it = m_controls.find(nId);
  return it == m_controls.end() ? nullptr : it->second;
}

// ------------------------------------------------------------- data exchange

void CConverterDlg::UpdateData(bool bSaveAndValidate) {
  // The order of the window's exchange: fields 1030-1041, 1123, 1125, fields
  // 1042-1045, 1126, fields 1046-1052.
  const auto amounts = [&](int nFirst, int nLast) {
    for (int k = nFirst; k <= nLast; ++k) {
      QLineEdit* edit = m_edtAmount[static_cast<size_t>(k)];
      std::string& member = m_strAmount[static_cast<size_t>(k)];
      if (bSaveAndValidate) {
        member = ToAnsi(edit->text());
      } else {
        SetFieldText(edit, member);
      }
    }
  };
  amounts(0, 11);
  if (bSaveAndValidate) {
    // Read-only and written only here: it shows what was written, line ends included.
    m_strRateDate = m_strRateDateShown;
    m_bRoundedOff = m_chkRoundedOff->isChecked() ? 1 : 0;
  } else {
    // The age changes with the date shown and with the day.
    const int nAge = OldRatesAge(m_strRateDate);
    if (m_strRateDate != m_strRateDateShown || nAge != m_nRateAgeShown) {
      m_strRateDateShown = m_strRateDate;
      m_nRateAgeShown = nAge;
      ShowRateDate(m_edtRateDate, m_strRateDate, nAge);
    }
    const QSignalBlocker blocker(m_chkRoundedOff);
    m_chkRoundedOff->setChecked(m_bRoundedOff != 0);
  }
  amounts(12, 15);
  if (bSaveAndValidate) {
    m_strSummary = ToAnsi(m_edtSummary->text());
  } else {
    SetFieldText(m_edtSummary, m_strSummary);
    DescribeFocusBySummary();
  }
  amounts(16, EURO_CURRENCIES - 1);
}

// ------------------------------------------------------- window operations

void CConverterDlg::SetComputeImages(int nIndex, int nNormal, int nPressed, int nFocus) {
  if (nIndex < 0 || nIndex >= EURO_CURRENCIES) return;
  m_btnCompute[static_cast<size_t>(nIndex)]->SetImages(nNormal, nPressed, nFocus);
}

void CConverterDlg::SetTitle(const std::string& title) { setWindowTitle(FromAnsi(title)); }

int CConverterDlg::MessageBox(const std::string& text, unsigned nType, const std::string& caption) {
  return platform::ShowMessageBox(this, text, nType, caption);
}

void CConverterDlg::PlaySound(int nResource) { platform::PlaySoundResource(nResource); }

void CConverterDlg::BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void CConverterDlg::EndWaitCursor() { QApplication::restoreOverrideCursor(); }

void CConverterDlg::RunTransfer(const std::string& source, Transfer& transfer,
                                const std::function<void()>& fetch) {
  RunTransferWithProgress(this, source, transfer, fetch);
}

// A layout pass runs before the next frame, then the whole window repaints.
void CConverterDlg::InvalidateWindow() {
  if (!m_bLayoutPending) {
    m_bLayoutPending = true;
    QCoreApplication::postEvent(this, new QEvent(LayoutEventType()));
  }
  update();
}

// ------------------------------------------------------------ opening

void CConverterDlg::setVisible(bool visible) {
  if (visible && !m_bInitialised) {
    m_bInitialised = true;
    OnInitDialog();
  }
  QDialog::setVisible(visible);
  if (visible) {
    // Without a window manager the window would never become active.
    activateWindow();
  }
}

void CConverterDlg::OnInitDialog() {
  RemoveInterruptedSaves(m_settings);
  // 1. The members' defaults reach the controls.
  UpdateData(false);
  // 2. There is no window menu to add the About entry to: window managers own
  //    it on this desktop. F1 and a double click on the window open the About box.
  // 3. Icon: given to the window system after the first frame (event()), so that
  //    its sizes are drawn once the window shows.
  // 4. The compute buttons are ours already; the layout pass loads their images.
  // 5, 6, 8. Settings, colour scheme, ring start, hidden rows, CFP mode; the
  //    table, built for the CFP mode just read and keeping the hidden flags.
  OpenFiles();
  ApplyBackColor();
  // 7. Images of the flags and of the command buttons.
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    m_btnFlag[static_cast<size_t>(k)]->SetImage(IDB_FLAG_FIRST + k);
  }
  const std::pair<int, int> images[] = {
      {IDC_UPDATE, IDB_UPDATE}, {IDC_CLIPBOARD, IDB_CLIPBOARD}, {IDC_PRINT, IDB_PRINT},
      {IDC_WEBSITE, IDB_WEB},   {IDC_SETTINGS, IDB_SETTINGS},   {IDC_ROTATE, IDB_ROTATE}};
  for (const auto& [nId, nBitmap] : images) {
    static_cast<BitmapButton*>(GetDlgItem(nId))->SetImage(nBitmap);
  }
  SetAccessibleNames();
  // 9, 10. Tooltips.
  SetToolTips();
  // 11. Rates: fetched from the shared file, or read from the local file.
  LoadStartRates(false);
  // The date read from the rate file must be shown before any computation
  // pulls the controls back into the members.
  UpdateData(false);
  // 12. The rows are laid out before the first frame.
  InvalidateWindow();
  // 13.
  m_nLastSource = -1;
  // 14. The first tab stop takes the focus.
  GetDlgItem(IDC_SETTINGS)->setFocus();
}

void CConverterDlg::SetToolTips() {
  const std::pair<int, int> tips[] = {
      {IDC_CLIPBOARD, IDS_TIP_CLIPBOARD}, {IDC_PRINT, IDS_TIP_PRINT},
      {IDC_BACKCOLOR, IDS_TIP_BACKCOLOR}, {IDC_UPDATE, IDS_TIP_UPDATE},
      {IDC_SETTINGS, IDS_TIP_SETTINGS},   {IDC_ROUNDEDOFF, IDS_TIP_ROUNDED},
      {IDC_ROTATE, IDS_TIP_ROTATE},       {IDC_QUIT, IDS_TIP_QUIT}};
  for (const auto& [nId, nString] : tips) {
    GetDlgItem(nId)->setToolTip(FromAnsi(res::String(nString)));
  }
  GetDlgItem(IDC_WEBSITE)
      ->setToolTip(FromAnsi("Go to the Vantorq " + m_settings.m_strWebCountry + " Web Site"));
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    const CurrencyEntry& row = m_currencies[static_cast<size_t>(k)];
    const std::string tip = row.m_strCountry == "FR" && g_bFrancCFP
                                ? row.m_strCountryName + "(CFP)"
                                : row.m_strCountryName + "(" + row.m_strCurrencyName + ")";
    m_btnFlag[static_cast<size_t>(k)]->setToolTip(FromAnsi(tip));
  }
}

// Names a screen reader tells apart: the amount fields by country and currency.
void CConverterDlg::SetAccessibleNames() {
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    const CurrencyEntry& row = m_currencies[static_cast<size_t>(k)];
    const QString currency = FromAnsi(row.m_strCountryName + ", " + row.m_strCurrencyName);
    m_edtAmount[static_cast<size_t>(k)]->setAccessibleName(currency);
    m_btnCompute[static_cast<size_t>(k)]->setAccessibleName(QStringLiteral("Convert from ") +
                                                            currency);
    m_btnFlag[static_cast<size_t>(k)]->setAccessibleName(
        QStringLiteral("Values of ") + FromAnsi(row.m_strCountryName + ", " + row.m_strIso));
  }
  const std::pair<int, const char*> names[] = {{IDC_SETTINGS, "Settings"},
                                               {IDC_BACKCOLOR, "Background colour"},
                                               {IDC_WEBSITE, "Web site"},
                                               {IDC_CLIPBOARD, "Copy the window to the clipboard"},
                                               {IDC_ROTATE, "Rotate the ring"},
                                               {IDC_UPDATE, "Update the exchange values"},
                                               {IDC_PRINT, "Print the results"},
                                               {IDC_SUMMARY, "Summary"},
                                               {IDC_RATEDATE, "Date of the exchange values"}};
  for (const auto& [nId, name] : names)
    GetDlgItem(nId)->setAccessibleName(QString::fromLatin1(name));
}

// ------------------------------------------------------------ routing

void CConverterDlg::OnCommand(int nId, Notify notify) {
  if (InRange(nId, IDC_COMPUTE_FIRST)) {
    if (notify == Notify::CLICKED) Compute(nId - IDC_COMPUTE_FIRST + 1);
    return;
  }
  if (InRange(nId, IDC_AMOUNT_FIRST)) {
    if (notify == Notify::CHANGED) OnAmountChange(nId - IDC_AMOUNT_FIRST + 1);
    if (notify == Notify::SET_FOCUS) UpdateSummary(nId - IDC_AMOUNT_FIRST + 1);
    return;
  }
  if (notify != Notify::CLICKED) return;
  switch (nId) {
    case IDC_UPDATE: UpdateRates(); return;
    case IDC_ROUNDEDOFF: OnRoundedOff(); return;
    case IDC_ROTATE: OnRotate(); return;
    case IDC_BACKCOLOR: OnBackColor(); return;
    case IDC_QUIT: reject(); return;
    default: OnDialogCommand(nId); return;
  }
}

// A change of an amount field's text. When the engine has replaced what was
// typed (a correction), the caret goes where the next character belongs, so
// that typing goes on where it was.
void CConverterDlg::OnAmountChanged(int nId) {
  QLineEdit* edit = m_edtAmount[static_cast<size_t>(nId - IDC_AMOUNT_FIRST)];
  const std::string typed = ToAnsi(edit->text());
  const int caret = edit->cursorPosition();
  OnCommand(nId, Notify::CHANGED);
  const std::string written = ToAnsi(edit->text());
  if (written == typed) return;
  const AmountCaret place = CaretAfterCorrection(typed, caret, written);
  SetFieldText(edit, place.text);
  // Selected backwards: the caret stands before the characters the next one replaces.
  edit->setCursorPosition(place.nPosition + place.nSelected);
  edit->cursorBackward(true, place.nSelected);
}

// The focused amount field is described by the summary: a screen reader reads
// it with the field as the field takes the focus, and one that follows the
// focus's description reads it at each change. The others describe nothing.
void CConverterDlg::DescribeFocusBySummary() {
  const QString summary = m_edtSummary->text();
  const QWidget* focus = focusWidget();
  for (QLineEdit* edit : m_edtAmount) {
    const QString description = edit == focus ? summary : QString();
    // Each setting is sent to assistive technology, changed or not.
    if (edit->accessibleDescription() != description) edit->setAccessibleDescription(description);
  }
}

void CConverterDlg::OnSysCommand(int nId) { HandleSysCommand(static_cast<unsigned>(nId), this); }

bool CConverterDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // Only the amount fields are watched.
    const auto it = std::find(m_edtAmount.begin(), m_edtAmount.end(), watched);
    if (it != m_edtAmount.end()) {
      OnCommand(IDC_AMOUNT_FIRST + static_cast<int>(it - m_edtAmount.begin()), Notify::SET_FOCUS);
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool CConverterDlg::event(QEvent* event) {
  if (event->type() == LayoutEventType()) {
    if (m_bLayoutPending) RunLayout();
    return true;
  }
  const bool bHandled = QDialog::event(event);
  // The first frame goes to the screen right after its paint: then the icon.
  if (event->type() == QEvent::Paint && !m_bIconGiven) {
    m_bIconGiven = true;
    QMetaObject::invokeMethod(
        this, [this] { setWindowIcon(m_hIcon); }, Qt::QueuedConnection);
  }
  return bHandled;
}

// Return and Enter: a focused push button is clicked, anywhere else it is the
// Enter command. Esc goes to the one closing path.
void CConverterDlg::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    if (button != nullptr && qobject_cast<QCheckBox*>(button) == nullptr) {
      button->click();
    } else {
      OnOK();
    }
    return;
  }
  QDialog::keyPressEvent(event);
}

void CConverterDlg::accept() { OnOK(); }

void CConverterDlg::reject() { OnCancel(); }

void CConverterDlg::OnOK() { PlaySound(IDR_WAVE_DONE); }

void CConverterDlg::OnCancel() {
  SaveConfig();
  done(IDCANCEL);
}

}  // namespace tallimer
