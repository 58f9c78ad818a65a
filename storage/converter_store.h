// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's state together with its files: the configuration Euro.cfg, the
// rate file Euro.htm and the rate update. The main window derives from this class;
// it reaches the window only through StoreWindow, the engine's operations and
// the few that only the files and the rate update need.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "converter_core.h"
#include "http_page.h"
#include "store_window.h"

namespace tallimer {

class ConverterStore : public ConverterCore {
 public:
  explicit ConverterStore(StoreWindow* pWindow) : ConverterCore(pWindow), m_pStoreWindow(pWindow) {}

  // The window this state belongs to (the commands of the dialogs reach it too).
  StoreWindow& Window() { return *m_pStoreWindow; }

  // What every start reads of the current folder, the window's and the
  // terminal's: Euro.cfg, then the table, built for the CFP mode it names and
  // keeping the rows it hides.
  void OpenFiles();
  // The rates a start shows: with the shared file as the source, fetched from
  // it (UpdateRates), as each start with that source does; else read from the
  // local rate file, then, where `bUpdate`, updated from the source, so that a
  // document listing only some rows keeps the others' rates. False when an
  // update failed, was declined or cancelled.
  bool LoadStartRates(bool bUpdate);

  // Euro.cfg (m_settings.m_strConfigFile, in the current directory).
  void LoadConfig();
  void SaveConfig();

  // Euro.htm (m_settings.m_strRateFile, in the current directory).
  void SaveRates();
  void LoadRates();
  // The date and the rates of a fetched text: its scanner and its last step are
  // those of a rate update of such a text (UpdateRates), which also checks,
  // rounds to the file's six decimals and stores them first.
  void ApplyRateText(const std::string& text);
  // The rates of `table` (by default the converter's) as SaveRates writes them,
  // dated `date`; WriteFile's result.
  int WriteRateFile(const std::string& date) const;
  int WriteRateFile(const std::string& date, const CurrencyTable& table) const;

  // Fetches the rates from the shared path or over HTTP (button 1122). True when
  // they were applied; false when the update failed, was declined or cancelled,
  // with m_strUpdateFailure saying why in a few words and, unless declined or
  // cancelled, the message box of m_strUpdateMessage shown with the reason.
  // A fetched text counts only when it brings rates: an ECB document (see
  // reference_rates.h) or a text of the rate file's keys, dated from the
  // built-in rates' day to tomorrow, giving a floating row a usable rate. Then
  // the local rate file is written in SaveRates's form with the text's date,
  // and only once it is written are the rates applied, so that the next start
  // reads what the window shows.
  bool UpdateRates();
  std::string m_strUpdateFailure;
  std::string m_strUpdateMessage;
  // m_strUrl as the converter shows it, in its question, its progress dialog and
  // the command line's reason: without a user name and password.
  std::string UrlShown() const { return WithoutCredentials(m_strUrl); }

  // Bounds of the download of a rate update.
  HttpLimits m_httpLimits;
  // Tests only: the certificate authorities an https download trusts instead of
  // the system's store (CHttpPage::m_strAuthorityFile).
  std::string m_strHttpAuthorityFile;

 private:
  // The rates a text gives the rows: table index and rate, NO_RATE where the
  // value is no usable rate.
  using RowRates = std::vector<std::pair<int, double>>;

  // The scanner of a fetched text: the first run of date characters of `text`,
  // and in `rates` the rate of every row that takes one (TakesRate) whose key it
  // finds.
  std::string ScanRateText(const std::string& text, RowRates& rates) const;
  // The date as the window shows it: a short date of the shared file with the
  // file's time below it.
  std::string ShownRateDate(const std::string& date, const std::string& fileTime) const;
  // The rates and the date of a text or a document applied, as ApplyRateText and
  // a rate update both end: the rows' rates, the shared file's time and the date
  // shown (ShownRateDate).
  void ApplyRates(const RowRates& rates, const std::string& date, const std::string& fileTime);
  // Gives the rows their rates; a row left without one loses its amount too,
  // which was converted at the rate it no longer has.
  static void SetRates(CurrencyTable& table, const RowRates& rates);
  // The rates of a fetched text, stored, then applied (see UpdateRates); false,
  // with m_strUpdateFailure, and nothing changed when it brings none or the
  // rate file cannot be written.
  bool TakeFetchedRates(const std::string& text, const std::string& fileTime);
  // Shows `message` with the reason below it; false.
  bool FailUpdate(const std::string& message, unsigned nType,
                  const std::string& caption = std::string());

  StoreWindow* m_pStoreWindow;
};

}  // namespace tallimer
