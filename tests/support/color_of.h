// SPDX-License-Identifier: GPL-3.0-or-later
// A COLORREF as Qt compares it, written out here rather than taken from the
// program, so that a wrong byte order in the program shows.
#pragma once

#include <QColor>

#include "colors.h"

namespace tallimer::test {

inline QColor ColorOf(COLORREF color) {
  return QColor(static_cast<int>(GetRValue(color)), static_cast<int>(GetGValue(color)),
                static_cast<int>(GetBValue(color)));
}

}  // namespace tallimer::test
