// SPDX-License-Identifier: GPL-3.0-or-later
// Layout, painting, colours and rotation of the main window. The window has no
// fixed layout: the place of every row follows from the size of the client area.
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "bitmap_button.h"
#include "colors.h"
#include "control_ids.h"
#include "converter_dlg.h"
#include "cstring_util.h"
#include "resource_ids.h"
#include "resource_numbers.h"
#include "text_codec.h"

namespace tallimer {

using platform::ToQColor;

namespace {

constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF SILVER = RGB(192, 192, 192);

// 30 degrees, with pi taken as 3.1415926535.
constexpr double RING_STEP = 0.5235987755833333;

struct ColorScheme {
  int nScheme;
  COLORREF crBack;
  COLORREF crShadow;
  int nImage;  // on button 1132: the colour of the next scheme
};
constexpr ColorScheme SCHEMES[] = {
    {1, RGB(0, 0, 0), RGB(0, 0, 128), IDB_COLOR_GREEN},
    {2, RGB(0, 128, 0), RGB(0, 64, 0), IDB_COLOR_YELLOW},
    {3, RGB(255, 255, 204), RGB(128, 128, 0), IDB_COLOR_BLACK},
};

const ColorScheme* SchemeOf(int nBackColor) {
  for (const ColorScheme& scheme : SCHEMES) {
    if (scheme.nScheme == nBackColor) return &scheme;
  }
  return nullptr;
}

// A rectangle filled and framed in one colour, from (left, top) up to but not
// including (right, bottom).
void FillRectangle(QPainter& painter, int left, int top, int right, int bottom, COLORREF color) {
  if (right <= left || bottom <= top) return;
  painter.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(color));
}

}  // namespace

// ------------------------------------------------------------- layout pass

void CConverterDlg::RunLayout() {
  m_bLayoutPending = false;
  // A minimised window shows its icon and lays out nothing.
  if (isMinimized()) return;

  m_rcClient = rect();
  const int width = m_rcClient.width();
  const int height = m_rcClient.height();

  const int halfW = width / 2;
  const int halfH = height / 2;
  const int radius = halfH < halfW - 11 ? halfH : halfW - 11;
  m_dHalfRadius = radius * 0.5;
  m_dCentreX = radius + 33;
  m_nRadiusX = static_cast<int>(m_dHalfRadius * 1.9);
  m_nRadiusY = static_cast<int>(m_dHalfRadius * 1.6);

  InitLayout();
  m_nLayoutState = 1;
  m_nShownCount = 0;
  m_nHiddenCount = 0;
  PlaceRow();
  while (NextRow()) {
    if (m_currencies[static_cast<size_t>(m_nLayoutIndex)].m_bHidden) {
      ++m_nHiddenCount;
    } else {
      ++m_nShownCount;
    }
    PlaceRow();
  }

  const int centreX = static_cast<int>(m_dCentreX);
  MoveControl(IDC_RATEDATE, centreX - 30, halfH + 42, 82, 48);
  MoveControl(IDC_QUIT, width - 269, height - 20, 118, 19);
  MoveControl(IDC_UPDATE, halfW + 26, height - 20, 21, 19);
  MoveControl(IDC_ROUNDEDOFF, centreX, height - 16, 100, 15);
  MoveControl(IDC_CLIPBOARD, 3, 3, 21, 19);
  MoveControl(IDC_PRINT, 26, 3, 21, 19);
  MoveControl(IDC_BACKCOLOR, 49, 3, 21, 19);
  MoveControl(IDC_WEBSITE, 72, 3, 21, 19);
  MoveControl(IDC_SETTINGS, 96, 3, 21, 19);
  MoveControl(IDC_ROTATE, 120, 3, 21, 19);
}

void CConverterDlg::InitLayout() {
  m_dCos[0] = 0.0;
  m_dSin[0] = 0.0;
  for (int p = 1; p < RING_POSITIONS; ++p) {
    const double angle = p * RING_STEP;
    m_dCos[static_cast<size_t>(p)] = std::cos(angle);
    m_dSin[static_cast<size_t>(p)] = std::sin(angle);
  }
  // The layout walks the rows with a cursor of its own: the source row of a
  // computation that waits in a message box must survive a repaint.
  m_nLayoutIndex = 0;
  m_nLayoutState = 0;
  m_nLayoutButtonId = IDC_COMPUTE_FIRST;
  m_nLayoutEditId = IDC_AMOUNT_FIRST;
  m_nLayoutFlagId = IDC_FLAG_FIRST;
  m_nLayoutLabelId = IDC_LABEL_FIRST;
}

