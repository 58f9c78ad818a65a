// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology sees of a control and does with it, in the
// program's own process: Qt's accessible interfaces, their actions and the
// events they send.
#pragma once

#include <gtest/gtest.h>

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tallimer::test {

inline QAccessibleInterface* AccessibleOf(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

inline QString AccessibleName(QObject* object) {
  QAccessibleInterface* accessible = AccessibleOf(object);
  return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

inline QAccessible::Role AccessibleRole(QObject* object) {
  QAccessibleInterface* accessible = AccessibleOf(object);
  return accessible != nullptr ? accessible->role() : QAccessible::NoRole;
}

// Runs the named action of `object`'s accessible interface, as a screen reader
// does; fails the test when there is no such action.
inline void DoAccessibleAction(QObject* object, const QString& action) {
  QAccessibleInterface* accessible = AccessibleOf(object);
  ASSERT_NE(accessible, nullptr);
  QAccessibleActionInterface* actions = accessible->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(action))
      << actions->actionNames().join(',').toStdString();
  actions->doAction(action);
}

// Every text of `object`'s accessible tree (names, descriptions, values and
// the contents of text interfaces), for checks of what could be spoken.
inline QStringList AccessibleTexts(QAccessibleInterface* accessible) {
  QStringList texts;
  if (accessible == nullptr) return texts;
  for (const QAccessible::Text type :
       {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
    texts << accessible->text(type);
  }
  if (QAccessibleTextInterface* text = accessible->textInterface()) {
    texts << text->text(0, text->characterCount());
  }
  for (int i = 0; i < accessible->childCount(); ++i) texts << AccessibleTexts(accessible->child(i));
  return texts;
}

}  // namespace tallimer::test
