#include "about_box.h"

#include <QLabel>
#include <QPushButton>

#include "dialog_units.h"
#include "resource_ids.h"
#include "resources.h"
#include "text_codec.h"

namespace tallimer {

// The values come from the build settings of the top-level CMakeLists.txt.
const char* const ABOUT_AUTHOR_MAIL = TALLIMER_AUTHOR_MAIL;
const char* const ABOUT_DESIGNER_MAIL = TALLIMER_DESIGNER_MAIL;
const char* const ABOUT_NOTICE_LINE1 = TALLIMER_NOTICE_LINE1;
const char* const ABOUT_NOTICE_LINE2 = TALLIMER_NOTICE_LINE2;
const char* const ABOUT_PAGE_SHOWN = "http://" TALLIMER_PUBLIC_HOST "/tools/tallimer/default.htm";
const char* const ABOUT_PAGE_TARGET = "http://" TALLIMER_PUBLIC_HOST "/tools/tallimer/";

namespace {

constexpr unsigned SC_MASK = 0xFFF0;  // the low four bits of a system command are the system's

// A static text of the template at its rectangle in dialog units.
void PlaceText(QLabel* label, const platform::DialogUnits& units, const char* text, int x, int y,
               int width, int height) {
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setText(platform::FromAnsi(text));
  label->setGeometry(units.Rect(x, y, width, height));
}

}  // namespace

CAboutBoxDlg::CAboutBoxDlg(QWidget* parent)
    : QDialog(parent), m_linkWeb(this), m_linkAuthor(this), m_linkDesigner(this) {
  // Template 100.
  setFont(platform::DialogFont());
  const platform::DialogUnits units(font());
  setWindowTitle(QStringLiteral("About the Tallimer"));
  setFixedSize(units.X(262), units.Y(100));

  PlaceText(new QLabel(this), units, "Tallimer version 3.0", 6, 2, 138, 8);
  PlaceText(new QLabel(this), units, ABOUT_NOTICE_LINE1, 6, 14, 143, 8);
  PlaceText(new QLabel(this), units, ABOUT_NOTICE_LINE2, 6, 25, 135, 8);
  PlaceText(new QLabel(this), units, "Windows implementation made by", 6, 36, 185, 8);
  PlaceText(&m_linkAuthor, units, ABOUT_AUTHOR_MAIL, 6, 48, 97, 8);
  PlaceText(new QLabel(this), units, "Original design of the Web version of the Tallimer made by",
            6, 59, 213, 8);
  PlaceText(&m_linkDesigner, units, ABOUT_DESIGNER_MAIL, 6, 70, 101, 8);
  PlaceText(&m_linkWeb, units, ABOUT_PAGE_SHOWN, 6, 82, 174, 8);
  m_linkAuthor.setObjectName(QString::number(IDC_ABOUT_AUTHOR));
  m_linkDesigner.setObjectName(QString::number(IDC_ABOUT_DESIGNER));
  m_linkWeb.setObjectName(QString::number(IDC_ABOUT_WEB));

  // The logo static takes the size of its bitmap.
  auto* logo = new QLabel(this);
  logo->setObjectName(QString::number(IDB_LOGO));
  const QSize logoSize = res::BitmapSize(IDB_LOGO);
  logo->setGeometry(QRect(QPoint(units.X(190), units.Y(0)),
                          logoSize.isEmpty() ? units.Rect(0, 0, 68, 26).size() : logoSize));
  logo->setPixmap(res::Bitmap(IDB_LOGO, devicePixelRatioF()));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QString::number(IDOK));
  ok->setGeometry(units.Rect(226, 82, 32, 14));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  DoDataExchange();
  OnInitDialog();
}

void CAboutBoxDlg::DoDataExchange() {
  m_linkWeb.PreSubclassWindow();
  m_linkAuthor.PreSubclassWindow();
  m_linkDesigner.PreSubclassWindow();
}

bool CAboutBoxDlg::OnInitDialog() {
  m_linkAuthor.SetTarget(std::string("mailto:") + ABOUT_AUTHOR_MAIL + "?Subject=Tallimer");
  m_linkDesigner.SetTarget(std::string("mailto:") + ABOUT_DESIGNER_MAIL + "?Subject=Tallimer");
  m_linkWeb.SetTarget(ABOUT_PAGE_TARGET);
  return true;
}

void OpenAboutBox(QWidget* owner) {
  CAboutBoxDlg dialog(owner);
  dialog.exec();
}

bool HandleSysCommand(unsigned nID, QWidget* owner) {
  if ((nID & SC_MASK) != static_cast<unsigned>(IDM_ABOUTBOX)) return false;
  OpenAboutBox(owner);
  return true;
}

}  // namespace tallimer