bool CConverterDlg::NextRow() {
  if (m_nLayoutIndex >= EURO_CURRENCIES - 1) {
    m_nLayoutState = 2;
    return false;
  }
  ++m_nLayoutIndex;
  ++m_nLayoutButtonId;
  ++m_nLayoutEditId;
  ++m_nLayoutFlagId;
  ++m_nLayoutLabelId;
  return true;
}

void CConverterDlg::PlaceRow() {
  if (m_nLayoutState != 1) return;
  const int k = m_nLayoutIndex;
  const CurrencyEntry& row = m_currencies[static_cast<size_t>(k)];
  QLabel* label = static_cast<QLabel*>(GetDlgItem(m_nLayoutLabelId));

  if (k <= 12) {
    // The ring: the euro in the centre, the twelve others on consecutive
    // positions from m_nIndStart, wrapping from 12 to 1.
    int p = 0;
    if (k == 0) {
      m_nRingPos = 0;
      p = 0;
    } else if (k == 1) {
      if (m_nIndStart < 1 || m_nIndStart > 12) m_nIndStart = 1;
      p = m_nIndStart;
    } else {
      if (m_nRingPos > 12) m_nRingPos = 1;
      p = m_nRingPos;
    }
    m_nRingPos = p + 1;

    const int h = m_rcClient.height() / 2;
    const double cosP = m_dCos[static_cast<size_t>(p)];
    const double sinP = m_dSin[static_cast<size_t>(p)];
    double bx = m_dHalfRadius * cosP + m_dCentreX;
    double by = h + sinP * m_dHalfRadius - 20;
    double ex = m_nRadiusX * cosP + m_dCentreX;
    double ey = h + m_nRadiusY * sinP - 20;
    if (p == 0) {
      // The euro's field stands 44 pixels above its button.
      bx = ex = m_dCentreX;
      by = h - 20;
      ey = h - 64;
    }
    const int fieldX = static_cast<int>(ex);
    const int fieldY = static_cast<int>(ey);
    PlaceComputeButton(k, static_cast<int>(bx), static_cast<int>(by), 22, 22, true);
    MoveControl(m_nLayoutFlagId, fieldX - 41, fieldY + 25, 26, 15);
    // Padded on the right, the euro's name moves left in its right-aligned label.
    const std::string name = row.m_strCountry == "EU"
                                 ? Format("%-12s", row.m_strCountryName.c_str())
                                 : row.m_strCountryName;
    label->setText(platform::FromAnsi(name));
    MoveControl(m_nLayoutLabelId, fieldX - 14, fieldY + 25, 80, 18);
    MoveControl(m_nLayoutEditId, fieldX - 41, fieldY, 105, 22);
    return;
  }

  // The column: shown rows from the top, 42 pixels apart; hidden rows keep
  // their flag and name, stacked from the bottom 22 pixels apart.
  const int width = m_rcClient.width();
  const int height = m_rcClient.height();
  const bool shown = !row.m_bHidden;
  const int y = shown ? m_nShownCount * 42 - 500 : height - m_nHiddenCount * 22 - 18;
  const int x0 = width - 116;
  if (k <= 15) {
    PlaceComputeButton(k, x0 - 27, y + 11, 22, 22, shown);
  } else {
    PlaceComputeButton(k, x0 - 27, y, 22, 38, shown);
  }
  MoveControl(m_nLayoutFlagId, x0, y + 24, 26, 15);
  label->setText(platform::FromAnsi(row.m_strCountryName));
  MoveControl(m_nLayoutLabelId, x0 + 24, y + 24, 80, 18);
  MoveControl(m_nLayoutEditId, x0, y, 105, 22, shown);
}

void CConverterDlg::PlaceComputeButton(int nIndex, int x, int y, int width, int height,
                                       bool bShow) {
  const ComputeImages images = ComputeImagesOf(nIndex);
  const int nNormal = nIndex == m_nLastSource ? images.nFocus : images.nNormal;
  BitmapButton* button = m_btnCompute[static_cast<size_t>(nIndex)];
  button->SetImages(nNormal, images.nPressed, images.nFocus);
  button->setEnabled(true);
  MoveControl(m_nLayoutButtonId, x, y, width, height, bShow);
}

