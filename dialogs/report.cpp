// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include <QDir>
#include <ctime>

#include "converter_store.h"
#include "cstring_util.h"
#include "desktop_open.h"
#include "text_file.h"
#include "win_types.h"

namespace tallimer {

const char* const RESULTS_FILE = "results.txt";

namespace {

void AppendRows(const ConverterCore& conv, std::string& text) {
  for (int i = 0; i < EURO_CURRENCIES; ++i) text += conv.GetRowSummary(i) + "\n";
}

// Shows the rows computed with rounding on or off; the source row is computed again.
void ShowRounded(ConverterStore& conv, int bRoundedOff) {
  conv.m_bRoundedOff = bRoundedOff;
  conv.ApplyRounding();
  conv.Window().UpdateData(false);
}

}  // namespace

std::string ReportTimeLine(const std::tm& local) {
  return Format("Computed date and time :%02d/%02d/%04d %02d:%02d:%02d\n", local.tm_mday,
                local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
}

void PrintResults(ConverterStore& conv) {
  const int source = conv.m_nLastSource;
  if (source < 0 || source >= EURO_CURRENCIES ||
      conv.m_currencies[static_cast<size_t>(source)].m_dValue == 0.0) {
    conv.Window().MessageBox("No value to compute ! \r\n So nothing to print !",
                             MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (conv.Window().MessageBox("Do you want to open Wordpad editor in order to print your values ?",
                               MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return;
  }

  // The texts on screen are the ones reported.
  conv.Window().UpdateData(true);

  std::string text = Format("Tallimer v3.0 Output\nComputed currency : %s\n",
                            conv.m_currencies[static_cast<size_t>(source)].m_strIso.c_str());
  text += "Date of exchange values : " + conv.m_strRateDate + "\n";
  text += conv.m_strSummary + "\n";
  AppendRows(conv, text);

  if (conv.m_bRoundedOff == 1) {
    ShowRounded(conv, 0);
    text += "\nResults without round values\n";
    AppendRows(conv, text);
    ShowRounded(conv, 1);
  }

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  text += ReportTimeLine(local);

  CTextFile report;
  report.SetText(text);
  // A report that could not be written is not opened: the file on disk would be
  // an earlier one, with other values.
  if (report.WriteFile(RESULTS_FILE) < 0) return;

  // The desktop's application for text files prints it. Whether one could be
  // started is not reported.
  platform::OpenWithDesktop(QDir::current().absoluteFilePath(QString::fromLatin1(RESULTS_FILE)));
}

}  // namespace tallimer
