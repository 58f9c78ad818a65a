// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "child_process.h"
#include "converter_store.h"
#include "recording_store_window.h"
#include "scoped_temp_dir.h"
#include "stored_files.h"
#include "string_checks.h"
#include "text_file.h"

namespace tallimer {
namespace {

using test::DataPath;
using test::OnDisk;
using test::ReadBytes;
using test::WriteBytes;
using Store = test::RecordedStore;

// Checks how the converter's settings travel to Euro.cfg and back through SaveConfig and
// LoadConfig. A Settings value gathers them from the store and from the global g_bFrancCFP, so
// that one comparison covers both; ApplySettings puts such a value in place and StoredSettings
// takes it out again. Most tests write a small file into the temporary folder, load it into a
// fresh store and compare the fields. The crash tests run the save in a child process that is
// killed or limited, and the parent then looks at what is left in the folder.
std::vector<int> HiddenRows(const ConverterStore& store) {
  std::vector<int> rows;
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    if (store.m_currencies[static_cast<size_t>(k)].m_bHidden) rows.push_back(k);
  }
  return rows;
}

// Everything Euro.cfg keeps.
struct Settings {
  int backColor;
  int indStart;
  int fileType;
  std::string sharedFile;
  std::string intranetUrl;
  std::string internetUrl;
  std::string webCountry;
  // Row indexes in rising order, as HiddenRows gives them; the comparison depends on that order.
  std::vector<int> hidden;
  bool francCfp;

  // A new field must be added here too, or a difference in it would go unnoticed.
  bool operator==(const Settings& o) const {
    return backColor == o.backColor && indStart == o.indStart && fileType == o.fileType &&
           sharedFile == o.sharedFile && intranetUrl == o.intranetUrl &&
           internetUrl == o.internetUrl && webCountry == o.webCountry && hidden == o.hidden &&
           francCfp == o.francCfp;
  }
  // GoogleTest finds this function by its name and argument, and uses it for failed comparisons
  // and for PrintToString in the traces.
  friend void PrintTo(const Settings& s, std::ostream* os) {
    *os << "{colour " << s.backColor << ", ring " << s.indStart << ", source " << s.fileType
        << ", shared " << s.sharedFile << ", intranet " << s.intranetUrl << ", internet "
        << s.internetUrl << ", country " << s.webCountry << ", hidden "
        << ::testing::PrintToString(s.hidden) << ", CFP " << s.francCfp << "}";
  }
};

Settings StoredSettings(const ConverterStore& store) {
  const SourceSettings& source = store.m_settings;
  // Filled by position: the order must be that of the members of Settings. Two strings or two
  // numbers in the wrong order would still compile.
  return {store.m_nBackColor,     store.m_nIndStart,       source.m_nFileType,
          source.m_strSharedFile, source.m_strIntranetUrl, source.m_strInternetUrl,
          source.m_strWebCountry, HiddenRows(store),       g_bFrancCFP};
}

void ApplySettings(const Settings& s, ConverterStore& store) {
  store.m_nBackColor = s.backColor;
  store.m_nIndStart = s.indStart;
  store.m_settings.m_nFileType = s.fileType;
  store.m_settings.m_strSharedFile = s.sharedFile;
  store.m_settings.m_strIntranetUrl = s.intranetUrl;
  store.m_settings.m_strInternetUrl = s.internetUrl;
  store.m_settings.m_strWebCountry = s.webCountry;
  // Every row is shown first, so that no row hidden by an earlier case stays hidden.
  for (CurrencyEntry& row : store.m_currencies) row.m_bHidden = false;
  for (const int k : s.hidden) store.m_currencies[static_cast<size_t>(k)].m_bHidden = true;
  // This mode is global and not part of the store: it outlives the store and is seen by the next
  // one loaded.
  g_bFrancCFP = s.francCfp;
}

// The settings of tests/data/Euro.cfg.
const Settings FIXTURE = {2,
                          7,
                          RATE_INTRANET_URL,
                          "/srv/share/tallimer/euro.htm",
                          "http://euro.intranet.example/euro/",
                          "http://www.vantorq.example/tools/Tallimer/",
                          "Espa\361a",
                          {12, 15, 22},
                          true};

class ConfigTest : public ::testing::Test {
 protected:
  // A fresh converter that has read `disk` as its Euro.cfg.
  std::unique_ptr<Store> LoadFrom(const std::string& disk) {
    WriteBytes("Euro.cfg", disk);
    auto loaded = std::make_unique<Store>();
    loaded->LoadConfig();
    return loaded;
  }

