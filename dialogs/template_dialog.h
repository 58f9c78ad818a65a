// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog built from one of our templates: a font, a size and controls placed in
// dialog units of that font and addressed by their numbers, with the data
// exchange, the Enter and Esc keys and the modal run of a Windows dialog.
#pragma once

#include <QDialog>
#include <QFont>
#include <map>
#include <string>
#include <vector>

#include "dialog_units.h"

class QKeyEvent;

namespace tallimer {

class ConverterStore;

// Controls of a template that have no number (texts, group boxes).
constexpr int IDC_STATIC = -1;

// The question before a Save of the settings and of the country values.
inline constexpr char SAVE_QUESTION[] = "Are you sure to save your new values";

// The widget that the commands of the converter's state `conv` show their
// dialogs over and picture: its window, which is the main window in the
// program; nullptr where the window is no widget (a stand-in without a screen).
QWidget* MainWidget(ConverterStore& conv);

class TemplateDialog : public QDialog {
  Q_OBJECT

 public:
  // A fixed-size dialog of `cx` x `cy` dialog units of `font`.
  TemplateDialog(QWidget* parent, const QFont& font, const std::string& caption, int cx, int cy);
  // The same drawn in `font`, in the given dialog units (those of the template's
  // own font when `font` only stands in for it).
  TemplateDialog(QWidget* parent, const QFont& font, const platform::DialogUnits& units,
                 const std::string& caption, int cx, int cy);

  // Initialises the dialog and runs it modally; returns IDOK or IDCANCEL.
  int DoModal();

  // Pushes the members into the controls; returns true so that the focus goes to
  // the first control that takes it (SetFirstFocus).
  virtual bool OnInitDialog();

  // true: controls into members; false: members into controls.
  void UpdateData(bool bSaveAndValidate) { DoDataExchange(bSaveAndValidate); }

  // The control numbered `id`, or nullptr.
  QWidget* Item(int id) const;
  template <class W>
  W* ItemAs(int id) const {
    return qobject_cast<W*>(Item(id));
  }

  const platform::DialogUnits& Units() const { return m_units; }

  // Puts the focus on the first enabled, shown control that takes it by Tab.
  void SetFirstFocus();

  // Esc and the close box come here: the cancel path of the dialog.
  void reject() override { OnCancel(); }

 protected:
  virtual void DoDataExchange(bool bSaveAndValidate) = 0;

  // The Enter command when there is no default button: pull, close with IDOK.
  virtual void OnOK();
  // Esc, the close box and Cancel: close with IDCANCEL.
  virtual void OnCancel();

  // Places `widget` at (x, y), `cx` x `cy` dialog units, under number `id`.
  // Push buttons never become default on their own: Enter is routed here.
  template <class W>
  W* Place(W* widget, int id, int x, int y, int cx, int cy) {
    PlaceWidget(widget, id, x, y, cx, cy);
    return widget;
  }
  // The push button that Enter clicks when no other push button has the focus.
  void SetDefaultId(int id) { m_nDefaultId = id; }

  // Data exchange of one control: line edits, read-only multi-line edits and
  // texts exchange their text (CR LF in the member, a line break on screen); check
  // boxes 0 or 1; a radio group (the radio buttons placed one after another from
  // `firstId`) the index of its checked button, -1 for none.
  void ExchangeText(int id, std::string& value, bool bSave);
  void ExchangeCheck(int id, int& value, bool bSave);
  void ExchangeRadio(int firstId, int& value, bool bSave);

  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PlaceWidget(QWidget* widget, int id, int x, int y, int cx, int cy);
  void OnEnter();

  platform::DialogUnits m_units;
  std::map<int, QWidget*> m_items;
  std::vector<QWidget*> m_order;  // every placed control, in template order
  int m_nDefaultId = 0;
};

}  // namespace tallimer
