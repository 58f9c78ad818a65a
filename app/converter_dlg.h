// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's one window: the ring of the thirteen euro-zone rows around the
// euro, the column of the ten other currencies, and the buttons of the commands.
// It is the converter state itself (ConverterStore) and the window operations
// that state rests on (StoreWindow).
#pragma once

#include <QCursor>
#include <QDialog>
#include <QIcon>
#include <QRect>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "colors.h"
#include "converter_store.h"
#include "snapshot.h"
#include "win_types.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTextEdit;

namespace tallimer {

class BitmapButton;

// Number of positions of the ring, its centre included.
constexpr int RING_POSITIONS = 13;

class CConverterDlg : public QDialog, public StoreWindow, public ConverterStore {
  Q_OBJECT

 public:
  // Builds the window on its template (dialog 102); nothing is read yet: the
  // window initialises itself (OnInitDialog) when it is first shown.
  explicit CConverterDlg(QWidget* pParent = nullptr);
  ~CConverterDlg() override;

  // Runs the window modally; returns IDCANCEL once it has closed.
  int DoModal();

  // The control with this id, nullptr for none.
  QWidget* GetDlgItem(int nId) const;

  // The model's window operations (ConverterWindow).
  void UpdateData(bool bSaveAndValidate) override;
  void SetComputeImages(int nIndex, int nNormal, int nPressed, int nFocus) override;
  void SetTitle(const std::string& title) override;
  int MessageBox(const std::string& text, unsigned nType,
                 const std::string& caption = std::string()) override;
  void PlaySound(int nResource) override;
  // What only the files and the rate update ask of it (StoreWindow).
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void RunTransfer(const std::string& source, Transfer& transfer,
                   const std::function<void()>& fetch) override;
  void ApplyBackColor() override;
  void InvalidateWindow() override;

  // Commands of the window itself.
  void OnOK();      // Enter: a sound, the window stays open
  void OnCancel();  // Quit, Esc, the close box: Euro.cfg written, the window ends
  void OnBackColor();
  void OnRotate();
  void OnSysCommand(int nId);

  // Commands that open a dialog or hand the results on, carried out by the
  // dialogs layer on the converter's state, whose window this is. Rows are
  // numbered n = 1 to 23.
  void EditCountryValues(int n);
  void OnSettings();
  void PrintResults();
  void CopyScreenToClipboard();
  void OpenWebSite();
  void OnAboutBox();

  // The layout pass: places every row and the fixed controls for the current
  // size of the window.
  void RunLayout();
  void InitLayout();
  void PlaceRow();
  bool NextRow();

  // Colours of a control for the current scheme (the window's colour requests).
  struct CtlColor {
    bool bSystem;  // editable fields and buttons keep the system colours
    COLORREF crText;
    COLORREF crBack;
  };
  CtlColor OnCtlColor(int nId) const;
  // Colour of the shadow frame behind the blue panel.
  COLORREF ShadowColor() const;

  // Window state beside the converter's (ConverterCore holds the rest).
  QIcon m_hIcon;
  COLORREF m_crBack = RGB(255, 255, 204);
  int m_bmpColor = 0;         // bitmap on button 1132, 0 for none
  ScreenSnapshot m_snapshot;  // holds m_bmpSnapshot, the last snapshot

  // Layout cursor and geometry of the last layout pass.
  int m_nLayoutIndex = 0;  // table index of the row at the cursor
  int m_nLayoutButtonId = 0;
  int m_nLayoutEditId = 0;
  int m_nLayoutFlagId = 0;
  int m_nLayoutLabelId = 0;
  int m_nShownCount = 0;
  int m_nHiddenCount = 0;
  int m_nLayoutState = 0;  // 0 reset, 1 placing rows, 2 all rows placed
  QRect m_rcClient;
  double m_dCentreX = 0.0;
  std::array<double, RING_POSITIONS> m_dCos{};
  std::array<double, RING_POSITIONS> m_dSin{};
  int m_nRadiusX = 0;
  int m_nRadiusY = 0;
  double m_dHalfRadius = 0.0;
  int m_nRingPos = 0;

 protected:
  void setVisible(bool visible) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 public slots:
  void accept() override;
  void reject() override;

 private:
  enum class Notify { CLICKED, CHANGED, SET_FOCUS };

  void CreateControls();
  void OnInitDialog();
  void SetToolTips();
  void SetAccessibleNames();
  // Routing of every control notification by control id.
  void OnCommand(int nId, Notify notify);
  void OnAmountChanged(int nId);
  void DescribeFocusBySummary();
  // The buttons of the dialogs and output commands, in one place.
  void OnDialogCommand(int nId);
  // Palettes of the coloured controls for the current scheme.
  void ApplyControlColors();
  void MoveControl(int nId, int x, int y, int width, int height, bool bShow = true);
  void PlaceComputeButton(int nIndex, int x, int y, int width, int height, bool bShow);

  std::map<int, QWidget*> m_controls;
  std::array<BitmapButton*, EURO_CURRENCIES> m_btnCompute{};
  std::array<QLineEdit*, EURO_CURRENCIES> m_edtAmount{};
  std::array<BitmapButton*, EURO_CURRENCIES> m_btnFlag{};
  std::array<QLabel*, EURO_CURRENCIES> m_lblName{};
  QTextEdit* m_edtRateDate = nullptr;
  QLineEdit* m_edtSummary = nullptr;
  QCheckBox* m_chkRoundedOff = nullptr;
  std::string m_strRateDateShown;  // the bytes last written into edit 1123
  int m_nRateAgeShown = 0;         // and the age shown below them (OldRatesAge)

  bool m_bInitialised = false;
  bool m_bLayoutPending = false;
  bool m_bIconGiven = false;  // to the window system, after the first frame
};

// The main window's system-command routing: the About entry (IDM_ABOUTBOX, the
// id compared after masking with 0xFFF0) opens the About box over `owner` and is
// handled; every other command is left to the default processing (false).
bool HandleSysCommand(unsigned nID, QWidget* owner);

}  // namespace tallimer
