// SPDX-License-Identifier: GPL-3.0-or-later
#include "status_field.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QStyleOptionFrame>
#include <QtMath>
#include <algorithm>

namespace tallimer {

namespace {

// A status: its text can be read, selected and measured, not typed into.
class StatusAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  // `source` is the same object as `widget`, seen through its other base class, so the reference
  // holds as long as the widget does.
  StatusAccessible(QWidget* widget, StatusSource& source)
      : QAccessibleWidget(widget, QAccessible::StatusBar), m_source(source) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: the caller gets a bare void*, and the text interface is a second base with
    // its own address inside this object.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text type) const override {
    // Only the value is the shown text; name, description and the rest stay with
    // QAccessibleWidget.
    if (type == QAccessible::Value) return m_source.ShownText();
    return QAccessibleWidget::text(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
  }

  // QAccessibleTextInterface
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    int start = 0;
    int end = 0;
    m_source.Selection(start, end);
    // There is one selection at most, index 0. Without one, the source gives the caret twice, say
    // 5 and 5, which goes out as 0 and 0.
    if (selectionIndex != 0 || start == end) start = end = 0;
    *startOffset = start;
    *endOffset = end;
  }
  int selectionCount() const override {
    int start = 0;
    int end = 0;
    m_source.Selection(start, end);
    return start == end ? 0 : 1;
  }
  void addSelection(int startOffset, int endOffset) override {
    m_source.Select(startOffset, endOffset);
  }
  void removeSelection(int selectionIndex) override {
    // Equal ends collapse the selection and leave the caret where it was.
    if (selectionIndex == 0) m_source.Select(m_source.Caret(), m_source.Caret());
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex == 0) m_source.Select(startOffset, endOffset);
  }
  int cursorPosition() const override { return m_source.Caret(); }
  void setCursorPosition(int position) override { m_source.Select(position, position); }
  QString text(int startOffset, int endOffset) const override {
    const QString shown = m_source.ShownText();
    // A start right at the end of the text passes and gives an empty string. An end past the text
    // is cut by mid(): of "Rate", 2 to 9 gives "te".
    if (startOffset < 0 || endOffset < startOffset || startOffset > shown.size()) return QString();
    return shown.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(m_source.ShownText().size()); }
  QRect characterRect(int offset) const override {
    const QRect rect = m_source.CharacterRect(offset);
    // A null rectangle says that there is no such character; it is passed on before the mapping to
    // the screen could give it a position.
    if (rect.isNull()) return rect;
    return QRect(widget()->mapToGlobal(rect.topLeft()), rect.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return m_source.OffsetAt(widget()->mapFromGlobal(point));
  }
  // The whole text shows in the field.
  void scrollToSubstring(int, int) override {}
  // One run without attributes of its own.
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
  }

 private:
  StatusSource& m_source;
};

// Qt asks with a class name and takes nullptr as "not mine", then tries elsewhere. The names come
// from the meta objects, so they carry the namespace as Qt passes it.
QAccessibleInterface* StatusFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(StatusLine::staticMetaObject.className()) &&
      className != QLatin1String(StatusLines::staticMetaObject.className())) {
    return nullptr;
  }
  auto* widget = qobject_cast<QWidget*>(object);
  // StatusSource is no QObject, so the way to it from `object` is a cast across to the other base,
  // checked at run time.
  auto* source = dynamic_cast<StatusSource*>(object);
  if (widget == nullptr || source == nullptr) return nullptr;
  return new StatusAccessible(widget, *source);
}

void InstallStatusFactory() {
  // The static's initialiser runs once in the program, so further fields do not install the
  // factory again.
  static const bool installed = [] {
    QAccessible::installFactory(StatusFactory);
    return true;
  }();
  (void)installed;
}

// The character of `source` whose rectangle holds `point`, -1 for none.
int CharacterAt(const StatusSource& source, const QPoint& point) {
  // Measures the characters one by one and takes the first hit. Where two rectangles share a pixel
  // column, the earlier character wins.
  const int count = static_cast<int>(source.ShownText().size());
  for (int offset = 0; offset < count; ++offset) {
    if (source.CharacterRect(offset).contains(point)) return offset;
  }
  return -1;
}

}  // namespace

// ------------------------------------------------------------------ StatusLine

StatusLine::StatusLine(QWidget* parent) : QLineEdit(parent) {
  // Done in the constructor, so that the factory is there before anything can ask for this field's
  // accessible object.
  InstallStatusFactory();
  setReadOnly(true);
}

