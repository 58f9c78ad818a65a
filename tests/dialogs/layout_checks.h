// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of a dialog's template layout that hold for every dialog.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

#include "template_dialog.h"

namespace tallimer::test {

// Each control lies inside the client area, no two of them overlap, and nothing
// lies over any of them: a click on its middle reaches it.
inline void ExpectControlsApart(const TemplateDialog& dlg, const std::vector<int>& ids) {
  for (const int a : ids) {
    SCOPED_TRACE(a);
    QWidget* control = dlg.Item(a);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(dlg.rect().contains(control->geometry()));
    QWidget* hit = dlg.childAt(control->geometry().center());
    EXPECT_TRUE(hit == control || control->isAncestorOf(hit));
    for (const int b : ids) {
      if (a < b) {
        EXPECT_FALSE(control->geometry().intersects(dlg.Item(b)->geometry())) << b;
      }
    }
  }
}

}  // namespace tallimer::test
