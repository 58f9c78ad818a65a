// SPDX-License-Identifier: GPL-3.0-or-later
#include "template_dialog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

#include "converter_store.h"
#include "text_codec.h"
#include "win_types.h"

namespace tallimer {

namespace {

// A one-line field holds one line: a line break pasted into it would split the
// value into two lines of the file it is saved to. The line breaks go, as a
// one-line edit of Windows never holds them either.
std::string OneLine(const QString& text) {
  QString copy = text;
  copy.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QChar(0));
  return platform::ToAnsi(copy);
}

}  // namespace

QWidget* MainWidget(ConverterStore& conv) { return dynamic_cast<QWidget*>(&conv.Window()); }

TemplateDialog::TemplateDialog(QWidget* parent, const QFont& font, const std::string& caption,
                               int cx, int cy)
    : TemplateDialog(parent, font, platform::DialogUnits(font), caption, cx, cy) {}

TemplateDialog::TemplateDialog(QWidget* parent, const QFont& font,
                               const platform::DialogUnits& units, const std::string& caption,
                               int cx, int cy)
    : QDialog(parent), m_units(units) {
  setFont(font);
  setWindowTitle(platform::FromAnsi(caption));
  setFixedSize(m_units.X(cx), m_units.Y(cy));
}

int TemplateDialog::DoModal() {
  if (OnInitDialog()) SetFirstFocus();
  const int result = exec();
  return result == IDOK ? IDOK : IDCANCEL;
}

bool TemplateDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

QWidget* TemplateDialog::Item(int id) const {
  const auto it = m_items.find(id);
  return it == m_items.end() ? nullptr : it->second;
}

void TemplateDialog::SetFirstFocus() {
  for (QWidget* widget : m_order) {
    if ((widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isEnabled() && !widget->isHidden()) {
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void TemplateDialog::OnOK() {
  UpdateData(true);
  done(IDOK);
}

void TemplateDialog::OnCancel() { done(IDCANCEL); }

void TemplateDialog::PlaceWidget(QWidget* widget, int id, int x, int y, int cx, int cy) {
  widget->setParent(this);
  QRect rect = m_units.Rect(x, y, cx, cy);
  // A text shows its line whole, descenders included, at any scale.
  if (qobject_cast<QLabel*>(widget) != nullptr) {
    rect.setHeight(std::max(rect.height(), platform::TextLineHeight(widget->font())));
  }
  widget->setGeometry(rect);
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  if (id != IDC_STATIC) {
    widget->setObjectName(QString::number(id));
    m_items[id] = widget;
  }
  m_order.push_back(widget);
}

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
  const bool plain = event->modifiers() == Qt::NoModifier ||
                     (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    event->accept();
    OnEnter();
    return;
  }
  QDialog::keyPressEvent(event);  // Esc reaches reject(), that is OnCancel
}

// As the Windows dialog manager: Enter clicks the push button that has the
// focus, else the default button when it is enabled (a disabled one does
// nothing), else it is the IDOK command.
void TemplateDialog::OnEnter() {
  if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
    if (focused->isEnabled()) focused->click();
    return;
  }
  if (m_nDefaultId != 0) {
    auto* button = ItemAs<QPushButton>(m_nDefaultId);
    if (button != nullptr && button->isEnabled()) button->click();
    return;
  }
  OnOK();
}

void TemplateDialog::ExchangeText(int id, std::string& value, bool bSave) {
  QWidget* widget = Item(id);
  // The dialog's own writes notify nothing, as those of a Windows dialog.
  const QSignalBlocker blocker(widget);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    if (bSave) {
      value = OneLine(edit->text());
    } else {
      edit->setText(platform::FromAnsi(value));
      edit->setCursorPosition(0);
    }
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
    if (bSave) {
      value = platform::ToAnsiLines(text->toPlainText());
    } else {
      text->setPlainText(platform::FromAnsiLines(value));
    }
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (bSave) {
      value = platform::ToAnsiLines(label->text());
    } else {
      label->setTextFormat(Qt::PlainText);
      label->setText(platform::FromAnsiLines(value));
    }
  }
}

void TemplateDialog::ExchangeCheck(int id, int& value, bool bSave) {
  auto* box = ItemAs<QCheckBox>(id);
  if (box == nullptr) return;
  const QSignalBlocker blocker(box);
  if (bSave) {
    value = box->isChecked() ? 1 : 0;
  } else {
    box->setChecked(value != 0);
  }
}

void TemplateDialog::ExchangeRadio(int firstId, int& value, bool bSave) {
  std::vector<QRadioButton*> group;
  bool inGroup = false;
  for (QWidget* widget : m_order) {
    if (widget == Item(firstId)) inGroup = true;
    if (!inGroup) continue;
    auto* radio = qobject_cast<QRadioButton*>(widget);
    if (radio == nullptr) break;
    group.push_back(radio);
  }
  if (bSave) {
    value = -1;
    for (size_t i = 0; i < group.size(); ++i) {
      if (group[i]->isChecked()) value = static_cast<int>(i);
    }
    return;
  }
  // An index outside the group leaves every button unchecked, which an
  // exclusive group refuses: lift the exclusion while setting the states.
  for (size_t i = 0; i < group.size(); ++i) {
    const QSignalBlocker blocker(group[i]);
    group[i]->setAutoExclusive(false);
    group[i]->setChecked(static_cast<int>(i) == value);
    group[i]->setAutoExclusive(true);
  }
}

}  // namespace tallimer
