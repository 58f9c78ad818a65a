// The one place where our Windows-1252 byte strings meet Qt's Unicode strings.
#pragma once

#include <QString>
#include <string>

namespace tallimer::platform {

QString FromAnsi(const std::string& bytes);
// A character that Windows-1252 cannot hold becomes '?', never 0x1A (that byte
// would end a text file when it is read back).
std::string ToAnsi(const QString& text);

}  // namespace tallimer::platform
