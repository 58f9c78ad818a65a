// SPDX-License-Identifier: GPL-3.0-or-later
// Files no converter wrote: huge, one endless line, binary, not a file at all.
// Every reader must come back with what the format rules give, and quickly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "converter_store.h"
#include "currency_rows.h"
#include "recording_store_window.h"
#include "scoped_temp_dir.h"
#include "text_file.h"

namespace tallimer {
namespace {

using test::ReadBytes;
using test::USD;
using test::WriteBytes;
using Store = test::RecordedStore;

class HostileFileTest : public ::testing::Test {
 protected:
  HostileFileTest() { store.BuildCurrencyTable(); }

  // The same file read as Euro.cfg, as Euro.htm and as a fetched rate text.
  void ReadAll(const std::string& path) {
    store.m_settings.m_strConfigFile = path;
    store.m_settings.m_strRateFile = path;
    store.LoadConfig();
    store.LoadRates();
    CTextFile file;
    file.ReadFile(path);
    text = file.m_strText;
    fetched.BuildCurrencyTable();
    fetched.ApplyRateText(text);
  }

  test::ScopedTempDir dir;
  Store store;
  Store fetched;
  std::string text;
};

TEST_F(HostileFileTest, FiftyMegabytesWithTheKeysAtTheEnd) {
  const std::string filler = "<br>abcdefghijklmnopqrstuvwxyz<br>";
  const size_t lines = 50 * 1024 * 1024 / (filler.size() + 3);
  std::string disk;
  disk.reserve(lines * (filler.size() + 3) + 200);
  for (size_t i = 0; i < lines; ++i) disk += filler + "\r\r\n";
  disk += "currencyDate='05/02/2001';\r\r\ncurrencyUSD=1.234567;\r\r\nBGCOLOR=2\r\r\nIndStart=9";
  WriteBytes("big.htm", disk);

  ReadAll("big.htm");
  EXPECT_EQ(text.size(), disk.size() - lines - 3);  // one byte less per CR CR LF
  EXPECT_EQ(store.m_nBackColor, 2);
  EXPECT_EQ(store.m_nIndStart, 9);
  EXPECT_EQ(store.m_strRateDate, "05/02/2001");
  EXPECT_EQ(store.m_currencies[USD].m_dRate, 1.234567);
  EXPECT_EQ(fetched.m_strRateDate, "05/02/2001");
  EXPECT_EQ(fetched.m_currencies[USD].m_dRate, 1.234567);
}

TEST_F(HostileFileTest, OneLineOfTenMegabytes) {
  const std::string disk =
      "currencyDate='05/02/2001';" + std::string(10 * 1024 * 1024, '=') + "currencyUSD=1.5;";
  WriteBytes("line.htm", disk);

  ReadAll("line.htm");
  EXPECT_EQ(text, disk);
  CTextFile file;
  file.SetText(text);
  std::string line;
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line.size(), disk.size());
  EXPECT_FALSE(file.ReadLine(line));
  // The line reader sees one line keyed currencyDate: the date, not the rate.
  EXPECT_EQ(store.m_strRateDate, "05/02/2001");
  EXPECT_EQ(store.m_currencies[USD].m_dRate, 0.94505);
  EXPECT_EQ(store.m_nBackColor, 1);
  EXPECT_EQ(fetched.m_currencies[USD].m_dRate, 1.5);
}

TEST_F(HostileFileTest, NulBytes) {
  WriteBytes("nul.htm", std::string(1024 * 1024, '\0'));
  ReadAll("nul.htm");
  EXPECT_EQ(text, std::string(1024 * 1024, '\0'));
  // Some text, but no key in it: the colour falls back to 1, the rest stays.
  EXPECT_EQ(store.m_nBackColor, 1);
  EXPECT_EQ(store.backColorApplied, 1);
  EXPECT_EQ(store.m_settings.m_nFileType, RATE_INTERNET_URL);
  EXPECT_EQ(store.m_strRateDate, BUILTIN_RATE_DATE);
  EXPECT_EQ(store.m_currencies[USD].m_dRate, 0.94505);
  EXPECT_EQ(fetched.m_strRateDate, "");
  EXPECT_EQ(fetched.m_currencies[USD].m_dRate, 0.94505);
}

TEST_F(HostileFileTest, AFolderOrAMissingPathReadsAsNothingAndIsNeverReplaced) {
  std::filesystem::create_directory("Euro.cfg");
  WriteBytes("Euro.cfg/inside", "x");
  for (const std::string path : {"Euro.cfg", "missing/Euro.cfg"}) {
    SCOPED_TRACE(path);
    ReadAll(path);
    EXPECT_EQ(text, "");
    EXPECT_EQ(store.m_nBackColor, 3);
    EXPECT_EQ(store.backColorApplied, 0);
    EXPECT_EQ(store.m_strRateDate, BUILTIN_RATE_DATE);
    EXPECT_EQ(fetched.m_strRateDate, BUILTIN_RATE_DATE);
  }
  for (const std::string path : {"Euro.cfg", "missing/Euro.cfg"}) {
    store.m_settings.m_strConfigFile = path;
    store.m_settings.m_strRateFile = path;
    store.SaveConfig();
    store.SaveRates();
  }
  EXPECT_TRUE(std::filesystem::is_directory("Euro.cfg"));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"Euro.cfg"});
  EXPECT_EQ(test::ScopedTempDir::NamesIn("Euro.cfg"), std::vector<std::string>{"inside"});
}

TEST_F(HostileFileTest, TenThousandDateCharacters) {
  WriteBytes("date.htm", "currencyDate='" + std::string(10000, '2') + "';\r\r\ncurrencyUSD=1.5;");
  ReadAll("date.htm");
  // The line reader cuts 22/22/2222 out of it: a later date, so the file is read.
  EXPECT_EQ(store.m_strRateDate, "22/22/2222");
  EXPECT_EQ(store.m_currencies[USD].m_dRate, 1.5);
  EXPECT_EQ(fetched.m_strRateDate, std::string(49, '2'));
  EXPECT_EQ(fetched.m_currencies[USD].m_dRate, 1.5);
}

}  // namespace
}  // namespace tallimer
