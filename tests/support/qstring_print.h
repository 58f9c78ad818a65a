// SPDX-License-Identifier: GPL-3.0-or-later
// QStrings in gtest's messages as the text they hold, not as bytes.
#pragma once

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