  test::CfpModeReset cfp;  // tests/data/Euro.cfg turns the mode on
  test::ScopedTempDir dir;
  // Declared after dir, so it is built once the temporary folder is there and destroyed before dir
  // is.
  Store store;
};

TEST_F(ConfigTest, SaveWritesEveryLineInItsOrder) {
  ApplySettings(FIXTURE, store);
  store.m_currencies[5].m_bHidden = true;  // outside 12 to 22: not stored
  store.SaveConfig();
  // Compared byte for byte, so the order of the lines, their ends and the character encoding all
  // count.
  EXPECT_EQ(ReadBytes("Euro.cfg"), ReadBytes(DataPath("Euro.cfg")));
  EXPECT_EQ(store.invalidations, 1);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"Euro.cfg"});
}

TEST_F(ConfigTest, LoadReadsEveryLine) {
  store.m_settings.m_strConfigFile = DataPath("Euro.cfg");
  store.m_currencies[13].m_bHidden = true;  // shown again: the file does not hide it
  store.LoadConfig();
  // IntranetURL holds the shared file, SharedFile the intranet URL.
  EXPECT_EQ(StoredSettings(store), FIXTURE);
  EXPECT_EQ(store.backColorApplied, 1);
  // Loading applies the colour but asks for no repaint; saving does ask for one.
  EXPECT_EQ(store.invalidations, 0);
}

TEST_F(ConfigTest, SaveThenLoadGivesTheSameSettings) {
  const Settings cases[] = {
      FIXTURE,
      {1,
       13,
       RATE_SHARED_FILE,
       "m:\\tallimer\\euro.htm",
       "http://10.1.2.3:8080/euro/",
       "http://rates.example/x/",
       "France",
       {12, 14, 16, 18, 20, 22},
       false},
      {3, 0, RATE_INTERNET_URL, "s", "i", "w", "c", {13, 14, 15, 16, 17, 18, 19, 20, 21, 22}, true},
  };
  for (const Settings& saved : cases) {
    SCOPED_TRACE(::testing::PrintToString(saved));
    ApplySettings(saved, store);
    store.SaveConfig();
    // Loading can turn the mode on but not off. Were it left on by ApplySettings, the comparison
    // would pass even if the file had lost its line.
    g_bFrancCFP = false;
    Store loaded;
    loaded.LoadConfig();
    EXPECT_EQ(StoredSettings(loaded), saved);
  }
}

TEST_F(ConfigTest, WithoutAFileTheDefaultsStayAndClosingCreatesIt) {
  const Settings defaults = {
      3, 0, RATE_INTERNET_URL, "", DEFAULT_INTRANET_URL, DEFAULT_INTERNET_URL, "Suisse", {}, false};
  // The second file begins with the byte 26 (Ctrl-Z), at which reading stops, so the colour line
  // behind it has no effect. An octal escape takes three digits at most, so the B is not drawn
  // into it.
  const std::string disks[] = {"", "\032BGCOLOR=2\r\r\n"};  // missing, then empty as read
  for (const std::string& disk : disks) {
    SCOPED_TRACE(::testing::PrintToString(disk));
    Store fresh;
    // The missing file has to come first: from the second pass on, Euro.cfg exists.
    if (!disk.empty()) WriteBytes("Euro.cfg", disk);
    fresh.LoadConfig();
    EXPECT_EQ(StoredSettings(fresh), defaults);
    // With nothing to read, loading ends before the colour is applied, and the colour stays 3. A
    // file that has lines but no usable BGCOLOR gives 1 instead.
    EXPECT_EQ(fresh.backColorApplied, 0);
  }
  // The loop has left its second file here; without this line the save would replace a file, not
  // create one.
  std::remove("Euro.cfg");
  store.SaveConfig();
  EXPECT_EQ(ReadBytes("Euro.cfg"), test::DefaultConfigOnDisk());
}

