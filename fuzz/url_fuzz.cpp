// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a base URL of the rate update. What is shown of it has no user
// name or password, and showing it again changes nothing; what a download
// requests is an http or https URL without them, or nothing, and then the
// download is refused without any access; whether a URL names a document does
// not depend on its user information.
#include <string>

#include "fuzz_support.h"
#include "http_page.h"

namespace tallimer::fuzz {
namespace {

// The authority of a URL: from "://" to the first "/", "?" or "#".
std::string Authority(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return std::string();
  const size_t start = scheme + 3;
  return url.substr(start, url.find_first_of("/?#", start) - start);
}

void Check(const std::string& url) {
  const std::string shown = WithoutCredentials(url);
  FUZZ_CHECK(Authority(shown).find('@') == std::string::npos, url + " shows as " + shown);
  FUZZ_CHECK(WithoutCredentials(shown) == shown, shown);
  FUZZ_CHECK(NamesDocument(shown) == NamesDocument(url), url);

  const std::string requested = RequestedUrl(url);
  if (requested.empty()) {
    // Refused before any access: a download of it ends at once.
    CHttpPage page;
    std::string body = "before";
    const int nResult = page.GetPage(url, body);
    FUZZ_CHECK(nResult == -1 || nResult == PAGE_NO_TRANSFER_LIBRARY, url);
    FUZZ_CHECK(body == "before", url);
    return;
  }
  FUZZ_CHECK(requested.rfind("http://", 0) == 0 || requested.rfind("https://", 0) == 0, requested);
  const std::string authority = Authority(requested);
  FUZZ_CHECK(!authority.empty() && authority.find('@') == std::string::npos, requested);
  FUZZ_CHECK(requested.find_first_of(std::string(" \r\n\t\0", 5)) == std::string::npos, requested);
  FUZZ_CHECK(RequestedUrl(requested) == requested, requested);
}

}  // namespace
}  // namespace tallimer::fuzz

FUZZ_TARGET_OF_BYTES(tallimer::fuzz::Check)
