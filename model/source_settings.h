// SPDX-License-Identifier: GPL-3.0-or-later
// Where the floating exchange rates come from, with defaults chosen by the site
// this machine belongs to (its IPv4 address).
#pragma once

#include <string>

namespace tallimer {

// Stored in Euro.cfg as FileType.
enum RateSource { RATE_SHARED_FILE = 1, RATE_INTRANET_URL = 2, RATE_INTERNET_URL = 3 };

// This machine's first IPv4 address in dotted text, empty when none was found.
// Set once at start-up; read by the site rule.
extern std::string g_strHostAddress;

// Build settings of the installation (see the top-level CMakeLists.txt).
extern const char* const HEAD_OFFICE_PREFIX;  // five characters of a head-office address
extern const char* const HEAD_OFFICE_SHARED_FILE;
extern const char* const DEFAULT_INTERNET_URL;
extern const char* const DEFAULT_INTRANET_URL;

struct SourceSettings {
  int m_nFileType = RATE_INTERNET_URL;  // a RateSource
  std::string m_strRateFile;            // local rate file, also appended to the base URLs
  std::string m_strConfigFile;          // configuration file
  std::string m_strInternetUrl;         // base URL ending in a slash, or a document
  std::string m_strIntranetUrl;         // base URL, ending in a slash
  std::string m_strSharedFile;          // full path of the shared rate file
  std::string m_strWebCountry;          // named in the texts offering the web site

  // The defaults, then the site rule on g_strHostAddress.
  SourceSettings();
};

}  // namespace tallimer
