#include "message_box.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <utility>

#include "text_codec.h"
#include "win_types.h"

namespace tallimer::platform {

namespace {

MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}

QMessageBox::Icon IconOf(unsigned type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Characters of a word shown without a break opportunity.
constexpr int LONGEST_UNBROKEN = 30;

// The text as the box shows it. QMessageBox wraps at blanks but never inside a
// word, so a long URL ran off the box: a word longer than LONGEST_UNBROKEN gets
// zero-width spaces, where it may wrap. Only the display changes.
QString WithBreakOpportunities(const QString& text) {
  QString shown;
  shown.reserve(text.size() + text.size() / LONGEST_UNBROKEN);
  int run = 0;
  for (const QChar c : text) {
    if (c.isSpace()) {
      run = 0;
    } else {
      // Never between the two halves of a surrogate pair.
      if (run >= LONGEST_UNBROKEN && !c.isLowSurrogate()) {
        shown += QChar(0x200B);
        run = 0;
      }
      ++run;
    }
    shown += c;
  }
  return shown;
}

}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  return std::exchange(Hook(), std::move(hook));
}

std::string ApplicationCaption() {
  const QString path =
      QCoreApplication::instance() != nullptr ? QCoreApplication::applicationFilePath() : QString();
  QString name = QFileInfo(path).completeBaseName();
  if (name.isEmpty()) name = QStringLiteral("tallimer");
  return ToAnsi(name);
}

int ShowMessageBox(QWidget* owner, const std::string& text, unsigned type,
                   const std::string& caption) {
  MessageBoxRequest request{text, caption.empty() ? ApplicationCaption() : caption, type};
  if (Hook()) return Hook()(request);

  const QString written = FromAnsiLines(text);
  const QString shown = WithBreakOpportunities(written);
  QMessageBox box(IconOf(type), FromAnsi(request.caption), shown, QMessageBox::NoButton,
                  owner != nullptr ? owner : QApplication::activeWindow());
  // Assistive technology reads the text as written: spoken or on a braille
  // line, the break opportunities would be characters of their own.
  for (QLabel* label : box.findChildren<QLabel*>()) {
    if (label->text() == shown) label->setAccessibleName(written);
  }
  switch (type & MB_TYPEMASK) {
    case MB_YESNO:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      break;
    case MB_YESNOCANCEL:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Yes);
      break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Ok: return IDOK;
    default:
      // Esc or the close box: the answer a Windows box gives for them.
      return (type & MB_TYPEMASK) == MB_YESNO ? IDNO
             : (type & MB_TYPEMASK) == MB_OK  ? IDOK
                                              : IDCANCEL;
  }
}

}  // namespace tallimer::platform
