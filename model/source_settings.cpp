// SPDX-License-Identifier: GPL-3.0-or-later
#include "source_settings.h"

namespace tallimer {

std::string g_strHostAddress;

const char* const HEAD_OFFICE_PREFIX = TALLIMER_HEAD_OFFICE_PREFIX;
const char* const HEAD_OFFICE_SHARED_FILE = TALLIMER_SHARED_FILE;
const char* const DEFAULT_INTERNET_URL = TALLIMER_INTERNET_URL;
const char* const DEFAULT_INTRANET_URL = "http://" TALLIMER_INTRANET_HOST "/euro/";

namespace {

// Whether the address begins with the prefix; a shorter address never matches.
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
  // The address's first five characters against the whole prefix.
  if (g_strHostAddress.size() >= 5 && g_strHostAddress.substr(0, 5) == HEAD_OFFICE_PREFIX) {
    m_strSharedFile = HEAD_OFFICE_SHARED_FILE;
    m_nFileType = RATE_SHARED_FILE;
  } else if (StartsWith(g_strHostAddress, "172.")) {
    m_nFileType = RATE_INTRANET_URL;
  }
}

}  // namespace tallimer
