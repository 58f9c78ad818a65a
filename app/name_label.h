// SPDX-License-Identifier: GPL-3.0-or-later
// The name label of a currency row: a right-aligned text that wraps at blanks
// and shows only the lines that fit whole in its height. A name too long for
// its two lines ("Hong Kong Territory") shows its first line alone, never the
// top of the next line cut off under it, at any scale of the screen.
#pragma once

#include <QLabel>

namespace tallimer {

class NameLabel : public QLabel {
  Q_OBJECT

 public:
  explicit NameLabel(QWidget* parent);

  // The text of the lines that fit whole, the whole text when all of them do.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tallimer
