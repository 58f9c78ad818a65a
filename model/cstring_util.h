// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers for texts held as std::string of Windows-1252 bytes.
#pragma once

#include <string>

namespace tallimer {

// printf-style formatting into a string of any length (C locale assumed).
std::string Format(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// White space is that of the C locale: blank, tab, CR, LF, VT, FF. Bytes of 0x80
// and above are never white space.
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);
std::string Trim(const std::string& text);

}  // namespace tallimer
