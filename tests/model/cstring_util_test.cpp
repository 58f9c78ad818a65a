// SPDX-License-Identifier: GPL-3.0-or-later
#include "cstring_util.h"

#include <gtest/gtest.h>

#include <string>

namespace tallimer {
namespace {

TEST(FormatTest, TextsOfAnyLength) {
  EXPECT_EQ(Format("%.2f", 51.129188), "51.13");
  EXPECT_EQ(Format("%s", ""), "");
  // Longer than any small buffer: the double nearest 1e200 lies just below it
  // and prints as 200 digits and six decimals.
  const std::string huge = Format("%15.6f", 1e200);
  EXPECT_EQ(huge.size(), 207u);
  EXPECT_EQ(huge.substr(0, 2), "99");
  EXPECT_EQ(huge.substr(huge.size() - 7), ".000000");
  const std::string name(5000, 'x');
  EXPECT_EQ(Format("%-15s|", name.c_str()), name + "|");
  EXPECT_EQ(Format("%-15s|", "Japan"), "Japan          |");
}

TEST(TrimTest, OnlyCLocaleWhiteSpaceIsRemoved) {
  EXPECT_EQ(TrimLeft(" \t\r\n\v\f12 "), "12 ");
  EXPECT_EQ(TrimRight(" 12 \t\r\n"), " 12");
  EXPECT_EQ(Trim("  "), "");
  // Bytes of 0x80 and above (a no-break space 0xA0 among them) are text.
  EXPECT_EQ(Trim("\2405\240"), "\2405\240");
}

}  // namespace
}  // namespace tallimer
