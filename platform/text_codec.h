// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where our Windows-1252 byte strings meet Qt's Unicode strings.
#pragma once

#include <QString>
#include <string>

namespace tallimer::platform {

QString FromAnsi(const std::string& bytes);
// A character that Windows-1252 cannot hold becomes '?', never 0x1A (that byte
// would end a text file when it is read back).
std::string ToAnsi(const QString& text);

// Texts with CR LF line ends, as the files and message texts hold them, for a
// widget (LF), and back.
QString FromAnsiLines(const std::string& bytes);
std::string ToAnsiLines(const QString& text);

}  // namespace tallimer::platform
