// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "child_process.h"
#include "scoped_temp_dir.h"
#include "stored_files.h"

namespace tallimer {
namespace {

using test::ReadBytes;
using test::ReadText;
using test::WriteBytes;
using test::WriteText;
using namespace std::string_literals;

std::vector<std::string> AllLines(CTextFile& file) {
  std::vector<std::string> lines;
  std::string line;
  while (file.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(line, "");  // the failing read hands back an empty line
  return lines;
}

// ------------------------------------------------------------------ reading

TEST(TextFileReadTest, TranslatesAsTextModeDoes) {
  struct Case {
    std::string disk;
    std::string text;
  };
  const std::string block(4095, 'x');
  const Case cases[] = {
      {"A\r\nB\r\n", "A\nB\n"},
      {"A\r\r\nB\r\r\n", "A\r\nB\r\n"},  // the program's own line ends
      {"A\rB", "A\rB"},                  // a lone CR stays
      {"A\r", "A\r"},
      {"A\nB", "A\nB"},
      {"AB\032CD\r\n", "AB"},  // 0x1A ends the text
      {"\032AB", ""},
      {"A\r\032", "A\r"},
      {"A\0B\0"s, "A\0B\0"s},              // NUL bytes are kept
      {block + "\r\ny", block + "\ny"},    // CR LF across two blocks
      {block + "\r", block + "\r"},        // CR at the end of a full block
      {block + "x\032z", block + "x"},     // 0x1A at the start of a block
      {block + "\r\032z", block + "\r"},   // CR, then 0x1A in the next block
      {block + "\r\r\n", block + "\r\n"},  // CR CR LF across two blocks
  };
  test::ScopedTempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.disk.substr(0, 20)));
    WriteBytes("in.txt", c.disk);
    EXPECT_EQ(ReadText("in.txt"), c.text);
  }
}

TEST(TextFileReadTest, AppendsToTheText) {
  test::ScopedTempDir dir;
  WriteBytes("in.txt", "two\r\n");
  CTextFile file;
  file.SetText("one\n");
  file.ReadFile("in.txt");
  file.ReadFile("in.txt");
  EXPECT_EQ(file.m_strText, "one\ntwo\ntwo\n");
}

TEST(TextFileReadTest, WhatIsNoReadableFileAddsNothing) {
  test::ScopedTempDir dir;
  WriteBytes("empty.txt", "");
  std::filesystem::create_directory("folder");
  ASSERT_EQ(mkfifo("pipe", 0600), 0);  // no writer: opening must not wait for one
  const std::string paths[] = {
      "missing.txt",       "no/such/folder/file.txt", "empty.txt", "folder", "pipe", "",
      "empty.txt\0in.txt"s};
  WriteBytes("in.txt", "K=1\r\n");
  for (const std::string& path : paths) {
    SCOPED_TRACE(::testing::PrintToString(path));
    CTextFile file;
    file.SetText("kept");
    file.ReadFile(path);
    EXPECT_EQ(file.m_strText, "kept");

    CTextFile fresh;
    fresh.m_strSeparator = "=";
    fresh.ReadFile(path);
    std::string v2 = "old", v3 = "old";
    EXPECT_FALSE(fresh.FindRecord("K", v2, v3));
    EXPECT_EQ(v2 + v3, "oldold");
  }
}

// ------------------------------------------------------------------ writing

TEST(TextFileWriteTest, StoresEveryLfAsCrLf) {
  struct Case {
    std::string text;
    std::string disk;
  };
  const Case cases[] = {
      {"A\r\nB\r\n", "A\r\r\nB\r\r\n"},
      {"A\nB", "A\r\nB"},
      {"\n\n", "\r\n\r\n"},
      {"A\rB", "A\rB"},
      {"no break", "no break"},
      {"\xE7"
       "a\0\n"s,
       "\xE7"
       "a\0\r\n"s},
  };
  test::ScopedTempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(WriteText("out.txt", c.text), static_cast<int>(c.text.size()));
    EXPECT_EQ(ReadBytes("out.txt"), c.disk);
    EXPECT_EQ(ReadText("out.txt"), c.text) << "read back";
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});
}

