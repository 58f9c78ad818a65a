// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's two read-only fields that show its state, the summary line
// and the date of the exchange values: to assistive technology they are the
// window's status (a status bar whose text can be read and whose changes are
// sent), not text fields that take no typing. They look and act as the plain
// fields they stand for.
#pragma once

#include <QLineEdit>
#include <QTextEdit>

namespace tallimer {

// What the accessible status reads from its field.
class StatusSource {
 public:
  virtual ~StatusSource() = default;
  virtual QString ShownText() const = 0;
  // The rectangle of character `offset` in the field's coordinates.
  virtual QRect CharacterRect(int offset) const = 0;
  // The character at `point` (field coordinates), -1 for none.
  virtual int OffsetAt(const QPoint& point) const = 0;
  virtual int Caret() const = 0;
  // The selected characters [start, end); start == end for none.
  virtual void Selection(int& start, int& end) const = 0;
  virtual void Select(int start, int end) = 0;
};

// A single-line status (edit 1126).
class StatusLine : public QLineEdit, public StatusSource {
  Q_OBJECT

 public:
  explicit StatusLine(QWidget* parent);

  QString ShownText() const override { return text(); }
  QRect CharacterRect(int offset) const override;
  int OffsetAt(const QPoint& point) const override;
  int Caret() const override { return cursorPosition(); }
  void Selection(int& start, int& end) const override;
  void Select(int start, int end) override;
};

// A status of several lines (edit 1123).
class StatusLines : public QTextEdit, public StatusSource {
  Q_OBJECT

 public:
  explicit StatusLines(QWidget* parent);

  QString ShownText() const override { return toPlainText(); }
  QRect CharacterRect(int offset) const override;
  int OffsetAt(const QPoint& point) const override;
  int Caret() const override { return textCursor().position(); }
  void Selection(int& start, int& end) const override;
  void Select(int start, int end) override;
};

}  // namespace tallimer
