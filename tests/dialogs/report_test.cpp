// SPDX-License-Identifier: GPL-3.0-or-later
// The print command: results.txt byte for byte, its guards, and the window after it.
#include "report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <ctime>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "converter_store.h"
#include "currency_rows.h"
#include "modal_script.h"
#include "recording_store_window.h"
#include "scoped_temp_dir.h"
#include "scripted_associations.h"
#include "string_checks.h"
#include "text_file.h"

namespace tallimer {
namespace {

using namespace test::currency_rows;

// The converter's window, remembering what each push showed in the drachma field.
class Watched : public test::RecordedStore {
 public:
  // The base class runs first, so a push (`false`) has already filled `fields` when the drachma
  // text is copied. Pulls are not recorded. One entry per push lets a test see texts that were on
  // screen only for a moment.
  void UpdateData(bool bSaveAndValidate) override {
    test::RecordedStore::UpdateData(bSaveAndValidate);
    if (!bSaveAndValidate) shownDrachmas.push_back(fields[GRD]);
  }
  std::vector<std::string> shownDrachmas;
};

// Members are built in declaration order and destroyed in reverse, so the folder and both
// recorders exist before the converter and outlive it.
class PrintResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conv.BuildCurrencyTable();
    conv.UpdateData(false);
    // A hidden row and a row without a rate still have their lines.
    conv.m_currencies[GBP].m_bHidden = 1;
    conv.m_currencies[HKD].m_dRate = 0.0;
  }

  // Answers Yes to the question and prints.
  void Print() {
    // The answer has to be queued first, because PrintResults asks its question before it returns.
    conv.answers.push_back(IDYES);
    PrintResults(conv);
  }

  std::string ResultsPath() const { return folder.Path() + "/results.txt"; }

  test::ScopedTempDir folder;
  test::RecordedLaunches launches;
  test::ScriptedAssociations associations;
  Watched conv;
};

// The report as stored, split into everything before the date-and-time line and that line.
void SplitReport(const std::string& bytes, std::string& body, std::string& timeLine) {
  // The search starts three bytes from the end, which steps over the report's closing CR LF and
  // finds the one before it. For "a\r\nb\r\n" (6 bytes) it starts at 3 and finds 1, giving "a\r\n"
  // and "b\r\n". The size test keeps the unsigned subtraction from wrapping on a very short file.
  const size_t last = bytes.rfind("\r\n", bytes.size() >= 3 ? bytes.size() - 3 : 0);
  // A failed ASSERT leaves only this helper. The caller goes on with both strings empty.
  ASSERT_NE(last, std::string::npos) << bytes;
  body = bytes.substr(0, last + 2);
  timeLine = bytes.substr(last + 2);
}

// The last line changes with the clock, so the fixture holds the report without it. The body is
// compared byte for byte and the time line by its shape alone.
void ExpectReport(const std::string& path, const std::string& fixture) {
  std::string body;
  std::string timeLine;
  SplitReport(test::ReadBytes(path), body, timeLine);
  EXPECT_EQ(body, test::ReadBytes(test::DataPath("report/" + fixture)));
  EXPECT_TRUE(test::MatchesDigits(timeLine, "Computed date and time :##/##/#### ##:##:##\r\n"))
      << timeLine;
}

// With no association scripted for text files, the report is handed to xdg-open under its absolute
// path.
TEST_F(PrintResultsTest, RoundedReportHasBothBlocksAndOpensInTheTextApplication) {
  // 1234.56 typed: 1'234.56 right-aligned in 31 characters, the others rounded.
  conv.Type(EUR, "1234.56");
  Print();

  ExpectReport(ResultsPath(), "results_rounded.txt");
  ASSERT_EQ(conv.boxes.size(), 1u);
  EXPECT_EQ(conv.boxes[0].text,
            "Do you want to open Wordpad editor in order to print your values ?");
  EXPECT_EQ(conv.boxes[0].type, MB_YESNO | MB_ICONQUESTION);
  ASSERT_EQ(launches.calls.size(), 1u);
  EXPECT_EQ(launches.calls[0].program, QStringLiteral("xdg-open"));
  EXPECT_EQ(launches.calls[0].arguments,
            QStringList{QDir(QString::fromStdString(folder.Path()))
                            .absoluteFilePath(QStringLiteral("results.txt"))});
}