TEST(TextFileWriteTest, AnEmptyTextNeverTouchesTheFile) {
  test::ScopedTempDir dir;
  WriteBytes("old.txt", "old\r\n");
  EXPECT_EQ(WriteText("old.txt", ""), -2);
  EXPECT_EQ(ReadBytes("old.txt"), "old\r\n");
  EXPECT_EQ(WriteText("new.txt", ""), -2);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"old.txt"});
}

TEST(TextFileWriteTest, ReplacesAnExistingFileWhole) {
  test::ScopedTempDir dir;
  WriteBytes("out.txt", std::string(10000, 'o'));
  ASSERT_EQ(chmod("out.txt", 0640), 0);
  EXPECT_EQ(WriteText("out.txt", "new\n"), 4);
  EXPECT_EQ(ReadBytes("out.txt"), "new\r\n");
  struct stat st;
  ASSERT_EQ(stat("out.txt", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u) << "the file keeps its permissions";
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});
}

TEST(TextFileWriteTest, ALinkStaysALinkToTheNewContents) {
  test::ScopedTempDir dir;
  std::filesystem::create_directory("real");
  WriteBytes("real/target.txt", "old\r\n");
  std::filesystem::create_symlink("real/target.txt", "link.txt");
  EXPECT_EQ(WriteText("link.txt", "new\n"), 4);
  EXPECT_TRUE(std::filesystem::is_symlink("link.txt"));
  EXPECT_EQ(ReadBytes("real/target.txt"), "new\r\n");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"link.txt", "real"}));
}

TEST(TextFileWriteTest, FailuresReportMinusOneAndLeaveNoTrace) {
  test::ScopedTempDir dir;
  std::filesystem::create_directory("folder");
  WriteBytes("folder/inside.txt", "x");
  const std::string paths[] = {"no/such/folder/out.txt", "folder", "", "a\0b"s};
  for (const std::string& path : paths) {
    SCOPED_TRACE(::testing::PrintToString(path));
    EXPECT_EQ(WriteText(path, "new\n"), -1);
  }
  // The folder, over which the rename failed, is as it was, and no temporary
  // file is left beside it.
  EXPECT_EQ(ReadBytes("folder/inside.txt"), "x");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"folder"});
}

bool FailTheRename(const std::string&, const std::string&) { return false; }

TEST(TextFileWriteTest, AFailedRenameKeepsTheOldFileAndRemovesTheTemporary) {
  test::ScopedTempDir dir;
  WriteBytes("out.txt", "old\r\r\n");
  SetReplaceHook(FailTheRename);
  const int result = WriteText("out.txt", "new\r\n");
  SetReplaceHook(nullptr);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(ReadBytes("out.txt"), "old\r\r\n");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});
}

TEST(TextFileWriteTest, AFullDiskOrAFileSizeLimitKeepsTheOldFileAndTheProgramGoesOn) {
  // A file-size limit makes write() fail, as a full disk would, once the signal
  // it raises is ignored; at its default that signal ends the process.
  struct Case {
    const char* what;
    void (*disposition)(int);
    rlim_t nLimit;
  };
  const Case cases[] = {
      {"a full disk: 100 bytes, SIGXFSZ ignored", SIG_IGN, 100},
      {"ulimit -f 4, SIGXFSZ at its default", SIG_DFL, 4 * 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScopedTempDir dir;
    const std::string old = "old contents\r\r\n";
    WriteBytes("out.txt", old);
    const int code = test::RunInChild([&c] {
      std::signal(SIGXFSZ, c.disposition);
      const rlimit limit{c.nLimit, c.nLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
      if (WriteText("out.txt", std::string(5000, 'n')) != -1) return 1;
      // Still running, and still writing what fits.
      return WriteText("small.txt", "fits\n") == 5 ? 0 : 3;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes("out.txt"), old);
    EXPECT_EQ(ReadBytes("small.txt"), "fits\r\n");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"out.txt", "small.txt"}));
  }
}

