// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

// The box as the converter shows it. To assistive technology its text is the
// text as written: spoken or on a braille line, the break opportunities of the
// display would be characters of their own.
class WrappingMessageBox final : public QMessageBox {
  Q_OBJECT

 public:
  WrappingMessageBox(Icon icon, const QString& caption, const QString& written, QWidget* parent)
      : QMessageBox(icon, caption, WithBreakOpportunities(written), NoButton, parent),
        m_written(written) {
    for (QLabel* label : findChildren<QLabel*>()) {
      if (label->text() == text()) label->setAccessibleName(written);
    }
  }

  const QString& Written() const { return m_written; }

 private:
  QString m_written;
};

class MessageBoxAccessible final : public QAccessibleWidget {
 public:
  explicit MessageBoxAccessible(WrappingMessageBox* box)
      : QAccessibleWidget(box, QAccessible::AlertMessage) {}

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Value) return static_cast<WrappingMessageBox*>(widget())->Written();
    return QAccessibleWidget::text(type);
  }
};

QAccessibleInterface* MessageBoxFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(WrappingMessageBox::staticMetaObject.className())) return nullptr;
  return new MessageBoxAccessible(static_cast<WrappingMessageBox*>(object));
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

  static const bool bFactoryInstalled = (QAccessible::installFactory(MessageBoxFactory), true);
  (void)bFactoryInstalled;
  WrappingMessageBox box(IconOf(type), FromAnsi(request.caption), FromAnsiLines(text),
                         owner != nullptr ? owner : QApplication::activeWindow());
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

#include "message_box.moc"
