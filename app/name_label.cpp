// SPDX-License-Identifier: GPL-3.0-or-later
#include "name_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOption>
#include <QTextLayout>
#include <QtMath>

namespace tallimer {

NameLabel::NameLabel(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignTop);
  setWordWrap(true);
}

QString NameLabel::ShownText() const {
  const QString whole = text();
  const QRect area = contentsRect();
  // The lines as the painter lays out a wrapped text: each starts on a whole
  // pixel, one leading below the one before.
  QTextLayout layout(whole, font());
  QTextOption option(alignment());
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  const qreal leading = QFontMetricsF(font()).leading();
  qreal bottom = 0;
  int shownEnd = 0;
  bool allShown = true;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(area.width());
    const qreal top = qCeil(bottom + leading);
    if (top + line.height() > area.height()) {
      allShown = false;
      break;
    }
    bottom = top + line.height();
    shownEnd = line.textStart() + line.textLength();
  }
  layout.endLayout();
  if (allShown) return whole;
  // The blank the line broke at goes with it.
  while (shownEnd > 0 && whole.at(shownEnd - 1).isSpace()) --shownEnd;
  return whole.left(shownEnd);
}

void NameLabel::paintEvent(QPaintEvent* event) {
  const QString shown = ShownText();
  if (shown == text()) {
    QLabel::paintEvent(event);
    return;
  }
  // As QLabel draws a plain text, with the lines that fit.
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  const int flags = static_cast<int>(alignment()) | Qt::TextWordWrap | Qt::TextForceLeftToRight;
  style()->drawItemText(&painter, contentsRect(), flags, option.palette, isEnabled(), shown,
                        foregroundRole());
}

}  // namespace tallimer
