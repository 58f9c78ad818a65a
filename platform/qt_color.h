// A colour of the converter (0x00BBGGRR) for Qt.
#pragma once

#include <QColor>

#include "win_types.h"

namespace tallimer::platform {

inline QColor ToQColor(COLORREF color) {
  return QColor(static_cast<int>(GetRValue(color)), static_cast<int>(GetGValue(color)),
                static_cast<int>(GetBValue(color)));
}

}  // namespace tallimer::platform
