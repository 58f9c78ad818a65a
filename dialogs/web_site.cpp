// SPDX-License-Identifier: GPL-3.0-or-later
#include "web_site.h"

#include "about_box.h"
#include "converter_store.h"
#include "desktop_open.h"
#include "http_page.h"
#include "text_codec.h"
#include "win_types.h"

namespace tallimer {

void OpenWebSite(ConverterStore& conv) {
  const SourceSettings& settings = conv.m_settings;
  const std::string question = "Access to the Vantorq " + settings.m_strWebCountry +
                               " Web site\r\nClick Yes to access the internet WEB server " +
                               settings.m_strInternetUrl +
                               "\r\nClick No to access the Intranet Web server " +
                               settings.m_strIntranetUrl + "\r\n" + "Otherwise click Cancel";
  const int answer = conv.Window().MessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer != IDYES && answer != IDNO) return;

  conv.m_strUrl = answer == IDYES ? settings.m_strInternetUrl : settings.m_strIntranetUrl;
  // The internet server is a web site to visit: where the stored address names
  // a document of rates (the bank's XML), the product's page stands for it.
  if (answer == IDYES && NamesDocument(conv.m_strUrl)) conv.m_strUrl = ABOUT_PAGE_TARGET;
  // A browser that cannot be started is not reported.
  if (conv.m_strUrl.empty()) {
    // The desktop's browser on its own start page.
    platform::StartApplicationFor(QStringLiteral("x-scheme-handler/http"));
  } else {
    platform::OpenWithDesktop(platform::FromAnsi(conv.m_strUrl));
  }
}

}  // namespace tallimer
