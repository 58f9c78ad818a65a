// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog units to pixels from known base units, rounded as the dialog manager does.
#include "dialog_units.h"

#include <gtest/gtest.h>

namespace tallimer::platform {
namespace {

TEST(DialogUnitsTest, KnownBaseUnitsConvertAsTheDialogManagerRounds) {
  struct Case {
    int baseX, baseY;
    int x, y;    // dialog units
    int px, py;  // pixels
  };
  const Case cases[] = {
      {8, 16, 367, 245, 734, 490},  // the main window in the System font's units
      {8, 16, 131, 77, 262, 154},   // the country values dialog
      {8, 15, 367, 245, 734, 459},  // 245 * 15 / 8 = 459.375
      {8, 15, 12, 12, 24, 23},      // 22.5 rounds up
      {6, 12, 262, 100, 393, 150},  // 393 exactly
      {6, 12, 1, 1, 2, 2},          // 1.5 rounds up
      {6, 12, -3, -3, -5, -5},      // and -4.5 away from zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.baseX << " x " << c.baseY);
    const DialogUnits units(c.baseX, c.baseY);
    EXPECT_EQ(units.X(c.x), c.px);
    EXPECT_EQ(units.Y(c.y), c.py);
  }
}

}  // namespace
}  // namespace tallimer::platform
