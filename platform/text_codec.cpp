// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_codec.h"

#include <array>

namespace tallimer::platform {

namespace {

// Unicode of the bytes 0x80 to 0x9F; 0 marks the five bytes that Windows-1252
// leaves undefined, which we map to the C1 control of the same number.
constexpr std::array<char16_t, 32> HIGH_BYTES = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) {
    const char16_t mapped = HIGH_BYTES[byte - 0x80];
    return mapped != 0 ? mapped : static_cast<char16_t>(byte);
  }
  return static_cast<char16_t>(byte);
}

char FromUnicode(char16_t unit) {
  if (unit == 0x1A) return '?';  // the end-of-text byte of text files
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
  for (size_t i = 0; i < HIGH_BYTES.size(); ++i) {
    const char16_t mapped = HIGH_BYTES[i] != 0 ? HIGH_BYTES[i] : static_cast<char16_t>(0x80 + i);
    if (mapped == unit) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

QString FromAnsi(const std::string& bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char c : bytes) text.append(QChar(ToUnicode(static_cast<unsigned char>(c))));
  return text;
}

std::string ToAnsi(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text.at(i);
    // A character outside the basic plane is one '?', not two.
    if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    bytes.push_back(ch.isSurrogate() ? '?' : FromUnicode(ch.unicode()));
  }
  return bytes;
}

QString FromAnsiLines(const std::string& bytes) {
  return FromAnsi(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string ToAnsiLines(const QString& text) {
  return ToAnsi(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

}  // namespace tallimer::platform