TEST(TextFileWriteTest, AReadOnlyFileOrFolderIsLeftAlone) {
  test::ScopedTempDir dir;
  std::filesystem::create_directory("locked");
  WriteBytes("locked/out.txt", "old\r\n");
  WriteBytes("frozen.txt", "old\r\n");
  ASSERT_EQ(chmod("frozen.txt", 0444), 0);
  ASSERT_EQ(chmod("locked", 0555), 0);
  // The writer is an ordinary user: permissions do not bind the superuser, so a
  // test run as root writes from a child that has become "nobody".
  ASSERT_EQ(chmod(".", 0777), 0);
  const int result = test::RunInChild([] {
    if (!test::BecomeOrdinaryUser()) return 10;
    if (WriteText("frozen.txt", "new\n") != -1) return 1;
    if (WriteText("locked/out.txt", "new\n") != -1) return 2;
    return 0;
  });
  ASSERT_EQ(chmod(".", 0700), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadBytes("frozen.txt"), "old\r\n");
  EXPECT_EQ(ReadBytes("locked/out.txt"), "old\r\n");
  ASSERT_EQ(chmod("locked", 0755), 0);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"frozen.txt", "locked"}));
  EXPECT_EQ(test::ScopedTempDir::NamesIn("locked"), std::vector<std::string>{"out.txt"});
}

// ------------------------------------------------------------------ lines and records

TEST(TextFileLineTest, EachBreakEndsOneLine) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\r\n\r\nB", {"A", "", "B"}},
      {"A\n\nB", {"A", "B"}},  // LF LF is one break
      {"A\r\rB", {"A", "", "B"}},
      {"A\n\r\nB", {"A", "", "B"}},
      {"AB", {"AB"}},  // the last line without a break keeps its last character
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"", {}},
      {"A\0B\nC"s, {"A\0B"s, "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    CTextFile file;
    file.SetText(c.text);
    EXPECT_EQ(AllLines(file), c.lines);
    EXPECT_EQ(file.m_nPos, static_cast<int>(c.text.size()));
  }
}

TEST(TextFileLineTest, SetTextStartsAtTheTopAndANegativePositionReadsFromThere) {
  CTextFile file;
  file.SetText("A\nB\n");
  std::string line;
  ASSERT_TRUE(file.ReadLine(line));
  file.SetText("C\n");
  EXPECT_EQ(file.m_nPos, 0);
  EXPECT_EQ(AllLines(file), std::vector<std::string>{"C"});
  file.m_nPos = -5;
  EXPECT_EQ(AllLines(file), std::vector<std::string>{"C"});
}

TEST(TextFileLineTest, ReadRecordHandsTheLineToTheSplitter) {
  CTextFile file;
  file.SetText("a=b\r\n");
  CFieldSplitter splitter;
  splitter.SetSeparator("=");
  EXPECT_TRUE(file.ReadRecord(splitter));
  EXPECT_EQ(splitter.GetField(2), "b");
  EXPECT_FALSE(file.ReadRecord(splitter));
  EXPECT_EQ(splitter.m_strLine, "");
  EXPECT_EQ(splitter.GetField(1), "");
}

