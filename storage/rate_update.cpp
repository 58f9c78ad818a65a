// The rate update: a fresh copy of the rate file from the shared path or from the
// intranet or internet server, kept as the local rate file and applied.
#include <sys/stat.h>

#include <ctime>
#include <string>

#include "converter_store.h"
#include "cstring_util.h"
#include "http_page.h"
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

}  // namespace

void CConverterStore::UpdateRates() {
  CTextFile file;
  const SourceSettings& settings = m_settings;

  if (settings.m_nFileType == RATE_SHARED_FILE) {
    // Without a path there is nothing to read: the update ends as a success that
    // changes nothing.
    if (!settings.m_strSharedFile.empty()) {
      Window().BeginWaitCursor();
      file.ReadFile(settings.m_strSharedFile);
      Window().EndWaitCursor();
      if (file.m_strText.empty()) {
        Window().MessageBox(Format("The file '%s' is unreachable !\r\nContact your system "
                                   "administrator",
                                   settings.m_strSharedFile.c_str()),
                            MB_OK | MB_ICONINFORMATION);
        return;
      }
      file.WriteFile(settings.m_strRateFile);
      GetModificationTime(settings.m_strSharedFile, m_strFileTime);
    }
  } else {
    // The base URL is used as stored: no slash is put before the file name.
    m_strUrl = (settings.m_nFileType == RATE_INTERNET_URL ? settings.m_strInternetUrl
                                                          : settings.m_strIntranetUrl) +
               settings.m_strRateFile;
    if (Window().MessageBox("Do you want to refresh your exchange values from this Web site\r\n" +
                                WithoutCredentials(m_strUrl),
                            MB_YESNO | MB_ICONQUESTION) != IDYES) {
      return;
    }
    Window().BeginWaitCursor();
    CHttpPage page;
    page.m_limits = m_httpLimits;
    page.m_strAuthorityFile = m_strHttpAuthorityFile;
    CTransfer transfer;
    page.m_pTransfer = &transfer;
    const std::string url = m_strUrl;
    // Only the text counts: whatever went wrong, a failure delivers none.
    Window().RunTransfer(url, transfer,
                         [&page, &url, &file] { page.GetPage(url, file.m_strText); });
    Window().EndWaitCursor();
    // The user's own Cancel needs no message: it fails the update, silently.
    if (transfer.IsCancelled()) return;
    if (file.m_strText.empty()) {
      Window().MessageBox("Web connection to update currencies values failed", MB_OK | MB_ICONSTOP,
                          "Web Access failed");
      return;
    }
    file.WriteFile(settings.m_strRateFile);
  }

  ApplyRateText(file.m_strText);
  Window().UpdateData(false);
  m_strUrl.clear();
  Window().PlaySound(IDR_WAVE_DONE);
}

}  // namespace tallimer