TEST_F(PrintResultsTest, ReportGoesToTheDesktopsApplicationForTextFiles) {
  // Once text/plain has an application, the launch names that application instead of xdg-open and
  // is marked as an application. The report itself stays the same.
  associations.defaults[QStringLiteral("text/plain")] = QStringLiteral("editor.desktop");
  conv.Type(EUR, "1234.56");
  Print();
  ExpectReport(ResultsPath(), "results_rounded.txt");
  // The type is the one of the file as written.
  EXPECT_EQ(associations.asked, std::vector<QString>{QStringLiteral("text/plain")});
  ASSERT_EQ(launches.calls.size(), 1u);
  EXPECT_EQ(launches.calls[0].program, QStringLiteral("editor.desktop"));
  EXPECT_TRUE(launches.calls[0].application);
  EXPECT_EQ(launches.calls[0].arguments,
            QStringList{QDir(QString::fromStdString(folder.Path()))
                            .absoluteFilePath(QStringLiteral("results.txt"))});
}

TEST_F(PrintResultsTest, UnroundedReportKeepsAShortAmountAsTyped) {
  // Setting the box only changes the control. The handler has to run afterwards for the converter
  // to take over the new state, as it would after a click.
  conv.roundedOffBox = 0;
  conv.OnRoundedOff();
  // A text of 4 characters is printed without padding.
  conv.Type(DEM, "9.50");
  Print();
  ExpectReport(ResultsPath(), "results_unrounded.txt");
}

TEST_F(PrintResultsTest, WindowShowsUnroundedValuesWhileReportingThenRoundedAgain) {
  conv.Type(EUR, "1234.56");
  // The snapshot is taken after typing. The list of pushes is then emptied, so that what it holds
  // later comes from printing alone.
  const auto before = conv.fields;
  conv.shownDrachmas.clear();
  Print();

  // Printing switches rounding off for its second block, so the box, the member, the flag of each
  // row and the source currency must all be back as they were.
  EXPECT_EQ(conv.fields, before);
  EXPECT_EQ(conv.roundedOffBox, 1);
  EXPECT_EQ(conv.m_bRoundedOff, 1);
  for (const CurrencyEntry& row : conv.m_currencies) EXPECT_EQ(row.m_bRounded, 1);
  EXPECT_EQ(conv.m_nLastSource, EUR);
  // The unrounded block was on screen in between.
  EXPECT_NE(std::find(conv.shownDrachmas.begin(), conv.shownDrachmas.end(), "  420676.320000"),
            conv.shownDrachmas.end());
  // Calling back() on an empty vector is undefined, so the test stops here if nothing was pushed.
  // The last push must show the rounded text, 420676 and not 420676.320000.
  ASSERT_FALSE(conv.shownDrachmas.empty());
  EXPECT_EQ(conv.shownDrachmas.back(), "420676");
}

TEST_F(PrintResultsTest, ReportReadsTheFieldsAsShown) {
  conv.Type(EUR, "1234.56");
  // Texts on screen that the members do not hold yet are the ones printed.
  conv.rateDateField = "31/12/2001";
  conv.summaryField = "as shown";
  Print();
  const std::string bytes = test::ReadBytes(ResultsPath());
  EXPECT_NE(bytes.find("Date of exchange values : 31/12/2001\r\nas shown\r\n"), std::string::npos)
      << bytes;
}

TEST_F(PrintResultsTest, SecondPrintReplacesTheFirstWhole) {
  // A longer file than any report: nothing of it may survive.
  test::WriteBytes(ResultsPath(), std::string(20000, 'x'));
  // The second half of the test prints again with other settings, so a report replaces both a
  // foreign file and an earlier report. Each print launches once, hence two calls at the end.
  conv.Type(EUR, "1234.56");
  Print();
  ExpectReport(ResultsPath(), "results_rounded.txt");

  conv.roundedOffBox = 0;
  conv.OnRoundedOff();
  conv.Type(DEM, "9.50");
  Print();
  ExpectReport(ResultsPath(), "results_unrounded.txt");
  EXPECT_EQ(launches.calls.size(), 2u);
}

