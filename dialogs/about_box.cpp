// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_box.h"

#include <QLabel>
#include <QPushButton>

#include "dialog_units.h"
#include "resource_numbers.h"
#include "resources.h"
#include "text_codec.h"
#include "win_types.h"

namespace tallimer {

// The values come from the build settings of the top-level CMakeLists.txt.
const char* const ABOUT_AUTHOR_MAIL = TALLIMER_AUTHOR_MAIL;
const char* const ABOUT_DESIGNER_MAIL = TALLIMER_DESIGNER_MAIL;
const char* const ABOUT_NOTICE_LINE1 = TALLIMER_NOTICE_LINE1;
const char* const ABOUT_NOTICE_LINE2 = TALLIMER_NOTICE_LINE2;
const char* const ABOUT_PAGE_SHOWN = "http://" TALLIMER_PUBLIC_HOST "/tools/tallimer/default.htm";
const char* const ABOUT_PAGE_TARGET = "http://" TALLIMER_PUBLIC_HOST "/tools/tallimer/";

namespace {

// A left-aligned text of the template.
template <class Label>
Label* Text(Label* label, const char* text) {
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setText(platform::FromAnsi(text));
  return label;
}

}  // namespace

CAboutBoxDlg::CAboutBoxDlg(QWidget* parent)
    : TemplateDialog(parent, platform::DialogFont(), "About the Tallimer", 262, 100),
      m_linkWeb(this),
      m_linkAuthor(this),
      m_linkDesigner(this) {
  Place(Text(new QLabel, "Tallimer version 3.0"), IDC_STATIC, 6, 2, 138, 8);
  Place(Text(new QLabel, ABOUT_NOTICE_LINE1), IDC_STATIC, 6, 14, 143, 8);
  Place(Text(new QLabel, ABOUT_NOTICE_LINE2), IDC_STATIC, 6, 25, 135, 8);
  Place(Text(new QLabel, "Windows implementation made by"), IDC_STATIC, 6, 36, 185, 8);
  Place(Text(&m_linkAuthor, ABOUT_AUTHOR_MAIL), IDC_ABOUT_AUTHOR, 6, 48, 97, 8);
  Place(Text(new QLabel, "Original design of the Web version of the Tallimer made by"), IDC_STATIC,
        6, 59, 213, 8);
  Place(Text(&m_linkDesigner, ABOUT_DESIGNER_MAIL), IDC_ABOUT_DESIGNER, 6, 70, 101, 8);
  Place(Text(&m_linkWeb, ABOUT_PAGE_SHOWN), IDC_ABOUT_WEB, 6, 82, 174, 8);

  // A bitmap static takes the size of its bitmap.
  auto* logo = Place(new QLabel, IDC_STATIC, 190, 0, 68, 26);
  const QSize logoSize = res::BitmapSize(IDB_LOGO);
  if (!logoSize.isEmpty()) logo->resize(logoSize);
  logo->setPixmap(res::Bitmap(IDB_LOGO, devicePixelRatioF()));

  auto* ok = Place(new QPushButton(QStringLiteral("OK")), IDOK, 226, 82, 32, 14);
  SetDefaultId(IDOK);
  connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
  // The links take the focus from top to bottom, after OK.
  setTabOrder(ok, &m_linkAuthor);
  setTabOrder(&m_linkAuthor, &m_linkDesigner);
  setTabOrder(&m_linkDesigner, &m_linkWeb);
}

void CAboutBoxDlg::DoDataExchange(bool /*bSaveAndValidate*/) {
  // The links are bound once, in the order of the template's exchange.
  if (m_bLinksBound) return;
  m_bLinksBound = true;
  m_linkWeb.PreSubclassWindow();
  m_linkAuthor.PreSubclassWindow();
  m_linkDesigner.PreSubclassWindow();
}

bool CAboutBoxDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  m_linkAuthor.SetTarget(std::string("mailto:") + ABOUT_AUTHOR_MAIL + "?Subject=Tallimer");
  m_linkDesigner.SetTarget(std::string("mailto:") + ABOUT_DESIGNER_MAIL + "?Subject=Tallimer");
  m_linkWeb.SetTarget(ABOUT_PAGE_TARGET);
  // OK has the focus at first, as the box's only button: Enter closes it.
  Item(IDOK)->setFocus(Qt::TabFocusReason);
  return false;
}

void OpenAboutBox(QWidget* owner) {
  CAboutBoxDlg dialog(owner);
  dialog.DoModal();
}

}  // namespace tallimer