void CConverterDlg::MoveControl(int nId, int x, int y, int width, int height, bool bShow) {
  QWidget* control = GetDlgItem(nId);
  if (control == nullptr) return;
  // Sizes below zero (a window too small for the distances) become empty.
  control->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
  control->setVisible(bShow);
}

void CConverterDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  RunLayout();
  update();
}

// ------------------------------------------------------------- painting

void CConverterDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int width = rect().width();
  const int height = rect().height();
  painter.fillRect(rect(), ToQColor(m_crBack));
  // The shadow frame, then the blue panel over it: the shadow shows as a band
  // of 6 pixels on the right of the panel and 6 to 7 below it.
  FillRectangle(painter, 8, 30, width - 151, height - 16, ShadowColor());
  FillRectangle(painter, 2, 24, width - 157, height - 23, BLUE);
}

COLORREF CConverterDlg::ShadowColor() const {
  const ColorScheme* scheme = SchemeOf(m_nBackColor);
  return scheme != nullptr ? scheme->crShadow : SILVER;
}

// ------------------------------------------------------------- colours

CConverterDlg::CtlColor CConverterDlg::OnCtlColor(int nId) const {
  const COLORREF text = m_nBackColor == 3 ? BLACK : YELLOW;
  const bool ringLabel = nId >= IDC_LABEL_FIRST && nId <= IDC_LABEL_FIRST + 12;
  const bool columnLabel = nId > IDC_LABEL_FIRST + 12 && nId < IDC_LABEL_FIRST + EURO_CURRENCIES;
  if (ringLabel || nId == IDC_RATEDATE) return {false, text, BLUE};
  if (columnLabel || nId == IDC_SUMMARY || nId == IDC_ROUNDEDOFF) return {false, text, m_crBack};
  return {true, text, m_crBack};
}

void CConverterDlg::ApplyControlColors() {
  for (const auto& [nId, control] : m_controls) {
    const CtlColor colors = OnCtlColor(nId);
    if (colors.bSystem) continue;
    QPalette palette = control->palette();
    const QColor text = ToQColor(colors.crText);
    const QColor back = ToQColor(colors.crBack);
    // Every role a control may paint its text and its background with: a check
    // box fills with the button role, and a dark desktop palette would show.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      for (const QPalette::ColorRole role :
           {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(group, role, text);
      }
      for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        palette.setColor(group, role, back);
      }
    }
    control->setPalette(palette);
    if (qobject_cast<QLabel*>(control) != nullptr || qobject_cast<QCheckBox*>(control) != nullptr) {
      control->setAutoFillBackground(true);
    }
  }
}

void CConverterDlg::ApplyBackColor() {
  const ColorScheme* scheme = SchemeOf(m_nBackColor);
  m_bmpColor = 0;
  if (scheme != nullptr) {
    m_bmpColor = scheme->nImage;
    m_crBack = scheme->crBack;
  }
  if (auto* button = static_cast<BitmapButton*>(GetDlgItem(IDC_BACKCOLOR))) {
    button->SetImage(m_bmpColor);
  }
  ApplyControlColors();
}

void CConverterDlg::OnBackColor() {
  if (m_nBackColor >= 1 && m_nBackColor <= 3) m_nBackColor = m_nBackColor % 3 + 1;
  ApplyBackColor();
  InvalidateWindow();
}

// ------------------------------------------------------------- rotation, mouse

void CConverterDlg::OnRotate() {
  // 13 and 0 come back to 1 in the layout pass that follows.
  if (m_nIndStart < 13) {
    ++m_nIndStart;
  } else {
    m_nIndStart = 0;
  }
  PlaySound(IDR_WAVE_DONE);
  InvalidateWindow();
}

void CConverterDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) PlaySound(IDR_WAVE_DONE);
  QDialog::mousePressEvent(event);
  if (event->button() == Qt::RightButton) OnSettings();
}

// The second press of a double click is the double click alone: no sound.
void CConverterDlg::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnAboutBox();
}

}  // namespace tallimer