// m_nPos is public: a position past the end is the end, not a crash.
TEST(TextFileLineTest, PositionPastTheEndReadsNothing) {
  struct Case {
    std::string text;
    int nPos;
  };
  const Case cases[] = {
      {"A", 2}, {"A", 1000}, {"A\r\n", 3}, {"", 1}, {"AB\nC", std::numeric_limits<int>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text) + " at " + std::to_string(c.nPos));
    CTextFile file;
    file.SetText(c.text);
    file.m_nPos = c.nPos;
    std::string line = "left over";
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_EQ(line, "");
    CFieldSplitter splitter;
    splitter.SetLine("left=over");
    EXPECT_FALSE(file.ReadRecord(splitter));
    EXPECT_EQ(splitter.m_strLine, "");
    EXPECT_EQ(file.m_nPos, c.nPos);
  }
}

TEST(TextFileRecordTest, FindsTheFirstLineWithTheKey) {
  struct Case {
    const char* what;
    std::string text;
    std::string separator;
    std::string key;
    bool found;
    std::string value2;
    std::string value3;
  };
  const Case cases[] = {
      {"first line", "BGCOLOR=2\r\nIndStart=5\r\n", "=", "BGCOLOR", true, "2", ""},
      {"later line", "BGCOLOR=2\r\nIndStart=5\r\n", "=", "IndStart", true, "5", ""},
      {"last line without a break", "A=1\r\nK=2", "=", "K", true, "2", ""},
      {"a value holding the separator", "K=x?a=b", "=", "K", true, "x?a", "b"},
      {"fourth field", "K=a=b=c", "=", "K", true, "a", "b"},
      {"no value", "K\r\n", "=", "K", true, "", ""},
      {"empty value", "K=\r\n", "=", "K", true, "", ""},
      {"first match wins", "K=1\r\nK=2\r\n", "=", "K", true, "1", ""},
      {"below a blank line", "A=1\r\n\r\nK=2\r\n", "=", "K", false, "", ""},
      {"LF LF is no blank line", "A=1\n\nK=2\n", "=", "K", true, "2", ""},
      {"blank before the separator", "K =1\r\n", "=", "K", false, "", ""},
      {"blank before the key", " K=1\r\n", "=", "K", false, "", ""},
      {"other letter case", "k=1\r\n", "=", "K", false, "", ""},
      {"key longer than field 1", "K=1\r\n", "=", "K=1", false, "", ""},
      {"empty key", "=1\r\n", "=", "", false, "", ""},
      {"empty text", "", "=", "K", false, "", ""},
      {"default separator", "K|a|b\r\nL=c\r\n", "|", "K", true, "a", "b"},
      {"long separator", "K::a::b", "::", "K", true, "a", "b"},
      {"no separator", "K=1\r\n", "", "K=1", true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTextFile file;
    file.SetText(c.text);
    file.m_strSeparator = c.separator;
    file.m_nPos = static_cast<int>(c.text.size());  // every search starts at the top
    std::string v2 = "old", v3 = "old";
    EXPECT_EQ(file.FindRecord(c.key, v2, v3), c.found);
    EXPECT_EQ(v2, c.found ? c.value2 : "old");
    EXPECT_EQ(v3, c.found ? c.value3 : "old");
  }
}

// A search reads from the top, line by line, as ReadRecord does: the next line
// read is the one after the line the search ended on.
TEST(TextFileRecordTest, TheNextLineReadIsTheOneAfterTheSearch) {
  struct Case {
    const char* key;
    bool found;
    std::string next;  // what ReadLine gives after the search
  };
  const Case cases[] = {
      {"K", true, "L=3"},   // past the line found
      {"M", false, "M=4"},  // past the empty line that ended the search
      {"A", true, "K=2"},   // the first line
      {"L", true, ""},      // the empty line comes next
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    CTextFile file;
    file.SetText("A=1\r\nK=2\r\nL=3\r\n\r\nM=4");
    file.m_strSeparator = "=";
    file.m_nPos = 7;
    std::string v2, v3;
    EXPECT_EQ(file.FindRecord(c.key, v2, v3), c.found);
    std::string line = "left over";
    EXPECT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, c.next);
  }
  // A search that reads the whole text leaves nothing to read.
  CTextFile file;
  file.SetText("A=1\r\nK=2");
  file.m_strSeparator = "=";
  std::string v2, v3;
  EXPECT_FALSE(file.FindRecord("Z", v2, v3));
  EXPECT_EQ(file.m_nPos, 8);
}

