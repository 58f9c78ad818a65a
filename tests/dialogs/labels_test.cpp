// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the dialogs at every scale of the screen: no line shows cut.
#include <gtest/gtest.h>

#include <QLabel>
#include <functional>
#include <memory>

#include "about_box.h"
#include "converter_store.h"
#include "country_values_dlg.h"
#include "recording_store_window.h"
#include "settings_dlg.h"
#include "whole_lines.h"

namespace tallimer {
namespace {

using Converter = test::RecordedStore;

// The dialogs come from factories, so each one is built when its turn comes and destroyed before
// the next. The factories capture conv by reference, so conv must outlive their calls. No dialog
// is shown; OnInitDialog is called directly instead.
TEST(DialogLabelsTest, ShowWholeLinesAtEveryScale) {
  test::CfpModeReset cfp;
  Converter conv;
  conv.BuildCurrencyTable();
  const std::pair<const char*, std::function<std::unique_ptr<TemplateDialog>()>> dialogs[] = {
      {"settings",
       [&] {
         auto dlg = std::make_unique<CSettingsDlg>();
         dlg->m_strListing = SettingsListing(conv);
         dlg->SetSettings(conv.m_settings);
         return dlg;
       }},
      {"country values",
       [&] {
         auto dlg = std::make_unique<CCountryValuesDlg>();
         // The index relies on the order of the entries in the currency table; a reordering there
         // would put another currency in this dialog.
         dlg->SetEntry(conv.m_currencies[4]);  // the French franc, with its CFP box
         return dlg;
       }},
      {"about", [] { return std::make_unique<CAboutBoxDlg>(); }},
  };
  for (const auto& [name, make] : dialogs) {
    SCOPED_TRACE(name);
    const std::unique_ptr<TemplateDialog> dlg = make();
    dlg->OnInitDialog();
    for (QLabel* label : dlg->findChildren<QLabel*>()) {
      // A label that holds a picture has no line of text to measure.
      if (!label->pixmap().isNull()) continue;  // the logo
      SCOPED_TRACE(label->text().toStdString());
      for (const qreal ratio : test::ScaleFactors()) {
        // With the two outer traces, a failure names the dialog, the label's text and the ratio.
        SCOPED_TRACE(ratio);
        test::ExpectWholeLines(*label, ratio);
      }
    }
  }
}

}  // namespace
}  // namespace tallimer
