// SPDX-License-Identifier: GPL-3.0-or-later
#include "rate_age_text.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "colors.h"
#include "rate_age.h"
#include "text_codec.h"

namespace tallimer {

QString DaysOldText(int nDays) { return QStringLiteral("%1 days old").arg(nDays); }

std::string OldRatesWarning(const std::string& rateDate) {
  // The age decides first: 0 means there is nothing to warn of. A date that ReadRateDate refuses
  // gives no warning either, so `day` is used below only once it has been read.
  const int nAge = OldRatesAge(rateDate);
  CalendarDay day;
  if (nAge == 0 || !ReadRateDate(rateDate, day)) return std::string();
  const QString line = QStringLiteral(
                           "tallimer: the exchange values are of %1, %2; tallimer --update-rates "
                           "fetches new ones\n")
                           .arg(QString::fromStdString(RateDateText(day)), DaysOldText(nAge));
  return line.toLocal8Bit().toStdString();
}

void ShowRateDate(QTextEdit* edit, const std::string& rateDate, int nAge) {
  // Replaces the whole text, so an age line from an earlier call goes too and repeated calls do
  // not pile up lines.
  edit->setPlainText(platform::FromAnsiLines(rateDate));
  if (nAge == 0) return;
  // Smaller than the date, so that the words fit the field's width.
  QTextCharFormat format;
  format.setForeground(platform::ToQColor(YELLOW));
  format.setFontWeight(QFont::Normal);
  // Taken from the field's own font: 10 points there give 8 here. The format goes to the inserted
  // text alone, so the date above keeps its look.
  format.setFontPointSize(edit->font().pointSizeF() * 0.8);
  QTextCursor cursor(edit->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertBlock();
  cursor.insertText(DaysOldText(nAge), format);
}

}  // namespace tallimer