// Keys as a reader names them, and some near them.
const std::vector<std::string> NEAR_KEYS = {"K", "L", "A",   "K ", " K", "K K",
                                            "",  "=", "K=1", "Kx", "M"};

// Every field 1 of the file's text, as the splitter cuts it, and NEAR_KEYS.
std::vector<std::string> KeysOf(CTextFile& file) {
  std::vector<std::string> keys = NEAR_KEYS;
  CFieldSplitter splitter;
  splitter.SetSeparator(file.m_strSeparator);
  for (bool more = true; more;) {
    more = file.ReadRecord(splitter);
    keys.push_back(splitter.GetField(1));
  }
  return keys;
}

// The index gives what FindRecord gives on the file's text, key for key.
void ExpectTheRecordsOf(CTextFile& file, const RecordIndex& index,
                        const std::vector<std::string>& keys) {
  EXPECT_EQ(index.HasText(), !file.m_strText.empty());
  for (const std::string& key : keys) {
    SCOPED_TRACE(::testing::PrintToString(key.substr(0, 20)) + " of " + std::to_string(key.size()));
    std::string v2 = "old", v3 = "old";
    const bool found = file.FindRecord(key, v2, v3);
    std::string i2 = "old", i3 = "old";
    EXPECT_EQ(index.FindRecord(key, i2, i3), found);
    EXPECT_EQ(i2, v2);
    EXPECT_EQ(i3, v3);
    // Field 2 of FindRecord, or nothing where there is no record.
    EXPECT_EQ(index.FindValue(key), found ? v2 : std::string());
  }
}

// The index of a reader's keys gives exactly what FindRecord gives, key for key:
// the first matching line, the same fields, nothing below an empty line, the
// outputs untouched where there is no record. Over the text in memory, and over
// a file that holds it, read as the lines go by.
TEST(TextFileRecordTest, AnIndexFindsWhatFindRecordFinds) {
  const std::string bigLine(10 * 1024 * 1024, '=');
  const std::string bigKey(10 * 1024 * 1024, 'K');
  struct Case {
    const char* what;
    std::string text;
    std::string separator;
  };
  const Case cases[] = {
      {"duplicates", "K=1\r\nK=2\r\nL=3=4\r\nL=5=6\r\nK=7", "="},
      {"a blank line before a key", "A=1\r\n\r\nK=2\r\nA=3\r\n", "="},
      {"LF LF and CR CR LF", "A=1\n\nK=2\r\r\nL=3\r\n", "="},
      {"keys with blanks", " K=1\r\nK =2\r\nK K=3\r\n\tK=4\r\nK=5", "="},
      {"lone CRs", "A=1\rK=2\rK=3\r\rL=4", "="},
      {"a line of separators", "=====\r\n==K==\r\nK=====\r\n=1", "="},
      {"a key longer than field 1, and a prefix", "Kx=1\r\nK=2\r\nKK=3", "="},
      {"NUL bytes", "K\0=1\r\nK=\0\0\r\n\0=2"s, "="},
      {"a long separator", "K=x==y==z\r\nK==a\r\nL===b\r\nK==c", "=="},
      {"no separator", "K=1\r\nK\r\nK=1\r\n", ""},
      {"a line of 10 MB of separators", "K" + bigLine + "\r\nK=2\r\nL=3", "="},
      {"a key of 10 MB", bigKey + "=1\r\n" + bigKey + "\r\nK=2", "="},
      {"a line of 10 MB without a separator", bigKey + "\r\nK=2", "="},
      {"a value of 10 MB", "A=1\r\nK=" + bigKey + "=" + bigKey + "\r\nL=2", "="},
      {"an empty text", "", "="},
  };
  test::ScopedTempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTextFile file;
    file.SetText(c.text);
    file.m_strSeparator = c.separator;
    const std::vector<std::string> keys = KeysOf(file);
    ExpectTheRecordsOf(file, RecordIndex(file, keys), keys);
    // On disk each LF is a CR LF; read back, the text is the same.
    file.WriteFile("records.txt");
    ASSERT_EQ(ReadText("records.txt"), c.text);
    ExpectTheRecordsOf(file, RecordIndex("records.txt", c.separator, keys), keys);
    std::filesystem::remove("records.txt");
  }
}

