// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_splitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tallimer {
namespace {

struct SplitCase {
  std::string line;
  std::string separator;
  std::vector<std::string> fields;
};

TEST(FieldSplitterTest, CutsAtEveryWholeSeparator) {
  const SplitCase cases[] = {
      {"BGCOLOR=2", "=", {"BGCOLOR", "2"}},
      {"K=", "=", {"K", ""}},
      {"=V", "=", {"", "V"}},
      {"=", "=", {"", ""}},
      {"a=b=c", "=", {"a", "b", "c"}},
      {"a==b", "=", {"a", "", "b"}},
      {"no separator", "=", {"no separator"}},
      {" K = v ", "=", {" K ", " v "}},
      {"a||b", "||", {"a", "b"}},
      {"a|||b", "||", {"a", "|b"}},
      {"a|b", "||", {"a|b"}},
      {"a=b", "", {"a=b"}},
      {"", "=", {}},
      {"", "", {}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE("line \"" + c.line + "\", separator \"" + c.separator + "\"");
    CFieldSplitter splitter;
    splitter.SetSeparator(c.separator);
    splitter.SetLine(c.line);
    EXPECT_EQ(splitter.Split(), static_cast<int>(c.fields.size()));
    EXPECT_EQ(splitter.m_fields, c.fields);
    EXPECT_EQ(splitter.m_bSplit, !c.line.empty());
    for (size_t i = 0; i < c.fields.size(); ++i) {
      EXPECT_EQ(splitter.GetField(static_cast<int>(i) + 1), c.fields[i]);
    }
    EXPECT_EQ(splitter.GetField(0), "");
    EXPECT_EQ(splitter.GetField(-1), "");
    EXPECT_EQ(splitter.GetField(static_cast<int>(c.fields.size()) + 1), "");

    // The lookup's fast path cuts the same first fields, and no more.
    const int all = static_cast<int>(c.fields.size());
    for (int count = 0; count <= all + 1; ++count) {
      SCOPED_TRACE(count);
      std::vector<std::string_view> first(static_cast<size_t>(all) + 2, "untouched");
      const int cut = CFieldSplitter::SplitFirst(c.line, c.separator, first.data(), count);
      EXPECT_EQ(cut, std::min(count, all));
      for (int i = 0; i < static_cast<int>(first.size()); ++i) {
        EXPECT_EQ(first[static_cast<size_t>(i)],
                  i < cut ? std::string_view(c.fields[static_cast<size_t>(i)]) : "untouched");
      }
    }
  }
}

TEST(FieldSplitterTest, StartsWithTheBarAndSplitsOnDemand) {
  CFieldSplitter splitter;
  EXPECT_EQ(splitter.m_strSeparator, "|");
  splitter.SetLine("a=b|c");
  EXPECT_EQ(splitter.GetField(2), "c");  // split by the first request
  EXPECT_TRUE(splitter.m_bSplit);

  // A new separator or a new line throws the old fields away.
  splitter.SetSeparator("=");
  EXPECT_FALSE(splitter.m_bSplit);
  EXPECT_EQ(splitter.GetField(2), "b|c");
  splitter.SetLine("x=y");
  EXPECT_FALSE(splitter.m_bSplit);
  EXPECT_TRUE(splitter.m_fields.empty());
  EXPECT_EQ(splitter.GetField(1), "x");
  EXPECT_EQ(splitter.GetField(3), "");
}

}  // namespace
}  // namespace tallimer