TEST_F(ConfigTest, NumbersAndTheirLimits) {
  struct Case {
    std::string line;
    int backColor;
    int indStart;
    int fileType;  // the source was the intranet before
  };
  // Each key treats a bad value in its own way. BGCOLOR looks at one character and falls back to 1
  // unless it is 2 or 3. IndStart reads a leading number and falls back to 0 above 13, but lets a
  // negative one through. FileType keeps the earlier source for 0, a negative number or text, and
  // becomes 1 above 3. 4294967298 is 2 to the power of 32 plus 2, which cut to 32 bits would pass
  // for 2.
  const Case cases[] = {
      {"BGCOLOR=2", 2, 0, 2},
      {"BGCOLOR=3", 3, 0, 2},
      {"BGCOLOR=23", 2, 0, 2},  // the first character only
      {"BGCOLOR=0", 1, 0, 2},
      {"BGCOLOR=4", 1, 0, 2},
      {"BGCOLOR=-2", 1, 0, 2},
      {"BGCOLOR= 2", 1, 0, 2},
      {"BGCOLOR=", 1, 0, 2},
      {"bgcolor=2", 1, 0, 2},
      {"BGCOLOR =2", 1, 0, 2},
      {"IndStart=10", 1, 10, 2},
      {"IndStart=13", 1, 13, 2},
      {"IndStart=14", 1, 0, 2},
      {"IndStart=99999999999", 1, 0, 2},
      {"IndStart= 7x", 1, 7, 2},
      {"IndStart=-3", 1, -3, 2},  // the layout brings it back to 1
      {"FileType=1", 1, 0, 1},
      {"FileType=3", 1, 0, 3},
      {"FileType=0", 1, 0, 2},
      {"FileType=-1", 1, 0, 2},
      {"FileType=web", 1, 0, 2},
      {"FileType=4", 1, 0, 1},
      {"FileType=4294967298", 1, 0, 1},  // far beyond int: not wrapped round to 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    WriteBytes("Euro.cfg", OnDisk({"//Configuration file of the Tallimer v3.0", c.line}));
    Store loaded;
    // A start value other than the default tells a kept source from a replaced one: FileType=0
    // leaves the 2, FileType=4 turns it into 1.
    loaded.m_settings.m_nFileType = RATE_INTRANET_URL;
    loaded.LoadConfig();
    EXPECT_EQ(loaded.m_nBackColor, c.backColor);
    EXPECT_EQ(loaded.m_nIndStart, c.indStart);
    EXPECT_EQ(loaded.m_settings.m_nFileType, c.fileType);
  }
}