// A file is read block by block: what a block's end cuts (a line, a key, a CR
// LF pair, a CR CR LF) reads as the whole file's text does.
TEST(TextFileRecordTest, AnIndexOfAFileReadsAcrossItsBlocks) {
  const std::string block(4096, 'x');
  // `rest` at `offset` of the file; "|" below marks the end of the first block.
  const auto at = [](std::size_t offset, const std::string& rest) {
    return "F=" + std::string(offset - 4, 'f') + "\r\n" + rest;
  };
  const std::string cases[] = {
      at(4096, "K=1\r\nL=2\r\n"),                         // a line starts a block
      at(4094, "K=1\r\nL=2\r\n"),                         // a key cut by the end of a block
      at(4090, "K=12345\r\nL=2"),                         // a value cut
      at(4092, "K=1\r\r\nL=2\r\n"),                       // CR | CR LF
      at(4091, "K=1\r\r\nL=2\r\n"),                       // CR CR | LF
      at(4091, "K=1\r\n\r\nL=2"),                         // CR LF | CR LF: an empty line
      at(4092, "K=1\n\nL=2"),                             // LF | LF: one break
      at(4092, "K=1\rL=2\r"),                             // a lone CR | a key, a CR at the end
      at(4092, "K=1\r\032L=2"),                           // CR | 0x1A: the text ends with the CR
      block + "\r\nK=1",                                  // a line of a whole block
      block + "K=9\r\nK=1\r\n",                           // the rest of a long line is no record
      "K=" + block + block + "\r\nL=" + block + "x\r\n",  // records of blocks
      block + block + block + "=1\r\nK=2",                // field 1 of blocks, no record
      "\032K=1",                                          // no text at all
  };
  test::ScopedTempDir dir;
  for (const std::string& disk : cases) {
    SCOPED_TRACE(::testing::PrintToString(disk.substr(disk.size() > 40 ? disk.size() - 40 : 0)));
    WriteBytes("records.txt", disk);
    CTextFile file;
    file.ReadFile("records.txt");
    file.m_strSeparator = "=";
    // With a long field 1 among the keys, and without: then the rest of a long
    // line is not kept.
    for (const std::vector<std::string>& keys : {KeysOf(file), NEAR_KEYS}) {
      ExpectTheRecordsOf(file, RecordIndex("records.txt", "=", keys), keys);
    }
  }
  // What is no regular file has no text.
  std::filesystem::create_directory("folder");
  for (const char* path : {"missing.txt", "folder", ""}) {
    EXPECT_FALSE(RecordIndex(path, "=", {"K"}).HasText()) << path;
  }
}

// Only the keys named are noted: any other is not found, even where the text
// holds it.
TEST(TextFileRecordTest, AnIndexKnowsOnlyTheKeysNamed) {
  CTextFile file;
  file.SetText("K=1\r\nL=2\r\n");
  file.m_strSeparator = "=";
  const RecordIndex index(file, {"L"});
  EXPECT_EQ(index.FindValue("L"), "2");
  std::string v2 = "old", v3 = "old";
  EXPECT_FALSE(index.FindRecord("K", v2, v3));
  EXPECT_EQ(v2 + v3, "oldold");
}

}  // namespace
}  // namespace tallimer
