// SPDX-License-Identifier: GPL-3.0-or-later
#include "http_page.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "late_library.h"

namespace tallimer {
namespace {

constexpr long HTTP_STATUS_OK = 200;
constexpr long HTTP_STATUS_FOUND = 302;

// The functions of the transfer library that a download calls. The library is
// loaded with the first download, not with the program: the window starts
// without it and the two dozen libraries behind it (TLS, Kerberos, LDAP, SSH,
// IDN), which cost a start about a quarter of a bare window's time and 5 MiB.
struct TransferLibrary : LateFunctions {
  TALLIMER_LATE_FUNCTION(global_init, curl_global_init);
  TALLIMER_LATE_FUNCTION(easy_init, curl_easy_init);
  TALLIMER_LATE_FUNCTION(easy_cleanup, curl_easy_cleanup);
  TALLIMER_LATE_FUNCTION(easy_setopt, curl_easy_setopt);
  TALLIMER_LATE_FUNCTION(easy_getinfo, curl_easy_getinfo);
  TALLIMER_LATE_FUNCTION(easy_strerror, curl_easy_strerror);
  TALLIMER_LATE_FUNCTION(url, curl_url);
  TALLIMER_LATE_FUNCTION(url_cleanup, curl_url_cleanup);
  TALLIMER_LATE_FUNCTION(url_get, curl_url_get);
  TALLIMER_LATE_FUNCTION(url_set, curl_url_set);
  TALLIMER_LATE_FUNCTION(free, curl_free);
  TALLIMER_LATE_FUNCTION(slist_append, curl_slist_append);
  TALLIMER_LATE_FUNCTION(slist_free_all, curl_slist_free_all);
  TALLIMER_LATE_FUNCTION(multi_init, curl_multi_init);
  TALLIMER_LATE_FUNCTION(multi_cleanup, curl_multi_cleanup);
  TALLIMER_LATE_FUNCTION(multi_add_handle, curl_multi_add_handle);
  TALLIMER_LATE_FUNCTION(multi_remove_handle, curl_multi_remove_handle);
  TALLIMER_LATE_FUNCTION(multi_perform, curl_multi_perform);
  TALLIMER_LATE_FUNCTION(multi_info_read, curl_multi_info_read);
  TALLIMER_LATE_FUNCTION(multi_poll, curl_multi_poll);
  TALLIMER_LATE_FUNCTION(multi_wakeup, curl_multi_wakeup);
};

// The library's global set-up is not thread-safe on every build: it runs once,
// under the loader's lock.
void SetUpTransferLibrary(const TransferLibrary& api) { api.global_init(CURL_GLOBAL_DEFAULT); }

// By the versioned name of the library the headers describe, as the system's
// loader finds it (the development link "libcurl.so" may not be installed).
LateLibrary<TransferLibrary>& TheTransferLibrary() {
  static LateLibrary<TransferLibrary> library("libcurl.so.4", SetUpTransferLibrary);
  return library;
}

// The loaded library; only called once a download has loaded it.
const TransferLibrary& Curl() { return TheTransferLibrary().Loaded(); }

struct EasyDeleter {
  void operator()(CURL* p) const { Curl().easy_cleanup(p); }
};
struct UrlDeleter {
  void operator()(CURLU* p) const { Curl().url_cleanup(p); }
};
struct ListDeleter {
  void operator()(curl_slist* p) const { Curl().slist_free_all(p); }
};
struct MultiDeleter {
  void operator()(CURLM* p) const { Curl().multi_cleanup(p); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;

bool PartEquals(CURLU* url, CURLUPart part, const char* expected, bool bEmptyWanted) {
  char* value = nullptr;
  if (Curl().url_get(url, part, &value, 0) != CURLUE_OK) return bEmptyWanted;
  const bool bEqual = expected ? std::strcmp(value, expected) == 0 : value[0] == '\0';
  Curl().free(value);
  return bEqual;
}

// The scheme `text` begins with, "http" or "https" followed by "://" in any case
// of ASCII letters (the user's locale may fold "I" to something else); nullptr
// for any other beginning.
const char* WebScheme(const std::string& text) {
  for (const char* scheme : {"http", "https"}) {
    const std::string prefix = std::string(scheme) + "://";
    if (text.size() <= prefix.size()) continue;
    bool bEqual = true;
    for (std::size_t i = 0; i < prefix.size() && bEqual; ++i) {
      const char c =
          text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
      bEqual = c == prefix[i];
    }
    if (bEqual) return scheme;
  }
  return nullptr;
}

// The parsed URL when `text` is an http or https URL naming a host; null
// otherwise. The library refuses blanks and control characters, so nothing of
// the URL can turn into a further request line or header.
UrlHandle ParseWebUrl(const std::string& text) {
  const char* const scheme = WebScheme(text);
  if (scheme == nullptr || text.find('\0') != std::string::npos) return nullptr;
  // The library is lenient about the slashes ("http:///Euro.htm" would name the
  // host Euro.htm): the authority must follow exactly two of them.
  const std::size_t authority = std::strlen(scheme) + 3;
  if (text[authority] == '/' || text[authority] == '\\') return nullptr;
  UrlHandle url(Curl().url());
  if (!url || Curl().url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    return nullptr;
  }
  if (!PartEquals(url.get(), CURLUPART_SCHEME, scheme, false)) return nullptr;
  if (PartEquals(url.get(), CURLUPART_HOST, nullptr, true)) return nullptr;
  // Only the server, the port and the object are taken from the URL. A user name
  // and password in it would go out before any challenge: they are dropped (the
  // connection's own credentials are m_strUser and m_strPassword).
  for (const CURLUPart part : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS}) {
    if (Curl().url_set(url.get(), part, nullptr, 0) != CURLUE_OK) return nullptr;
  }
  return url;
}

// The body as it arrives. Only the answer that will be delivered is kept, and
// never more of it than the limit: a larger one stops the transfer.
struct Download {
  CURL* pEasy = nullptr;
  Transfer* pTransfer = nullptr;
  std::size_t nLimit = 0;
  std::size_t nReceived = 0;
  bool bTooLarge = false;
  std::string body;
};

std::size_t OnBodyData(char* data, std::size_t size, std::size_t count, void* user) {
  Download& download = *static_cast<Download*>(user);
  const std::size_t n = size * count;
  if (n > download.nLimit - download.nReceived) {
    download.bTooLarge = true;
    return 0;  // fails the transfer
  }
  download.nReceived += n;
  if (download.pTransfer != nullptr) download.pTransfer->SetReceived(download.nReceived);
  long nStatus = 0;
  Curl().easy_getinfo(download.pEasy, CURLINFO_RESPONSE_CODE, &nStatus);
  // The body of any other answer (an error page, an authentication challenge
  // that is answered by a further request) is read and dropped.
  if (nStatus == HTTP_STATUS_OK || nStatus == HTTP_STATUS_FOUND) download.body.append(data, n);
  return n;
}

// Runs the transfer of `easy` to its end. It waits for the network in the
// library's own poll, which a Cancel of `pTransfer` wakes at once: the transfer
// ends within moments of it, whatever the server does, and reports
// CURLE_ABORTED_BY_CALLBACK.
CURLcode Perform(CURL* easy, Transfer* pTransfer) {
  const MultiHandle multi(Curl().multi_init());
  if (!multi) return CURLE_OUT_OF_MEMORY;
  if (Curl().multi_add_handle(multi.get(), easy) != CURLM_OK) return CURLE_FAILED_INIT;
  CURLM* const m = multi.get();
  if (pTransfer != nullptr) pTransfer->SetWakeUp([m] { Curl().multi_wakeup(m); });
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  while (pTransfer == nullptr || !pTransfer->IsCancelled()) {
    int nRunning = 0;
    if (Curl().multi_perform(m, &nRunning) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    if (nRunning == 0) {
      int nQueued = 0;
      const CURLMsg* message = Curl().multi_info_read(m, &nQueued);
      result = message != nullptr && message->msg == CURLMSG_DONE ? message->data.result
                                                                  : CURLE_FAILED_INIT;
      break;
    }
    // The library shortens the wait to its next time-out.
    if (Curl().multi_poll(m, nullptr, 0, 1000, nullptr) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
  }
  if (pTransfer != nullptr) {
    pTransfer->SetWakeUp({});
    if (pTransfer->IsCancelled()) result = CURLE_ABORTED_BY_CALLBACK;
  }
  Curl().multi_remove_handle(m, easy);
  return result;
}

}  // namespace

std::string WithoutCredentials(const std::string& url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const std::size_t start = scheme + 3;
  const std::size_t end = std::min(url.find_first_of("/?#", start), url.size());
  // The user information ends at the last "@" of the authority.
  const std::size_t at = url.rfind('@', end - 1);
  if (at == std::string::npos || at < start) return url;
  return url.substr(0, start) + url.substr(at + 1);
}

bool NamesDocument(const std::string& url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  const std::size_t pathStart = url.find_first_of("/?#", scheme + 3);
  if (pathStart == std::string::npos || url[pathStart] != '/') return false;
  const std::size_t pathEnd = std::min(url.find_first_of("?#", pathStart), url.size());
  const std::size_t segment = url.rfind('/', pathEnd - 1) + 1;
  return url.find('.', segment) < pathEnd;
}

std::string DescribePageResult(int nResult) {
  if (nResult == PAGE_NO_TRANSFER_LIBRARY) {
    return "the transfer library " + TheTransferLibrary().File() + " could not be loaded";
  }
  if (nResult < 0) return "not an http or https URL";
  if (nResult >= 100) return "the server answered with the status " + std::to_string(nResult);
  const TransferLibrary* const api = TheTransferLibrary().Get();
  if (api == nullptr) return "error " + std::to_string(nResult) + " of the transfer library";
  return api->easy_strerror(static_cast<CURLcode>(nResult));
}

std::string RequestedUrl(const std::string& url) {
  if (WebScheme(url) == nullptr || TheTransferLibrary().Get() == nullptr) return std::string();
  const UrlHandle parsed = ParseWebUrl(url);
  char* text = nullptr;
  if (!parsed || Curl().url_get(parsed.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) {
    return std::string();
  }
  std::string requested = text;
  Curl().free(text);
  return requested;
}

std::string SetTransferLibraryFile(const std::string& file) {
  return TheTransferLibrary().SetFile(file);
}

int CHttpPage::GetPage(const std::string& url, std::string& body) {
  // Nothing but an http or https URL loads the library.
  if (WebScheme(url) == nullptr) return -1;
  if (TheTransferLibrary().Get() == nullptr) return PAGE_NO_TRANSFER_LIBRARY;
  const UrlHandle parsed = ParseWebUrl(url);
  if (!parsed) return -1;

  const EasyHandle easy(Curl().easy_init());
  if (!easy) return CURLE_FAILED_INIT;
  CURL* const h = easy.get();

  // Exactly these two headers besides the Host header HTTP/1.1 needs; the header
  // list replaces the library's own Accept, and no encoding is offered.
  const HeaderList headers(Curl().slist_append(nullptr, "Accept: text/*"));
  if (!headers || !Curl().slist_append(headers.get(), "User-Agent: CHttpPage")) {
    return CURLE_OUT_OF_MEMORY;
  }

  Download download;
  download.pEasy = h;
  download.pTransfer = m_pTransfer;
  download.nLimit = m_limits.nMaxBodyBytes;

  Curl().easy_setopt(h, CURLOPT_CURLU, parsed.get());
  // HTTP and HTTPS for the request and for anything it could lead to; no
  // redirect is followed anyway, the answer of a 302 being the result itself.
  Curl().easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl().easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // The server's certificate must chain to a trusted authority and name the host
  // of the URL; there is no way around it.
  Curl().easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl().easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!m_strAuthorityFile.empty()) {
    Curl().easy_setopt(h, CURLOPT_CAINFO, m_strAuthorityFile.c_str());
    Curl().easy_setopt(h, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  }
  Curl().easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  Curl().easy_setopt(h, CURLOPT_HTTPGET, 1L);
  Curl().easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  Curl().easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  // No proxy is set here: the library then takes http_proxy, https_proxy,
  // all_proxy and no_proxy from the environment, as other programs of the
  // system do.

  // Time-outs through the library's own clock, without signals: those are unsafe
  // in a program with threads.
  Curl().easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  Curl().easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, m_limits.nConnectTimeoutMs);
  Curl().easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  Curl().easy_setopt(h, CURLOPT_LOW_SPEED_TIME, m_limits.nStallTimeoutSec);
  Curl().easy_setopt(h, CURLOPT_TIMEOUT_MS, m_limits.nTotalTimeoutMs);
  // An announced length over the limit is refused before any of the body is read.
  Curl().easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(download.nLimit));
  Curl().easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBodyData);
  Curl().easy_setopt(h, CURLOPT_WRITEDATA, &download);

  // Credentials go out only when set, and only in answer to the server's
  // challenge (never pre-emptively in clear on every request).
  if (!m_strUser.empty() || !m_strPassword.empty()) {
    Curl().easy_setopt(h, CURLOPT_USERNAME, m_strUser.c_str());
    Curl().easy_setopt(h, CURLOPT_PASSWORD, m_strPassword.c_str());
    Curl().easy_setopt(h, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
  }

  const CURLcode result = Perform(h, m_pTransfer);
  if (download.bTooLarge) return CURLE_FILESIZE_EXCEEDED;
  if (result != CURLE_OK) return static_cast<int>(result);

  long nStatus = 0;
  Curl().easy_getinfo(h, CURLINFO_RESPONSE_CODE, &nStatus);
  if (nStatus != HTTP_STATUS_OK && nStatus != HTTP_STATUS_FOUND) {
    return nStatus > 0 ? static_cast<int>(nStatus) : static_cast<int>(CURLE_WEIRD_SERVER_REPLY);
  }
  body += download.body;
  return 0;
}

}  // namespace tallimer
