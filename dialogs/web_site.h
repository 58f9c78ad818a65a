// SPDX-License-Identifier: GPL-3.0-or-later
// The web button: the maker's internet or intranet web server in the browser.
#pragma once

namespace tallimer {

class ConverterStore;

// Button 1133: asks which server, keeps its address in m_strUrl and opens it in
// the desktop's default browser; with an empty address the browser starts on its
// own start page, and for an internet address that names a document (the rates
// themselves) the product's page opens.
void OpenWebSite(ConverterStore& conv);

}  // namespace tallimer
