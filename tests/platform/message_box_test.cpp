// SPDX-License-Identifier: GPL-3.0-or-later
// The real message box: a long word wraps inside the box and the screen, while
// the text that callers and the test hook see stays exactly as given.
#include "message_box.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <functional>
#include <string>

#include "accessible_checks.h"
#include "modal_script.h"
#include "qstring_print.h"
#include "text_codec.h"
#include "win_types.h"

namespace tallimer::platform {
namespace {

const char QUESTION[] = "Do you want to refresh your exchange values from this Web site\r\n";

// Shows `text` in the real box and runs `check` on it while it is open.
void WhileShown(const std::string& text, const std::function<void(QMessageBox&)>& check) {
  EXPECT_TRUE(test::DriveModal<QMessageBox>(
      [&] { ShowMessageBox(nullptr, text, MB_YESNO | MB_ICONQUESTION); },
      [&](QMessageBox& box) {
        check(box);
        box.reject();
      }));
}

TEST(MessageBoxTest, LongWordsWrapInsideTheBoxAndTheScreen) {
  const std::string words[] = {
      "http://host.example/" + std::string(400, 'a') + "/Euro.htm",  // one path segment
      std::string(300, 'W'),
      "http://host.example/" + std::string(120, '-') + std::string(120, '9') + "/",
  };
  for (const std::string& word : words) {
    SCOPED_TRACE(word);
    const std::string text = QUESTION + word;
    WhileShown(text, [&](QMessageBox& box) {
      const QRect screen = box.screen()->availableGeometry();
      EXPECT_LE(box.width(), screen.width());
      EXPECT_LE(box.height(), screen.height());
      auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      ASSERT_NE(label, nullptr);
      // Every character is there, and the label has room for all of it: its
      // widest unbreakable piece fits its width, all its lines its height.
      EXPECT_EQ(label->text().remove(QChar(0x200B)), FromAnsiLines(text));
      EXPECT_LE(label->minimumSizeHint().width(), label->width());
      EXPECT_LE(label->heightForWidth(label->width()), label->height());
    });
  }
}

// Spoken or on a braille line, the break opportunities would be characters of
// their own: assistive technology reads the text as written.
TEST(MessageBoxTest, AssistiveTechnologyReadsTheTextAsWritten) {
  const std::string text =
      QUESTION + ("http://host.example/" + std::string(100, 'a') + "/Euro.htm");
  WhileShown(text, [&](QMessageBox& box) {
    const QStringList texts = test::AccessibleTexts(test::AccessibleOf(&box));
    for (const QString& spoken : texts) {
      EXPECT_FALSE(spoken.contains(QChar(0x200B))) << spoken.toStdString();
    }
    EXPECT_TRUE(texts.contains(FromAnsiLines(text)));
  });
}

TEST(MessageBoxTest, TheHookSeesTheTextAsGiven) {
  const std::string text = QUESTION + std::string(400, 'a') + "\r\n\xE7";
  MessageBoxRequest seen;
  const MessageBoxHook previous = SetMessageBoxHook([&](const MessageBoxRequest& request) {
    seen = request;
    return IDNO;
  });
  EXPECT_EQ(ShowMessageBox(nullptr, text, MB_YESNO | MB_ICONQUESTION), IDNO);
  SetMessageBoxHook(previous);
  EXPECT_EQ(seen.text, text);
  EXPECT_EQ(seen.type, static_cast<unsigned>(MB_YESNO | MB_ICONQUESTION));
}

}  // namespace
}  // namespace tallimer::platform
