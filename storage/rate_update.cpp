// The rate update: a fresh copy of the rate file from the shared path or from the
// intranet or internet server, kept as the local rate file and applied; or the
// European Central Bank's daily reference rates, applied and kept as a rate file.
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <string>

#include "converter_store.h"
#include "cstring_util.h"
#include "http_page.h"
#include "reference_rates.h"
#include "resource_ids.h"
#include "text_file.h"
#include "transfer.h"
#include "win_types.h"

namespace tallimer {
namespace {

// The modification time of `path` in local time, "hh:mm:ss"; false when the file
// cannot be examined.
bool GetModificationTime(const std::string& path, std::string& time) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return false;
  std::tm local{};
  if (localtime_r(&status.st_mtime, &local) == nullptr) return false;
  time = Format("%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return true;
}

// The URL of the rate file under `base`: a base whose last path segment names a
// document (it holds a "."), such as a published XML file, is that document;
// any other base is followed by the file's name, without a slash put between.
std::string RateFileUrl(const std::string& base, const std::string& rateFile) {
  const std::size_t scheme = base.find("://");
  if (scheme != std::string::npos) {
    const std::size_t pathStart = base.find_first_of("/?#", scheme + 3);
    if (pathStart != std::string::npos && base[pathStart] == '/') {
      const std::size_t pathEnd = std::min(base.find_first_of("?#", pathStart), base.size());
      const std::size_t segment = base.rfind('/', pathEnd - 1) + 1;
      if (base.find('.', segment) < pathEnd) return base;
    }
  }
  return base + rateFile;
}

}  // namespace

bool CConverterStore::ApplyReferenceRates(const std::string& text) {
  ReferenceRates document;
  if (!ReadReferenceRates(text, document, m_strUpdateFailure)) return false;
  bool bApplied = false;
  for (int i = 0; i < EURO_CURRENCIES; ++i) {
    CurrencyEntry& row = m_currencies[static_cast<size_t>(i)];
    if (row.m_strIso.empty() || row.m_bFixedRate || i == m_nEuroIndex) continue;
    for (const auto& [currency, rate] : document.rates) {
      if (currency != row.m_strIso) continue;
      row.m_dRate = rate;
      bApplied = true;
      break;
    }
  }
  if (!bApplied) {
    m_strUpdateFailure = "the document lists no rate of the floating currencies";
    return false;
  }
  m_strRateDate = document.strDate;
  // As every fetched text is kept, though in the form that LoadRates reads back.
  WriteRateFile(document.strDate);
  return true;
}

bool CConverterStore::UpdateRates() {
  CTextFile file;
  const SourceSettings& settings = m_settings;
  m_strUpdateFailure.clear();

  if (settings.m_nFileType == RATE_SHARED_FILE) {
    // Without a path there is nothing to read: the update ends as a success that
    // changes nothing.
    if (!settings.m_strSharedFile.empty()) {
      Window().BeginWaitCursor();
      file.ReadFile(settings.m_strSharedFile);
      Window().EndWaitCursor();
      if (file.m_strText.empty()) {
        m_strUpdateFailure = "nothing could be read";
        Window().MessageBox(Format("The file '%s' is unreachable !\r\nContact your system "
                                   "administrator",
                                   settings.m_strSharedFile.c_str()),
                            MB_OK | MB_ICONINFORMATION);
        return false;
      }
      file.WriteFile(settings.m_strRateFile);
      GetModificationTime(settings.m_strSharedFile, m_strFileTime);
    }
    ApplyRateText(file.m_strText);
  } else {
    m_strUrl = RateFileUrl(settings.m_nFileType == RATE_INTERNET_URL ? settings.m_strInternetUrl
                                                                     : settings.m_strIntranetUrl,
                           settings.m_strRateFile);
    if (Window().MessageBox("Do you want to refresh your exchange values from this Web site\r\n" +
                                WithoutCredentials(m_strUrl),
                            MB_YESNO | MB_ICONQUESTION) != IDYES) {
      m_strUpdateFailure = "declined";
      return false;
    }
    Window().BeginWaitCursor();
    CHttpPage page;
    page.m_limits = m_httpLimits;
    page.m_strAuthorityFile = m_strHttpAuthorityFile;
    CTransfer transfer;
    page.m_pTransfer = &transfer;
    const std::string url = m_strUrl;
    int nResult = 0;
    // Only the text counts: whatever went wrong, a failure delivers none.
    Window().RunTransfer(url, transfer, [&page, &url, &file, &nResult] {
      nResult = page.GetPage(url, file.m_strText);
    });
    Window().EndWaitCursor();
    // The user's own Cancel needs no message: it fails the update, silently.
    if (transfer.IsCancelled()) {
      m_strUpdateFailure = "cancelled";
      return false;
    }
    bool bFetched = !file.m_strText.empty();
    if (!bFetched) {
      m_strUpdateFailure = nResult != 0 ? DescribePageResult(nResult) : "the answer was empty";
    } else if (IsReferenceRateDocument(file.m_strText)) {
      // A document that cannot be read, or is of no use, is no download of rates.
      bFetched = ApplyReferenceRates(file.m_strText);
    } else {
      file.WriteFile(settings.m_strRateFile);
      ApplyRateText(file.m_strText);
    }
    if (!bFetched) {
      Window().MessageBox("Web connection to update currencies values failed", MB_OK | MB_ICONSTOP,
                          "Web Access failed");
      return false;
    }
  }

  Window().UpdateData(false);
  m_strUrl.clear();
  Window().PlaySound(IDR_WAVE_DONE);
  return true;
}

}  // namespace tallimer
