// The converter's state together with its files: the configuration Euro.cfg, the
// rate file Euro.htm and the rate update. The main window derives from this class;
// like the engine, it reaches the window only through IConverterWindow.
#pragma once

#include <string>

#include "converter_core.h"
#include "http_page.h"

namespace tallimer {

class CConverterStore : public CConverterCore {
 public:
  explicit CConverterStore(IConverterWindow* pWindow) : CConverterCore(pWindow) {}

  // Euro.cfg (m_settings.m_strConfigFile, in the current directory).
  void LoadConfig();
  void SaveConfig();

  // Euro.htm (m_settings.m_strRateFile, in the current directory).
  void SaveRates();
  void LoadRates();
  void ApplyRateText(const std::string& text);

  // Fetches the rate file from the shared path or over HTTP (button 1122).
  void UpdateRates();

  // Bounds of the download of a rate update.
  HttpLimits m_httpLimits;
  // Tests only: the certificate authorities an https download trusts instead of
  // the system's store (CHttpPage::m_strAuthorityFile).
  std::string m_strHttpAuthorityFile;
};

}  // namespace tallimer
