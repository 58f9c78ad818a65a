// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a property check that ends the run as a crash
// where the input breaks it (libFuzzer then keeps the input), a window that
// keeps nothing and answers its questions as the input says, a folder of the
// target's own to work in, and the readers of shown amounts.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "currency_entry.h"
#include "silent_window.h"
#include "win_types.h"

namespace tallimer::fuzz {

// `bytes` with what is no printable ASCII as \xNN, for the report of a property.
inline std::string Shown(const std::string& bytes) {
  std::string shown;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      shown += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", b);
      shown += escape;
    }
  }
  return shown;
}

[[noreturn]] inline void Broken(const char* property, const std::string& detail) {
  std::fprintf(stderr, "\nProperty broken: %s\n  %s\n", property, Shown(detail).c_str());
  std::abort();
}

}  // namespace tallimer::fuzz

// libFuzzer's entry point, handing each input to `check`: as a
// FuzzedDataProvider, or as the string of its bytes.
#define FUZZ_TARGET_OF_DATA(check)                                           \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) { \
    FuzzedDataProvider data(bytes, size);                                    \
    check(data);                                                             \
    return 0;                                                                \
  }
#define FUZZ_TARGET_OF_BYTES(check)                                          \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) { \
    check(std::string(reinterpret_cast<const char*>(bytes), size));          \
    return 0;                                                                \
  }

// A property of the program: `detail` is only made when it does not hold.
#define FUZZ_CHECK(condition, detail)                                 \
  do {                                                                \
    if (!(condition)) ::tallimer::fuzz::Broken(#condition, (detail)); \
  } while (false)

namespace tallimer::fuzz {

// The window with nothing on screen, its questions answered Yes unless the
// input says otherwise (SetAnswer); the message boxes are counted.
class FuzzWindow : public SilentWindow {
 public:
  FuzzWindow() : SilentWindow(IDYES) {}

  int nBoxes = 0;

  int MessageBox(const std::string& text, unsigned nType, const std::string& caption) override {
    ++nBoxes;
    return SilentWindow::MessageBox(text, nType, caption);
  }
};

// A fresh folder under the temporary directory, the current one for the whole
// run of the target and removed at its end. Every input starts in it emptied.
class WorkFolder {
 public:
  static const std::filesystem::path& Path() {
    static const WorkFolder folder;
    return folder.m_path;
  }
  // Empties the folder and makes it the current one.
  static void Clear() {
    const std::filesystem::path& path = Path();
    std::filesystem::current_path(path);
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      std::filesystem::remove_all(entry.path());
    }
  }

 private:
  WorkFolder() {
    const char* const tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tallimer-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) Broken("a work folder", pattern);
    m_path = pattern;
    std::filesystem::current_path(m_path);
  }
  ~WorkFolder() {
    std::error_code error;
    std::filesystem::current_path("/", error);
    std::filesystem::remove_all(m_path, error);
  }
  std::filesystem::path m_path;
};

// Writes `bytes` to the file `name` of the current folder as they are.
inline void WriteRaw(const std::string& name, const std::string& bytes) {
  std::FILE* const file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) Broken("a file of the input", name);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

inline std::string ReadRaw(const std::string& name) {
  std::string bytes;
  if (std::FILE* const file = std::fopen(name.c_str(), "rb")) {
    char block[4096];
    size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, n);
    std::fclose(file);
  }
  return bytes;
}

// A rate that one of the converter's paths could give a floating row: none, the
// smallest or largest usable one, or one between them.
inline double RowRate(FuzzedDataProvider& data) {
  switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0: return NO_RATE;
    case 1: return MIN_USABLE_RATE;
    case 2: return MAX_USABLE_RATE;
    default: return data.ConsumeFloatingPointInRange(MIN_USABLE_RATE, MAX_USABLE_RATE);
  }
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` shows an amount as a row does: digits, and a point followed by
// exactly `nDecimals` digits where it has decimals; blanks may lead.
inline bool IsShownAmount(const std::string& text, int nDecimals) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  const size_t first = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i == first) return false;
  if (nDecimals == 0) return i == text.size();
  if (i == text.size() || text[i] != '.') return false;
  const size_t point = i++;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i == text.size() && i - point - 1 == static_cast<size_t>(nDecimals);
}

// The decimals of a row's rounded display, from its format "%.Nf".
inline int DecimalsOf(const CurrencyEntry& row) { return row.m_strFormat[2] - '0'; }

}  // namespace tallimer::fuzz
