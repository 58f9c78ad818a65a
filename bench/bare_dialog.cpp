// SPDX-License-Identifier: GPL-3.0-or-later
// The comparator of the start-up measurement: a bare Qt Widgets dialog with as
// many child widgets of the same kinds as the converter's window (54 buttons, 24
// line edits, 23 labels, one text edit, one check box) in a window of its size,
// and nothing else: no images, fonts, files or libraries of its own. What it
// costs to start is the toolkit's own floor.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>
#include <vector>

namespace {

// The converter's window: 367 x 245 dialog units of its 8 x 16 system font.
constexpr int WINDOW_WIDTH = 734;
constexpr int WINDOW_HEIGHT = 490;
constexpr int ROWS = 23;
constexpr int COMMAND_BUTTONS = 8;  // seven picture buttons and Quit

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Bare dialog"));
  dialog.resize(WINDOW_WIDTH, WINDOW_HEIGHT);

  // One line of each row's four controls (two buttons, a field, a label), in two
  // columns of rows, as the converter shows its ring and its column.
  const int rowHeight = (WINDOW_HEIGHT - 60) / 12;
  const int columnWidth = WINDOW_WIDTH / 2;
  for (int row = 0; row < ROWS; ++row) {
    const int x = (row / 12) * columnWidth;
    const int y = 30 + (row % 12) * rowHeight;
    std::vector<QWidget*> controls = {new QPushButton(QString::number(row), &dialog),
                                      new QLineEdit(&dialog),
                                      new QPushButton(QStringLiteral("F"), &dialog),
                                      new QLabel(QStringLiteral("Currency %1").arg(row), &dialog)};
    const int widths[] = {26, 150, 26, 120};
    int left = x;
    for (std::size_t i = 0; i < controls.size(); ++i) {
      controls[i]->setGeometry(left, y, widths[i], rowHeight - 4);
      left += widths[i] + 4;
    }
  }
  for (int i = 0; i < COMMAND_BUTTONS; ++i) {
    auto* button = new QPushButton(QStringLiteral("Command %1").arg(i), &dialog);
    button->setGeometry(4 + i * 90, WINDOW_HEIGHT - 26, 86, 22);
  }
  (new QLineEdit(&dialog))->setGeometry(140, 2, 420, 22);
  (new QTextEdit(&dialog))->setGeometry(WINDOW_WIDTH - 120, 2, 116, 24);
  (new QCheckBox(QStringLiteral("Rounded off"), &dialog))->setGeometry(4, 2, 120, 22);

  dialog.show();
  return dialog.exec();
}
