// SPDX-License-Identifier: GPL-3.0-or-later
// A static text that acts as a hyperlink: underlined, in a link colour that
// changes while the mouse is over it and once it has been opened, with a hand
// cursor and a tooltip naming its target. A click opens the target (a web address
// or a "mailto:" address) with the desktop's default application, falling back
// to the registered HTML application, and explains a failure in a message box.
#pragma once

#include <QFont>
#include <QLabel>
#include <string>

#include "colors.h"

namespace tallimer {

class CLinkStatic : public QLabel {
  Q_OBJECT

 public:
  // The result OpenTarget gives for a target that was handed over; results of
  // 32 or below are the error codes ShowOpenError explains.
  static constexpr int OPEN_SUCCEEDED = 42;
  static constexpr int ERROR_NOT_FOUND = 2;  // the application cannot be started
  static constexpr int ERROR_ACCESS = 5;     // the application may not be run
  static constexpr int ERROR_NO_ASSOC = 31;  // no application, and no opener, for the target

  // A left-aligned text at the top of its rectangle, as a dialog's static text.
  explicit CLinkStatic(QWidget* parent = nullptr);

  void SetTarget(const std::string& target);  // Windows-1252
  const std::string& Target() const { return m_strTarget; }
  void MarkVisited(bool bVisited);

  // Prepares the control once the dialog has given it its text, font,
  // alignment and rectangle.
  void PreSubclassWindow();
  // Resizes the control to its text, keeping the edge or centre its alignment names.
  void FitToText();

  // Hands `target` to the desktop's default application for it, else to the
  // registered HTML application, else to the desktop's opener; OPEN_SUCCEEDED
  // or an error code.
  static int OpenTarget(const std::string& target);
  // "Unable to open hyperlink:" and the text of the code, in a message box over `owner`.
  static void ShowOpenError(int nCode, QWidget* owner = nullptr);
  // The text explaining an error code.
  static std::string OpenErrorText(int nCode);

  // The colour of the link's state (hover, visited, normal).
  COLORREF TextColor() const;
  // The colour the text is drawn in: that of its state, made readable on the
  // background where the desktop's colours would leave too little contrast.
  QColor DrawnColor() const;

  // A click, Enter or Space while it has the focus, or the action of assistive
  // technology: opens the target, or explains why it cannot be opened.
  void OnClicked();
  bool IsHovered() const { return m_bHover != 0; }
  bool IsVisited() const { return m_bVisited != 0; }

  COLORREF m_clrNormal = RGB(0, 0, 238);
  COLORREF m_clrVisited = RGB(85, 26, 139);
  COLORREF m_clrHover;  // the 3D highlight colour of the desktop's palette
  int m_bUnderline = 1;
  int m_bAutoSize = 1;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void LoadHandCursor();
  // Leaves the hover state: the mouse goes back to whoever is under it.
  void EndHover();
  void ApplyColor();

  int m_bHover = 0;
  int m_bVisited = 0;
  bool m_bPressed = false;
  bool m_bPrepared = false;
  bool m_bColouring = false;  // while ApplyColor sets the palette
  std::string m_strTarget;
  QFont m_fontLink;
};

}  // namespace tallimer