// Where QLineEdit draws a text that fits: in its contents, two pixels in from
// each side, placed by its alignment, centred vertically.
QRect StatusLine::CharacterRect(int offset) const {
  const QString shown = text();
  if (offset < 0 || offset >= shown.size()) return QRect();
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  constexpr int TEXT_MARGIN = 2;
  const QRect contents = style()
                             ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                             .marginsRemoved(textMargins())
                             .adjusted(TEXT_MARGIN, 0, -TEXT_MARGIN, 0);
  const QFontMetricsF metrics(font());
  const qreal width = metrics.horizontalAdvance(shown);
  qreal left = contents.left();
  if (alignment() & Qt::AlignHCenter) {
    // Half the spare width goes to the left: a text of 60 in contents of 100 starts 20 in.
    left += (contents.width() - width) / 2;
  } else if (alignment() & Qt::AlignRight) {
    // QRect's right() is the last pixel inside, hence the 1: contents from 2 to 97 end at 98, and
    // a text 30.5 wide starts at 67.5.
    left = contents.right() + 1 - width;
  }
  // Both edges are measured as the width of the text up to them, not by adding up single
  // characters, so that kerning counts.
  const qreal x0 = left + metrics.horizontalAdvance(shown.left(offset));
  const qreal x1 = left + metrics.horizontalAdvance(shown.left(offset + 1));
  const int height = qCeil(metrics.height());
  const int top = contents.top() + (contents.height() - height + 1) / 2;
  // Rounded outwards, and both corners are inside the rectangle: edges at 10.4 and 17.2 give the
  // pixels 10 to 17. The next character then starts at 17 too.
  return QRect(QPoint(qFloor(x0), top), QPoint(qCeil(x1) - 1, top + height - 1));
}

int StatusLine::OffsetAt(const QPoint& point) const { return CharacterAt(*this, point); }

void StatusLine::Selection(int& start, int& end) const {
  // Without a selection both ends are the caret, which is how callers tell that there is none.
  start = end = cursorPosition();
  if (!hasSelectedText()) return;
  start = selectionStart();
  end = start + static_cast<int>(selectedText().size());
}

void StatusLine::Select(int start, int end) {
  if (start == end) {
    setCursorPosition(start);
  } else {
    // QLineEdit takes a start and a length. An `end` before `start` makes the length negative,
    // which selects backwards and leaves the caret at `end`.
    setSelection(start, end - start);
  }
}

// ----------------------------------------------------------------- StatusLines

StatusLines::StatusLines(QWidget* parent) : QTextEdit(parent) {
  InstallStatusFactory();
  setReadOnly(true);
}

QRect StatusLines::CharacterRect(int offset) const {
  const QString shown = toPlainText();
  if (offset < 0 || offset >= shown.size()) return QRect();
  // A cursor of its own, so that measuring moves neither the user's caret nor the selection. The
  // check above keeps offset + 1 a valid position, at most the end of the text.
  QTextCursor cursor(document());
  cursor.setPosition(offset);
  const QRect before = cursorRect(cursor);
  cursor.setPosition(offset + 1);
  const QRect after = cursorRect(cursor);
  // The next position on the same line ends the character; a line break takes
  // the width of a blank.
  const int width = after.top() == before.top() && after.left() > before.left()
                        ? after.left() - before.left()
                        : QFontMetrics(font()).horizontalAdvance(QLatin1Char(' '));
  // cursorRect() answers in the viewport's coordinates; StatusSource promises the field's, which
  // include the frame around it.
  const QPoint topLeft = viewport()->mapTo(this, before.topLeft());
  return QRect(topLeft, QSize(width, before.height()));
}

int StatusLines::OffsetAt(const QPoint& point) const { return CharacterAt(*this, point); }

void StatusLines::Selection(int& start, int& end) const {
  const QTextCursor cursor = textCursor();
  start = cursor.selectionStart();
  end = cursor.selectionEnd();
}

void StatusLines::Select(int start, int end) {
  const int count = static_cast<int>(toPlainText().size());
  QTextCursor cursor(document());
  // Clamped, because QTextCursor refuses a position outside the document: 3 to 99 in a text of 10
  // selects 3 to 10. The first call sets the anchor, the second moves only the caret, so equal
  // ends select nothing.
  cursor.setPosition(std::clamp(start, 0, count));
  cursor.setPosition(std::clamp(end, 0, count), QTextCursor::KeepAnchor);
  // The field shows the change only now: until here it was made on a separate cursor.
  setTextCursor(cursor);
}

}  // namespace tallimer
