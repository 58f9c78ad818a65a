#include "source_settings.h"

namespace tallimer {

std::string g_strHostAddress;

const char* const HEAD_OFFICE_PREFIX = TALLIMER_HEAD_OFFICE_PREFIX;
const char* const HEAD_OFFICE_SHARED_FILE = TALLIMER_SHARED_FILE;
const char* const DEFAULT_INTERNET_URL = "http://" TALLIMER_PUBLIC_HOST "/tools/Tallimer/";
const char* const DEFAULT_INTRANET_URL = "http://" TALLIMER_INTRANET_HOST "/euro/";

namespace {

// The address's first `length` characters equal the prefix's; a shorter address
// is compared whole and so never matches.
bool StartsWith(const std::string& address, const std::string& prefix) {
  return address.size() >= prefix.size() && address.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

SourceSettings::SourceSettings()
    : m_nFileType(RATE_INTERNET_URL),
      m_strRateFile("Euro.htm"),
      m_strConfigFile("Euro.cfg"),
      m_strInternetUrl(DEFAULT_INTERNET_URL),
      m_strIntranetUrl(DEFAULT_INTRANET_URL),
      m_strWebCountry("Suisse") {
  const std::string prefix = std::string(HEAD_OFFICE_PREFIX).substr(0, 5);
  if (!prefix.empty() && StartsWith(g_strHostAddress, prefix)) {
    m_strSharedFile = HEAD_OFFICE_SHARED_FILE;
    m_nFileType = RATE_SHARED_FILE;
  } else if (StartsWith(g_strHostAddress, "172.")) {
    m_nFileType = RATE_INTRANET_URL;
  }
}

}  // namespace tallimer