TEST_F(ConfigTest, HideLinesForTheLastRows) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<int> hidden;
  };
  // Only the number 1 hides a row, and what follows the digits is ignored: " 01;" and "1x" both
  // count as 1, "x1" does not. 4294967297 is 2 to the power of 32 plus 1 and must not be cut down
  // to 1.
  const Case cases[] = {
      {{"Hide_13=1;"}, {13}},
      {{"Hide_13=1"}, {13}},
      {{"Hide_13= 01;"}, {13}},
      {{"Hide_13=2"}, {}},
      {{"Hide_13=1x"}, {13}},
      {{"Hide_13=x1"}, {}},
      {{"Hide_13=4294967297"}, {}},
      {{"Hide_12=1;", "Hide_22=1;"}, {12, 22}},
      {{"Hide_5=1;", "Hide_11=1;", "Hide_23=1;"}, {}},
      {{"Hide_14=1;", "Hide_14=0;"}, {14}},  // the first line wins
      {{"BGCOLOR=2"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.lines));
    std::string disk;
    for (const std::string& line : c.lines) disk += OnDisk({line});
    WriteBytes("Euro.cfg", disk);
    Store loaded;
    // With every row hidden beforehand, a row from 12 to 22 that the file does not name must come
    // out shown, which a store with nothing hidden could not prove.
    for (CurrencyEntry& row : loaded.m_currencies) row.m_bHidden = true;  // the file decides
    loaded.LoadConfig();
    std::vector<int> expected = c.hidden;
    // Puts 0 to 11 in front of the expected rows, in rising order: {13} becomes 0 to 11, then 13.
    for (int k = 0; k < 12; ++k) expected.insert(expected.begin() + k, k);  // never touched
    EXPECT_EQ(HiddenRows(loaded), expected);
  }
}

