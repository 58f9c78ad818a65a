// SPDX-License-Identifier: GPL-3.0-or-later
// One HTTP GET of a page whose body is returned as text: the download of a rate
// update. http:// and https:// only (a server's certificate and host name are
// always verified), through the proxy that the environment names (http_proxy,
// https_proxy, no_proxy), never following a redirect.
#pragma once

#include <cstddef>
#include <string>

#include "transfer.h"

namespace tallimer {

// Bounds of one download: a server that does not answer, or answers at a trickle,
// ends it as a failure after these; tests shorten them.
struct HttpLimits {
  long nConnectTimeoutMs = 30000;  // to establish the connection (proxy included)
  long nStallTimeoutSec = 30;      // while less than a byte a second arrives, head included
  long nTotalTimeoutMs = 120000;   // for the whole download, however slowly it trickles in
  std::size_t nMaxBodyBytes = std::size_t{4} << 20;  // a larger answer is refused
};

class CHttpPage {
 public:
  // Credentials of the connection, sent only when set and only when the server asks.
  std::string m_strUser;
  std::string m_strPassword;
  HttpLimits m_limits;
  // Where the download reports the bytes received and learns that it is to stop;
  // none by default. A cancelled download ends at once, as a failure.
  Transfer* m_pTransfer = nullptr;
  // Tests only: a PEM file of the certificate authorities trusted instead of the
  // system's store. Empty (the default, and all that the configuration or the
  // command line can give): the system's store.
  std::string m_strAuthorityFile;

  // Appends the body of the answer to `body` and returns 0 when the server answered
  // 200 or 302 (a redirect is not followed: its own body is the result).
  // Returns -1, without any network access, when `url` is not an http or https
  // URL, and PAGE_NO_TRANSFER_LIBRARY when the transfer library (libcurl, loaded
  // with the first download) cannot be loaded. Any other outcome leaves `body` as it was and
  // returns a positive code: the HTTP status (100 or more) for an answer other than 200 and 302,
  // otherwise the transfer library's error code, below 100 (refused, reset, timed out, cut short,
  // over the limit, cancelled, a certificate that does not verify).
  int GetPage(const std::string& url, std::string& body);
};

// GetPage's result when the transfer library cannot be loaded.
constexpr int PAGE_NO_TRANSFER_LIBRARY = -2;

// What a result of GetPage other than 0 means, in a few words.
std::string DescribePageResult(int nResult);

// The file name of the transfer library, loaded when the first download starts,
// so that a start of the program does not load it and the libraries behind it.
// Tests only: another name, such as one that does not exist; an empty name
// restores the default. Returns the previous name.
std::string SetTransferLibraryFile(const std::string& file);

// The URL that GetPage requests for `url`, as the transfer library sends it: its
// scheme, server, port and object only, never a user name or password. Empty
// when GetPage refuses `url` (-1) or the transfer library cannot be loaded.
std::string RequestedUrl(const std::string& url);

// `url` as it may be shown: without the user name and password of its authority
// ("http://user:pw@host/" shows as "http://host/"). GetPage never sends them.
std::string WithoutCredentials(const std::string& url);

// Whether the last segment of the URL's path names a document (it holds a ".",
// as in eurofxref-daily.xml or Euro.htm) rather than a folder; the host is no
// segment.
bool NamesDocument(const std::string& url);

}  // namespace tallimer
