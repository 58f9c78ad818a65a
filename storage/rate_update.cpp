// SPDX-License-Identifier: GPL-3.0-or-later
// The rate update: the rates of a rate file, or of the European Central Bank's
// daily reference rates, from the shared path or from the intranet or internet
// server, kept as the local rate file in its own form and applied.
#include <cstdlib>
#include <ctime>
#include <string>

#include "converter_store.h"
#include "cstring_util.h"
#include "http_page.h"
#include "rate_age.h"
#include "reference_rates.h"
#include "resource_ids.h"
#include "shared_file.h"
#include "text_file.h"
#include "transfer.h"
#include "win_types.h"

namespace tallimer {
namespace {

// A modification time in local time, "hh:mm:ss"; false when it has none.
bool LocalTimeOfDay(std::time_t time, std::string& text) {
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) return false;
  text = Format("%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return true;
}

// The URL of the rate file under `base`: a base that names a document, such as
// a published XML file, is that document; any other base is followed by the
// file's name, without a slash put between.
std::string RateFileUrl(const std::string& base, const std::string& rateFile) {
  return NamesDocument(base) ? base : base + rateFile;
}

// "4 MiB", or the bytes where they are no whole number of MiB.
std::string SizeText(std::size_t nBytes) {
  constexpr std::size_t MIB = std::size_t{1} << 20;
  return nBytes % MIB == 0 ? Format("%zu MiB", nBytes / MIB) : Format("%zu bytes", nBytes);
}

// A reason as a message box ends with it: a sentence of its own.
std::string Sentence(std::string reason) {
  if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z') reason[0] -= 'a' - 'A';
  if (!reason.empty() && reason.back() != '.') reason += '.';
  return reason;
}

// Rates of a day from the built-in rates' (a rate file of an earlier day would
// not replace them at the next start) to tomorrow (the bank's day may be ahead
// of a local date west of it): empty when `day` is one, else why not.
std::string WhyNotCurrent(const CalendarDay& day) {
  CalendarDay builtIn;
  ReadRateDate(BUILTIN_RATE_DATE, builtIn);
  const std::string dated = "the rates are dated " + RateDateText(day);
  if (DayNumber(day) < DayNumber(builtIn)) {
    return dated + ", before the built-in ones of " + BUILTIN_RATE_DATE;
  }
  if (DayNumber(day) > DayNumber(LocalToday()) + 1) return dated + ", after tomorrow";
  return std::string();
}

// A rate as the rate file keeps it, six decimals: applied so, the rate shown is
// the rate the next start reads.
double StoredRate(double rate) { return std::atof(Format("%.6f", rate).c_str()); }

const char* const WEB_FAILED = "Web connection to update currencies values failed";
const char* const WEB_FAILED_CAPTION = "Web Access failed";

}  // namespace

bool ConverterStore::TakeFetchedRates(const std::string& text, const std::string& fileTime) {
  RowRates rates;
  CalendarDay day;
  std::string shown;  // the date as the window shows it
  const char* what = "text";
  if (IsReferenceRateDocument(text)) {
    what = "document";
    ReferenceRates document;
    if (!ReadReferenceRates(text, document, m_strUpdateFailure)) return false;
    for (int i = 0; i < EURO_CURRENCIES; ++i) {
      const CurrencyEntry& row = m_currencies[static_cast<size_t>(i)];
      if (!TakesRate(row)) continue;
      for (const auto& [currency, rate] : document.rates) {
        if (currency != row.m_strIso) continue;
        rates.emplace_back(i, rate);
        break;
      }
    }
    shown = document.strDate;
    ReadRateDate(shown, day);
  } else {
    shown = ScanRateText(text, rates);
    if (!ReadRateDate(shown, day)) {
      m_strUpdateFailure = "the text gives no date of its rates (DD/MM/YYYY)";
      return false;
    }
  }
  if (const std::string why = WhyNotCurrent(day); !why.empty()) {
    m_strUpdateFailure = why;
    return false;
  }
  bool bUsable = false;
  for (auto& [i, rate] : rates) {
    if (!IsUsableRate(rate)) continue;
    rate = StoredRate(rate);
    bUsable = true;
  }
  if (!bUsable) {
    m_strUpdateFailure = Format("the %s gives none of the floating currencies a usable rate", what);
    return false;
  }

  // Stored first: rates that the next start would not read are not shown now.
  CurrencyTable updated = m_currencies;
  SetRates(updated, rates);
  if (WriteRateFile(RateDateText(day), updated) < 0) {
    m_strUpdateFailure = "the rate file " + m_settings.m_strRateFile + " could not be written";
    return false;
  }
  ApplyRates(rates, shown, fileTime);
  return true;
}

bool ConverterStore::LoadStartRates(bool bUpdate) {
  if (m_settings.m_nFileType != RATE_SHARED_FILE) {
    LoadRates();
    if (!bUpdate) return true;
  }
  return UpdateRates();
}

bool ConverterStore::FailUpdate(const std::string& message, unsigned nType,
                                const std::string& caption) {
  m_strUpdateMessage = message;
  Window().MessageBox(message + "\r\n\r\n" + Sentence(m_strUpdateFailure), nType, caption);
  return false;
}

bool ConverterStore::UpdateRates() {
  const SourceSettings& settings = m_settings;
  m_strUpdateFailure.clear();
  m_strUpdateMessage.clear();

  if (settings.m_nFileType == RATE_SHARED_FILE) {
    // Without a path there is nothing to read: the update ends as a success that
    // changes nothing.
    if (!settings.m_strSharedFile.empty()) {
      const std::string unreachable =
          Format("The file '%s' is unreachable !\r\nContact your system administrator",
                 settings.m_strSharedFile.c_str());
      // Read as a download is fetched: a file on a mount that does not answer
      // keeps the window painted and can be cancelled, and it may bring as much
      // as a download may.
      Window().BeginWaitCursor();
      Transfer transfer;
      SharedFileText file;
      SharedFileResult result = SharedFileResult::UNREADABLE;
      const std::string& path = settings.m_strSharedFile;
      const HttpLimits& limits = m_httpLimits;
      Window().RunTransfer(path, transfer,
                           [&] { result = ReadSharedFile(path, limits, transfer, file); });
      Window().EndWaitCursor();
      switch (result) {
        case SharedFileResult::CANCELLED: m_strUpdateFailure = "cancelled"; return false;
        case SharedFileResult::READ:
          if (!file.strText.empty()) break;
          [[fallthrough]];
        case SharedFileResult::UNREADABLE: m_strUpdateFailure = "nothing could be read"; break;
        case SharedFileResult::TOO_LARGE:
          m_strUpdateFailure = "the file is larger than " + SizeText(limits.nMaxBodyBytes);
          break;
        case SharedFileResult::NO_ANSWER:
          m_strUpdateFailure = "the file did not answer in time";
          break;
      }
      if (!m_strUpdateFailure.empty()) return FailUpdate(unreachable, MB_OK | MB_ICONINFORMATION);
      std::string fileTime = m_strFileTime;
      LocalTimeOfDay(file.modified, fileTime);
      if (!TakeFetchedRates(file.strText, fileTime)) {
        return FailUpdate(unreachable, MB_OK | MB_ICONINFORMATION);
      }
    }
  } else {
    m_strUrl = RateFileUrl(settings.m_nFileType == RATE_INTERNET_URL ? settings.m_strInternetUrl
                                                                     : settings.m_strIntranetUrl,
                           settings.m_strRateFile);
    const std::string shown = UrlShown();
    if (Window().MessageBox(
            "Do you want to refresh your exchange values from this Web site\r\n" + shown,
            MB_YESNO | MB_ICONQUESTION) != IDYES) {
      m_strUpdateFailure = "declined";
      return false;
    }
    Window().BeginWaitCursor();
    CHttpPage page;
    page.m_limits = m_httpLimits;
    page.m_strAuthorityFile = m_strHttpAuthorityFile;
    Transfer transfer;
    page.m_pTransfer = &transfer;
    const std::string url = m_strUrl;
    std::string text;
    int nResult = 0;
    // Only the text counts: whatever went wrong, a failure delivers none.
    Window().RunTransfer(shown, transfer,
                         [&page, &url, &text, &nResult] { nResult = page.GetPage(url, text); });
    Window().EndWaitCursor();
    // The user's own Cancel needs no message: it fails the update, silently.
    if (transfer.IsCancelled()) {
      m_strUpdateFailure = "cancelled";
      return false;
    }
    if (text.empty()) {
      m_strUpdateFailure = nResult != 0 ? DescribePageResult(nResult) : "the answer was empty";
    }
    if (text.empty() || !TakeFetchedRates(text, m_strFileTime)) {
      return FailUpdate(WEB_FAILED, MB_OK | MB_ICONSTOP, WEB_FAILED_CAPTION);
    }
  }

  Window().UpdateData(false);
  m_strUrl.clear();
  Window().PlaySound(IDR_WAVE_DONE);
  return true;
}

}  // namespace tallimer
