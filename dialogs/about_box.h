// SPDX-License-Identifier: GPL-3.0-or-later
// The About box (template 100): the product, its version, the maker's notice
// and logo, and three links, to the two authors by mail and to the product's
// web page.
#pragma once

#include "link_static.h"
#include "template_dialog.h"

namespace tallimer {

// The About box's links.
constexpr int IDC_ABOUT_AUTHOR = 1134;
constexpr int IDC_ABOUT_DESIGNER = 1135;
constexpr int IDC_ABOUT_WEB = 1136;

// Installation data shown and opened by the About box (build settings).
extern const char* const ABOUT_AUTHOR_MAIL;    // author of the desktop version
extern const char* const ABOUT_DESIGNER_MAIL;  // designer of the web version
extern const char* const ABOUT_NOTICE_LINE1;   // the maker's legal notice
extern const char* const ABOUT_NOTICE_LINE2;
extern const char* const ABOUT_PAGE_SHOWN;   // the page's address as the box shows it
extern const char* const ABOUT_PAGE_TARGET;  // the address its link opens

class CAboutBoxDlg : public TemplateDialog {
  Q_OBJECT

 public:
  // Over `parent`, the main window.
  explicit CAboutBoxDlg(QWidget* parent = nullptr);

  // Binds the links, then gives them their targets.
  bool OnInitDialog() override;

  CLinkStatic m_linkWeb;       // text 1136
  CLinkStatic m_linkAuthor;    // text 1134
  CLinkStatic m_linkDesigner;  // text 1135

 protected:
  void DoDataExchange(bool bSaveAndValidate) override;

 private:
  bool m_bLinksBound = false;
};

// Runs the About box modally over `owner`: for the system menu's entry and a
// double click on the main window's own surface.
void OpenAboutBox(QWidget* owner);

}  // namespace tallimer
