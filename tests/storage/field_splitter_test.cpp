#include "field_splitter.h"

#include <gtest/gtest.h>

#include <string>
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