TEST_F(ConfigTest, TheCfpModeIsOnlyEverTurnedOn) {
  struct Case {
    std::string line;
    bool before;
    bool after;
  };
  const Case cases[] = {
      {"FrancCFP=Y", false, true},   {"FrancCFP=y", false, false}, {"FrancCFP=Yes", false, false},
      {"FrancCFP=Y ", false, false}, {"FrancCFP=N", true, true},   {"BGCOLOR=2", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    g_bFrancCFP = c.before;
    // The store returned is dropped at once; the result to check is the global mode.
    LoadFrom(OnDisk({c.line}));
    EXPECT_EQ(g_bFrancCFP, c.after);
  }
}

TEST_F(ConfigTest, LocationsAndWebCountry) {
  struct Case {
    std::string line;
    std::string sharedFile;
    std::string intranetUrl;
    std::string internetUrl;
    std::string webCountry;
  };
  // Old values that differ from the defaults show that an empty value leaves the field alone and
  // does not reset it. The country needs no setting before the load, since a new store already has
  // "Suisse".
  const std::string shared = "s:/old.htm", intra = "http://intra.example/",
                    inter = "http://inter.example/", country = "Suisse";
  const Case cases[] = {
      {"IntranetURL=/srv/euro.htm", "/srv/euro.htm", intra, inter, country},
      {"SharedFile=http://10.0.0.1/euro/", shared, "http://10.0.0.1/euro/", inter, country},
      {"InternetURL=http://www.example/r/", shared, intra, "http://www.example/r/", country},
      {"WebCountry=Deutschland", shared, intra, inter, "Deutschland"},
      {"IntranetURL=", shared, intra, inter, country},  // empty: unchanged
      {"WebCountry=", shared, intra, inter, country},
      {"InternetURL=http://h.example/rates?file=euro", shared, intra, "http://h.example/rates?file",
       country},  // cut before its first "="
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    WriteBytes("Euro.cfg", OnDisk({c.line}));
    Store loaded;
    loaded.m_settings.m_strSharedFile = shared;
    loaded.m_settings.m_strIntranetUrl = intra;
    loaded.m_settings.m_strInternetUrl = inter;
    loaded.LoadConfig();
    EXPECT_EQ(loaded.m_settings.m_strSharedFile, c.sharedFile);
    EXPECT_EQ(loaded.m_settings.m_strIntranetUrl, c.intranetUrl);
    EXPECT_EQ(loaded.m_settings.m_strInternetUrl, c.internetUrl);
    EXPECT_EQ(loaded.m_settings.m_strWebCountry, c.webCountry);
  }
}

TEST_F(ConfigTest, ABlankLineHidesEveryKeyBelowIt) {
  struct Case {
    const char* what;
    std::string disk;
    int backColor;
    int indStart;
  };
  // The first three cases hold the same lines and differ only in their line ends. The blank line
  // hides IndStart only in the form OnDisk gives it; in the two editor forms the 5 is found. A
  // blank line at the top hides both keys, so the colour falls back to 1 and the ring to 0.
  const Case cases[] = {
      {"as the program writes it", OnDisk({"BGCOLOR=2", "", "IndStart=5"}), 2, 0},
      {"as a Windows editor writes it", "BGCOLOR=2\r\n\r\nIndStart=5\r\n", 2, 5},
      {"as a Linux editor writes it", "BGCOLOR=2\n\nIndStart=5\n", 2, 5},
      {"a blank first line", OnDisk({"", "BGCOLOR=2", "IndStart=5"}), 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto loaded = LoadFrom(c.disk);
    EXPECT_EQ(loaded->m_nBackColor, c.backColor);
    EXPECT_EQ(loaded->m_nIndStart, c.indStart);
  }
}

// The window sees the colour when it applies it: corrected, with the hidden flags
// already read and the rate source not yet.
class ColourProbe : public Store {
 public:
  void ApplyBackColor() override {
    // The base method comes first so that backColorApplied goes on counting; the test expects one
    // call.
    Store::ApplyBackColor();
    seenColour = m_nBackColor;
    seenHidden = m_currencies[20].m_bHidden;
    seenFileType = m_settings.m_nFileType;
  }
  int seenColour = 0;
  bool seenHidden = false;
  int seenFileType = 0;
};

TEST_F(ConfigTest, TheColourIsAppliedAfterTheHiddenRowsAndBeforeTheSource) {
  // Each line changes something the probe can see: 7 is out of range and becomes 1, row 20 becomes
  // hidden, and the source moves away from its default.
  WriteBytes("Euro.cfg", OnDisk({"BGCOLOR=7", "FileType=1", "Hide_20=1;"}));
  ColourProbe probe;
  probe.LoadConfig();
  EXPECT_EQ(probe.backColorApplied, 1);
  EXPECT_EQ(probe.seenColour, 1);
  EXPECT_TRUE(probe.seenHidden);
  // Still the default at the moment the colour is applied; the line below shows that the value
  // from the file arrived afterwards.
  EXPECT_EQ(probe.seenFileType, RATE_INTERNET_URL);
  EXPECT_EQ(probe.m_settings.m_nFileType, RATE_SHARED_FILE);
}

TEST_F(ConfigTest, AFileThatCannotBeWrittenKeepsItsOldContents) {
  // The folder does not exist, so there is nowhere to put even a temporary file.
  store.m_settings.m_strConfigFile = "no/such/folder/Euro.cfg";
  store.SaveConfig();
  EXPECT_EQ(store.invalidations, 1);  // the window repaints all the same
  // The failed save neither creates the missing folders nor writes into the current one, and the
  // next check shows that it opens no message box.
  EXPECT_TRUE(dir.Names().empty());
  EXPECT_TRUE(store.boxes.empty());
}

// ------------------------------------------------------------------ crashes

bool KillBeforeTheRename(const std::string&, const std::string&) {
  // SIGKILL cannot be caught or blocked, so no destructor or clean-up code runs after it, and the
  // return below only satisfies the signature.
  std::raise(SIGKILL);
  return true;
}

std::vector<std::string> TemporaryNames(const test::ScopedTempDir& folder) {
  std::vector<std::string> names;
  for (const std::string& name : folder.Names()) {
    // Anything beside Euro.cfg counts as a temporary, so a stray file under another name is
    // noticed too.
    if (name != "Euro.cfg") names.push_back(name);
  }
  return names;
}

TEST_F(ConfigTest, AKillBetweenTheWriteAndTheRenameLeavesTheOldFile) {
  store.SaveConfig();
  const std::string old = ReadBytes("Euro.cfg");
  store.m_nBackColor = 1;
  store.m_settings.m_strWebCountry = std::string(100000, 'w');
  const int code = test::RunInChild([this] {
    // Set in the child only: the parent's hook is untouched, and its own save further down goes
    // through.
    SetReplaceHook(KillBeforeTheRename);
    store.SaveConfig();
    return 0;
  });
  // The negative signal number shows that the child died in the hook. A 0 would mean that the save
  // had finished without reaching it.
  EXPECT_EQ(code, -SIGKILL);
  EXPECT_EQ(ReadBytes("Euro.cfg"), old);

  // What the kill left behind is the complete new file under a temporary name.
  const std::vector<std::string> temporaries = TemporaryNames(dir);
  // An ASSERT, because the lines below take the first name.
  ASSERT_EQ(temporaries.size(), 1u);
  EXPECT_EQ(temporaries[0].rfind("Euro.cfg.", 0), 0u) << temporaries[0];
  EXPECT_TRUE(test::EndsWith(temporaries[0], ".tmp")) << temporaries[0];
  // The parent's store still holds the settings the child tried to save, so this finished save
  // gives the bytes the left-over file must have. The save does not clear that file away, and it
  // can still be read afterwards.
  store.SaveConfig();
  EXPECT_EQ(ReadBytes(temporaries[0]), ReadBytes("Euro.cfg"));
  EXPECT_NE(ReadBytes("Euro.cfg"), old);
}

TEST_F(ConfigTest, AWriterCutOffAtAnyByteLeavesTheOldOrTheNewFile) {
  // Two configurations of very different lengths: a torn file would be neither.
  store.SaveConfig();
  const std::string small = ReadBytes("Euro.cfg");
  store.m_settings.m_strWebCountry = std::string(300000, 'w');
  store.SaveConfig();
  const std::string large = ReadBytes("Euro.cfg");
  // Makes sure that the limits of 4096 bytes and of half the size both cut inside the new
  // contents, well away from its end.
  ASSERT_GT(large.size(), 2 * 4096u);

  // A file-size limit stops the writer at a chosen byte of the new contents, with
  // the kernel's SIGXFSZ at its default (ending the process, without a core
  // file). The save fails there as on a full disk and the writer goes on; the
  // full size lets it finish.
  const rlim_t limits[] = {0, 1, 4096, large.size() / 2, large.size() - 1, large.size()};
  for (const rlim_t limit : limits) {
    SCOPED_TRACE(limit);
    WriteBytes("Euro.cfg", small);
    // The limits are set in the child because they hold for a whole process, and an ordinary
    // process cannot raise a hard limit again once it is lowered.
    const int code = test::RunInChild([this, limit] {
      const rlimit noCore = {0, 0};
      const rlimit fileSize = {limit, limit};
      if (setrlimit(RLIMIT_CORE, &noCore) != 0 || setrlimit(RLIMIT_FSIZE, &fileSize) != 0) {
        return 1;
      }
      // A child inherits ignored signals from its parent. With the default action restored, the
      // exit code 0 below proves that the save itself copes with the signal: otherwise the child
      // would die of it and the code would be negative.
      std::signal(SIGXFSZ, SIG_DFL);
      // The store still holds the country of 300000 characters, so this save tries to put the
      // large file in place of the small one.
      store.SaveConfig();
      return 0;
    });
    const bool finished = limit >= large.size();
    EXPECT_EQ(code, 0);
    const std::string now = ReadBytes("Euro.cfg");
    // Tells a torn file from a whole one; the next check then asks for the right one of the two.
    EXPECT_TRUE(now == small || now == large) << "a file of " << now.size() << " bytes";
    EXPECT_TRUE(now == (finished ? large : small)) << "a file of " << now.size() << " bytes";

    // The cut temporary file is removed with the failed save.
    const std::vector<std::string> temporaries = TemporaryNames(dir);
    EXPECT_TRUE(temporaries.empty()) << ::testing::PrintToString(temporaries);
    // Clears up after a failed check, so that the next limit does not report the same files again.
    for (const std::string& name : temporaries) std::remove(name.c_str());
  }
}

}  // namespace
}  // namespace tallimer