// Two different states lead to the same message: no source currency yet, and a source whose amount
// is zero.
TEST_F(PrintResultsTest, NothingToPrintBeforeAComputationOrForAZeroAmount) {
  const std::string NOTHING = "No value to compute ! \r\n So nothing to print !";
  // Nothing computed yet.
  PrintResults(conv);
  // A computation from an amount of 0.
  conv.Type(DEM, "0");
  // This makes sure that a source is now recorded. Without it the second refusal could come from
  // the same cause as the first.
  ASSERT_EQ(conv.m_nLastSource, DEM);
  PrintResults(conv);

  ASSERT_EQ(conv.boxes.size(), 2u);
  for (const auto& box : conv.boxes) {
    EXPECT_EQ(box.text, NOTHING);
    EXPECT_EQ(box.type, MB_OK | MB_ICONINFORMATION);
  }
  // The folder must hold no file at all, whatever its name.
  EXPECT_TRUE(folder.Names().empty());
  EXPECT_TRUE(launches.calls.empty());
}

TEST_F(PrintResultsTest, NoToTheQuestionWritesAndOpensNothing) {
  conv.Type(EUR, "1234.56");
  // Typing may pull the fields too, so the count is taken after it. An equal count later shows
  // that a No ends the command before the window is read.
  const int pulls = conv.pulls;
  conv.answers.push_back(IDNO);
  PrintResults(conv);
  EXPECT_EQ(conv.boxes.size(), 1u);
  EXPECT_EQ(conv.pulls, pulls);
  EXPECT_TRUE(folder.Names().empty());
  EXPECT_TRUE(launches.calls.empty());
}

TEST_F(PrintResultsTest, ReportThatCannotBeWrittenIsNotOpened) {
  test::WriteBytes(ResultsPath(), "an earlier report\r\n");
  // The hook makes the replacing step fail, so the new text never takes the place of the old file.
  // It is set through a free function and not tied to the fixture, so it is cleared before the
  // checks.
  SetReplaceHook([](const std::string&, const std::string&) { return false; });
  conv.Type(EUR, "1234.56");
  Print();
  SetReplaceHook(nullptr);

  EXPECT_EQ(test::ReadBytes(ResultsPath()), "an earlier report\r\n");
  EXPECT_TRUE(launches.calls.empty());
  // Nothing is shown beyond the question.
  EXPECT_EQ(conv.boxes.size(), 1u);
}

TEST_F(PrintResultsTest, NoApplicationForTextFilesShowsNothing) {
  // The launch is tried once and fails. The written report stays, and the only box is the question
  // itself.
  launches.results.push_back({QStringLiteral("xdg-open"), platform::LaunchResult::NOT_FOUND});
  conv.Type(EUR, "1234.56");
  Print();
  EXPECT_EQ(conv.boxes.size(), 1u);
  EXPECT_EQ(launches.calls.size(), 1u);
  ExpectReport(ResultsPath(), "results_rounded.txt");
}

// In struct tm the months count from 0 and the years from 1900, so month 2 and year 101 give
// 03/2001, and 11 and 99 give 12/1999. The returned line ends in a bare LF, while the stored
// report has CR LF.
TEST(ReportTimeLineTest, DayMonthYearAndTimeWithLeadingZeros) {
  struct tm local {};
  local.tm_mday = 5;
  local.tm_mon = 2;  // March
  local.tm_year = 101;
  local.tm_hour = 7;
  local.tm_min = 8;
  local.tm_sec = 9;
  EXPECT_EQ(ReportTimeLine(local), "Computed date and time :05/03/2001 07:08:09\n");
  local.tm_mday = 31;
  local.tm_mon = 11;
  local.tm_year = 99;
  local.tm_hour = 23;
  local.tm_min = 59;
  local.tm_sec = 58;
  EXPECT_EQ(ReportTimeLine(local), "Computed date and time :31/12/1999 23:59:58\n");
}

}  // namespace
}  // namespace tallimer
