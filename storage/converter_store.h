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
  // The table's rates as SaveRates writes them, dated `date`; WriteFile's result.
  int WriteRateFile(const std::string& date);
  // The European Central Bank's daily reference rates (reference_rates.h): each
  // row without a fixed rate that the document lists takes its rate, the date
  // shown is the document's, and the local rate file is the table's, dated so.
  // False, with m_strUpdateFailure set, when the document is unreadable or lists
  // none of those rows: then nothing changes.
  bool ApplyReferenceRates(const std::string& text);

  // Fetches the rates from the shared path or over HTTP (button 1122). True when
  // they were applied; false when the update failed, was declined or cancelled,
  // with m_strUpdateFailure saying why.
  bool UpdateRates();
  std::string m_strUpdateFailure;

  // Bounds of the download of a rate update.
  HttpLimits m_httpLimits;
  // Tests only: the certificate authorities an https download trusts instead of
  // the system's store (CHttpPage::m_strAuthorityFile).
  std::string m_strHttpAuthorityFile;
};

}  // namespace tallimer
