// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "accessible_checks.h"
#include "converter_store.h"
#include "currency_rows.h"
#include "layout_checks.h"
#include "modal_script.h"
#include "palettes.h"
#include "qstring_print.h"
#include "recorded_main_window.h"
#include "scoped_temp_dir.h"
#include "scripted_boxes.h"
#include "settings_dlg.h"
#include "system_information.h"
#include "text_codec.h"

namespace tallimer {
namespace {

using Converter = test::RecordedMainWindow;

using namespace test::currency_rows;
using platform::SystemInfoPrograms;

const QColor BLUE_COLOR(0, 0, 255);
const QColor YELLOW_COLOR(255, 255, 0);

// Splits at each CR LF and drops the separators. `start` moves two past each match, so after
// "a\r\nb\r\n" it stands at 6, the size of the text. Anything left behind the last CR LF is
// reported as a failure and is not returned as a line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "the last line ends in CR LF";
  return lines;
}

class SettingsTest : public ::testing::Test {
 protected:
  // The rows must exist before a test changes one by its index or asks for the listing.
  SettingsTest() { conv.BuildCurrencyTable(); }

  static QLineEdit* Edit(CSettingsDlg& dlg, int id) { return dlg.ItemAs<QLineEdit>(id); }
  static void Click(CSettingsDlg& dlg, int id) { QTest::mouseClick(dlg.Item(id), Qt::LeftButton); }
  // Typing goes through the widget's own key handling, one key at a time. The field is cleared
  // first because the dialog opens with a value in it, which the new text would otherwise join.
  static void Retype(CSettingsDlg& dlg, int id, const QString& text) {
    Edit(dlg, id)->clear();
    QTest::keyClicks(Edit(dlg, id), text);
  }
  // Runs the window's command and plays `script` on its dialog.
  bool Settings(const std::function<void(CSettingsDlg&)>& script) {
    // The result tells whether the dialog was driven, so callers wrap it in EXPECT_TRUE. A script
    // has to close the dialog itself, since the command returns only after that.
    return test::DriveModal<CSettingsDlg>([&] { OnSettings(conv); }, script);
  }

  test::ScopedTempDir dir;  // first: the files are written here
  Converter conv;
  test::ScriptedBoxes boxes;
};

// ------------------------------------------------------------------- the listing

TEST_F(SettingsTest, ListingHasTheDateTheHeaderAndEveryRow) {
  // Hiding a row must not take it out of the listing. The row is still looked up below, at its
  // usual place.
  conv.m_currencies[USD].m_bHidden = true;
  const std::vector<std::string> lines = Lines(SettingsListing(conv));
  // One date line, one header line and 23 currency rows make 25, so the row of a currency is at 2
  // plus its index.
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "Last update: 04/01/2001");
  EXPECT_EQ(lines[1], "Country Name      Amount For 1 Euro");
  // Name padded to 15, a blank, the rate in 15 with six decimals, code, currency.
  EXPECT_EQ(lines[2 + EUR], "European" + std::string(15, ' ') + "1.000000 EU Euro");
  // The 14 blanks are 9 that pad the six letters to 15, the separating blank, and 4 in front of
  // the 11 characters of 1936.270000 in a field of 15.
  EXPECT_EQ(lines[2 + ITL], "Italia" + std::string(14, ' ') + "1936.270000 IT Lira italiana");
  EXPECT_EQ(lines[2 + USD], "USA" + std::string(20, ' ') + "0.945050 US US dollar");  // hidden
  // A longer name is not cut: it pushes the rate field to the right.
  EXPECT_EQ(lines[2 + HKD], "Hong Kong Territory        7.371000 HK Hong Kong dollar");
}

// Checks both sides of the padding limit: a name that fills its 15 characters exactly and one that
// is a character longer.
TEST_F(SettingsTest, ANameOfFifteenCharactersRunsStraightIntoTheRateField) {
  conv.m_currencies[GBP].m_strCountryName = "ABCDEFGHIJKLMNO";
  conv.m_currencies[USD].m_strCountryName = "ABCDEFGHIJKLMNOP";
  const std::vector<std::string> lines = Lines(SettingsListing(conv));
  // No padding is left at 15 characters. The eight blanks are the separator and the seven that
  // fill the field of 15 in front of 0.629750. The 16-letter name below has the same eight, so its
  // rate stands one column further right.
  EXPECT_EQ(lines[2 + GBP], "ABCDEFGHIJKLMNO        0.629750 GB Pound sterling");
  EXPECT_EQ(lines[2 + USD], "ABCDEFGHIJKLMNOP        0.945050 US US dollar");
}

TEST_F(SettingsTest, ADateWithTheSharedFilesTimeTakesTwoLines) {
  // The CR LF inside the date is written out as it is. It adds one line, and the header moves from
  // index 1 to index 2.
  conv.m_strRateDate = "05/02/2001\r\n10:11:12";
  const std::vector<std::string> lines = Lines(SettingsListing(conv));
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[0], "Last update: 05/02/2001");
  EXPECT_EQ(lines[1], "10:11:12");
  EXPECT_EQ(lines[2], "Country Name      Amount For 1 Euro");
}

// ----------------------------------------------------------------- the dialog

TEST_F(SettingsTest, OpensWithTheListingTheSettingsAndTheFocusOnCancel) {
  // The settings are changed before the dialog opens, because it shows the values the window holds
  // at that moment. The two web addresses are left alone and must appear as the defaults.
  conv.m_settings.m_nFileType = RATE_INTRANET_URL;
  conv.m_settings.m_strSharedFile = "m:\\tallimer\\euro.htm";
  // The literal is split because "a" is a hex digit and would be read as part of the escape. The
  // byte F1 is the Windows-1252 n with tilde, which the field must show as the character written
  // C3 B1 in UTF-8.
  conv.m_settings.m_strWebCountry =
      "Espa\xF1"
      "a";
  const SourceSettings before = conv.m_settings;
  EXPECT_TRUE(Settings([this](CSettingsDlg& dlg) {
    EXPECT_EQ(dlg.parentWidget(), static_cast<QWidget*>(&conv));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Current currencies and settings"));
    auto* listing = dlg.ItemAs<QPlainTextEdit>(IDC_SET_LISTING);
    EXPECT_TRUE(listing->isReadOnly());
    // The text widget gives its lines back separated by LF alone, so the CR LF of the listing is
    // converted before comparing.
    EXPECT_EQ(listing->toPlainText(), platform::FromAnsi(SettingsListing(conv))
                                          .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(Edit(dlg, IDC_SET_SHAREDFILE)->text(), QStringLiteral("m:\\tallimer\\euro.htm"));
    EXPECT_EQ(Edit(dlg, IDC_SET_INTRANET)->text(), QString::fromLatin1(DEFAULT_INTRANET_URL));
    EXPECT_EQ(Edit(dlg, IDC_SET_INTERNET)->text(), QString::fromLatin1(DEFAULT_INTERNET_URL));
    EXPECT_EQ(Edit(dlg, IDC_SET_WEBCOUNTRY)->text(), QString::fromUtf8("Espa\xC3\xB1"
                                                                       "a"));
    EXPECT_FALSE(dlg.ItemAs<QRadioButton>(IDC_SET_RADIO_SHARED)->isChecked());
    EXPECT_TRUE(dlg.ItemAs<QRadioButton>(IDC_SET_RADIO_INTRANET)->isChecked());
    EXPECT_FALSE(dlg.ItemAs<QRadioButton>(IDC_SET_RADIO_INTERNET)->isChecked());
    EXPECT_EQ(dlg.focusWidget(), dlg.Item(IDCANCEL));
    // Cancel ends the modal run. The settings are then compared with the copy taken before, and no
    // configuration file may have appeared.
    Click(dlg, IDCANCEL);
  }));
  EXPECT_EQ(conv.m_settings.m_nFileType, before.m_nFileType);
  EXPECT_EQ(conv.m_settings.m_strWebCountry, before.m_strWebCountry);
  EXPECT_FALSE(std::filesystem::exists("Euro.cfg"));
}

TEST_F(SettingsTest, SavingTheIntranetSourceWritesItAtOnce) {
  // The Yes is queued before the dialog runs, because the question comes up while Save is being
  // clicked.
  boxes.answers = {IDYES};
  EXPECT_TRUE(Settings([](CSettingsDlg& dlg) {
    Click(dlg, IDC_SET_RADIO_INTRANET);
    Retype(dlg, IDC_SET_INTRANET, QStringLiteral("http://rates.test/euro/"));
    // The shared path is changed although the intranet source is chosen. All locations are stored,
    // not just the one in use.
    Retype(dlg, IDC_SET_SHAREDFILE, QStringLiteral("/srv/rates/Euro.htm"));
    Click(dlg, IDC_SET_SAVE);
    EXPECT_FALSE(dlg.isVisible());
  }));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Are you sure to save your new values");
  EXPECT_EQ(boxes.boxes[0].type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(boxes.boxes[0].caption, platform::ApplicationCaption());

  EXPECT_EQ(conv.m_settings.m_nFileType, RATE_INTRANET_URL);
  EXPECT_EQ(conv.m_settings.m_strIntranetUrl, "http://rates.test/euro/");
  // Neither name was typed as such in the dialog. Both must be in the settings once the save is
  // done.
  EXPECT_EQ(conv.m_settings.m_strRateFile, "Euro.htm");
  EXPECT_EQ(conv.m_settings.m_strConfigFile, "Euro.cfg");
  const std::string cfg = test::ReadBytes("Euro.cfg");
  // Each line of the file ends in CR CR LF. The search text includes the end of the line before,
  // so the key must start its line and the value must fill the rest.
  EXPECT_NE(cfg.find("\r\r\nFileType=2\r\r\n"), std::string::npos) << cfg;
  // The stored keys are crossed: SharedFile holds the intranet URL.
  EXPECT_NE(cfg.find("\r\r\nSharedFile=http://rates.test/euro/\r\r\n"), std::string::npos) << cfg;
  // The other half of the crossing: the shared path typed above is stored under IntranetURL.
  EXPECT_NE(cfg.find("\r\r\nIntranetURL=/srv/rates/Euro.htm\r\r\n"), std::string::npos) << cfg;
}

TEST_F(SettingsTest, WaysOfClosingThatSaveNothing) {
  struct Case {
    const char* name;
    std::function<void(CSettingsDlg&)> close;
  };
  // Builds one closing action per control. The id is captured by value, because the returned
  // function is called after this lambda has ended.
  const auto enterIn = [](int id) {
    return [id](CSettingsDlg& dlg) {
      dlg.Item(id)->setFocus();
      QTest::keyClick(dlg.Item(id), Qt::Key_Return);
    };
  };
  const Case cases[] = {
      {"No, then Cancel",
       [this](CSettingsDlg& dlg) {
         // After a No the dialog stays open and keeps what was typed, so this case needs Cancel as
         // a second step to close.
         boxes.answers = {IDNO};
         Click(dlg, IDC_SET_SAVE);
         EXPECT_TRUE(dlg.isVisible());
         EXPECT_EQ(Edit(dlg, IDC_SET_WEBCOUNTRY)->text(), QStringLiteral("Nowhere"));
         Click(dlg, IDCANCEL);
       }},
      {"Enter in the shared file path", enterIn(IDC_SET_SHAREDFILE)},
      {"Enter in the intranet URL", enterIn(IDC_SET_INTRANET)},
      {"Enter in the internet URL", enterIn(IDC_SET_INTERNET)},
      {"Enter in the web country", enterIn(IDC_SET_WEBCOUNTRY)},
      {"Enter in the listing", enterIn(IDC_SET_LISTING)},
      {"Esc", [](CSettingsDlg& dlg) { QTest::keyClick(&dlg, Qt::Key_Escape); }},
      {"the close box", [](CSettingsDlg& dlg) { dlg.close(); }},
  };
  // The cases share one converter. This works because none of them may save: each must find the
  // default source and country unchanged, and a case that did save would also fail those after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.boxes.clear();
    EXPECT_TRUE(Settings([&c](CSettingsDlg& dlg) {
      // The source and the country are both changed before closing, so a save by mistake would
      // show in the settings as well as in the file.
      Click(dlg, IDC_SET_RADIO_SHARED);
      Retype(dlg, IDC_SET_WEBCOUNTRY, QStringLiteral("Nowhere"));
      c.close(dlg);
      EXPECT_FALSE(dlg.isVisible());
    }));
    EXPECT_EQ(conv.m_settings.m_nFileType, RATE_INTERNET_URL);
    EXPECT_EQ(conv.m_settings.m_strWebCountry, "Suisse");
    EXPECT_FALSE(std::filesystem::exists("Euro.cfg"));
  }
}

// Enter saves only when Save itself has the focus. In the fields and the listing the same key
// closes the dialog without saving, as the test above shows.
TEST_F(SettingsTest, EnterOnTheFocusedSaveButtonSaves) {
  boxes.answers = {IDYES};
  EXPECT_TRUE(Settings([](CSettingsDlg& dlg) {
    Retype(dlg, IDC_SET_WEBCOUNTRY, QStringLiteral("France"));
    dlg.Item(IDC_SET_SAVE)->setFocus();
    QTest::keyClick(dlg.Item(IDC_SET_SAVE), Qt::Key_Return);
  }));
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(conv.m_settings.m_strWebCountry, "France");
  EXPECT_TRUE(std::filesystem::exists("Euro.cfg"));
}

TEST_F(SettingsTest, LongAndOddValuesAreSavedAndReadBackAsTheFileAllows) {
  // The pattern has three characters, so 3334 repeats give 10,002 and the cut leaves 10,000. The
  // accented letter takes two bytes in UTF-8 but one in Windows-1252, so the expected text also
  // has 10,000 bytes.
  const QString longValue = QString::fromUtf8("\xC3\xA9/x").repeated(3334).left(10000);
  struct Case {
    const char* name;
    QString typed;
    std::string readBack;  // Windows-1252
  };
  const Case cases[] = {
      {"10,000 characters", longValue, platform::ToAnsi(longValue)},
      // The reader cuts a value at its first "=".
      {"an equals sign", QStringLiteral("http://rates.test/?page=euro"), "http://rates.test/?page"},
      // A line break cannot enter the file as a line of its own.
      {"a line break", QStringLiteral("http://a.test/\nFileType=1"), "http://a.test/FileType"},
      // A character Windows-1252 cannot hold.
      {"a Greek letter",
       QString::fromUtf8("\xCE\xB1"
                         "bc"),
       "?bc"},
  };
  const std::vector<int> ids = {IDC_SET_SHAREDFILE, IDC_SET_INTRANET, IDC_SET_INTERNET,
                                IDC_SET_WEBCOUNTRY};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.answers = {IDYES};
    EXPECT_TRUE(Settings([&](CSettingsDlg& dlg) {
      // The same text goes into all four fields, so the crossed keys in the file make no
      // difference to the values expected here.
      for (const int id : ids) {
        Edit(dlg, id)->clear();
        Edit(dlg, id)->insert(c.typed);  // as typed or pasted
      }
      Click(dlg, IDC_SET_SAVE);
    }));
    // A new converter loads the file, so the check covers what was stored and not what the first
    // converter still has in memory.
    Converter reread;
    reread.LoadConfig();
    const SourceSettings& s = reread.m_settings;
    // The typed "FileType=1" must not have changed the stored source, which is still the default.
    EXPECT_EQ(s.m_nFileType, RATE_INTERNET_URL);
    for (const std::string* value :
         {&s.m_strSharedFile, &s.m_strIntranetUrl, &s.m_strInternetUrl, &s.m_strWebCountry}) {
      EXPECT_EQ(*value, c.readBack);
    }
  }
}

TEST_F(SettingsTest, SourceRadioButtonsFollowTheSettings) {
  for (const int source : {RATE_SHARED_FILE, RATE_INTRANET_URL, RATE_INTERNET_URL}) {
    SCOPED_TRACE(source);
    SourceSettings settings;
    settings.m_nFileType = source;
    // The dialog is set up without a modal run. It is given the settings first, then OnInitDialog
    // is called, and only after that are the buttons looked at.
    CSettingsDlg dlg;
    dlg.SetSettings(settings);
    dlg.OnInitDialog();
    const std::vector<int> ids = {IDC_SET_RADIO_SHARED, IDC_SET_RADIO_INTRANET,
                                  IDC_SET_RADIO_INTERNET};
    for (int i = 0; i < 3; ++i) {
      // The sources are numbered from 1 and the buttons here from 0. The intranet source, 2, must
      // check the button at index 1 and leave the other two unchecked.
      EXPECT_EQ(dlg.ItemAs<QRadioButton>(ids[i])->isChecked(), i == source - 1) << ids[i];
    }
    SourceSettings out;
    // GetSettings returns false as long as nothing has been saved, so a caller can tell a
    // cancelled dialog from a confirmed one.
    EXPECT_FALSE(dlg.GetSettings(out));  // nothing confirmed yet
  }
}

// The chosen source is seen at once: a dark dot in a light circle, the label
// yellow on blue, under a light and under a dark desktop palette.
TEST_F(SettingsTest, CheckedSourceShowsADarkDotInALightCircle) {
  for (const auto& [paletteName, palette] : test::DesktopPalettes()) {
    SCOPED_TRACE(paletteName);
    // The palette has to be in place before the dialog is built, and it is put back at the end of
    // each round.
    const test::ScopedAppPalette desktop(palette);
    SourceSettings settings;
    settings.m_nFileType = RATE_INTRANET_URL;
    CSettingsDlg dlg;
    dlg.SetSettings(settings);
    dlg.OnInitDialog();
    dlg.show();
    // One unchecked and one checked button are enough: the shared source must show an empty circle
    // and the intranet source a dot.
    for (const int id : {IDC_SET_RADIO_SHARED, IDC_SET_RADIO_INTRANET}) {
      SCOPED_TRACE(id);
      auto* radio = dlg.ItemAs<QRadioButton>(id);
      // The style computes the two rectangles from this option, so it must first take over the
      // state and size of the button.
      QStyleOptionButton option;
      option.initFrom(radio);
      const QRect indicator =
          radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
      // The contents rectangle is cut to the button, since the image taken below has no pixels
      // outside it.
      const QRect label = radio->style()
                              ->subElementRect(QStyle::SE_RadioButtonContents, &option, radio)
                              .intersected(radio->rect());
      const QImage image = radio->grab().toImage();
      const QPoint centre = indicator.center() + QPoint(1, 1);  // where the dot is drawn
      // Widget positions are used directly as pixel positions in the grabbed image. That holds at
      // a device pixel ratio of 1.
      const QColor middle = image.pixelColor(centre);
      // Between the dot and the outline.
      const QColor ring = image.pixelColor(centre + QPoint(indicator.width() * 3 / 10, 0));
      // The ring is sampled three tenths of the indicator's width from the centre, 4 pixels for a
      // width of 16. It must be light whether the button is checked or not.
      EXPECT_GT(ring.lightness(), 200) << ring.name().toStdString();
      if (radio->isChecked()) {
        EXPECT_LT(middle.lightness(), 100) << middle.name().toStdString();
      } else {
        EXPECT_GT(middle.lightness(), 200) << middle.name().toStdString();
      }
      // The background covers more of the label than its letters do, so blue must be the most
      // frequent colour, while for yellow a single pixel is enough.
      EXPECT_EQ(test::MostFrequentColor(image, label), BLUE_COLOR);
      EXPECT_TRUE(test::HasPixelOf(image, label, YELLOW_COLOR));
    }
  }
}

TEST_F(SettingsTest, SystemInformationStartsTheFirstProgramThatRuns) {
  using R = platform::LaunchResult;
  // `results` scripts single programs and `otherwise` answers for the rest. `tries` is the number
  // of launches expected, and `message` tells whether the apology must appear.
  struct Case {
    const char* name;
    std::vector<std::pair<QString, R>> results;
    R otherwise;
    size_t tries;
    bool message;
  };
  const size_t all = SystemInfoPrograms().size();
  // Only STARTED ends the search. A missing program, a refused one and a failed start all lead on
  // to the next. The entries need at least two programs, and the last one needs a name of its own,
  // because results are looked up by name.
  const Case cases[] = {
      {"none installed", {}, R::NOT_FOUND, all, true},
      {"the first", {{SystemInfoPrograms()[0].program, R::STARTED}}, R::NOT_FOUND, 1, false},
      {"the second after one that cannot run",
       {{SystemInfoPrograms()[0].program, R::PERMISSION_DENIED},
        {SystemInfoPrograms()[1].program, R::STARTED}},
       R::NOT_FOUND,
       2,
       false},
      {"the last", {{SystemInfoPrograms()[all - 1].program, R::STARTED}}, R::NOT_FOUND, all, false},
      {"none can be started", {}, R::FAILED, all, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.boxes.clear();
    // A new recorder for each case keeps the launches of one case out of the count of the next.
    test::RecordedLaunches launches;
    launches.results = c.results;
    launches.otherwise = c.otherwise;
    CSettingsDlg dlg;
    dlg.OnInitDialog();
    dlg.show();
    Click(dlg, IDC_SET_SYSINFO);
    EXPECT_TRUE(dlg.isVisible());
    // Stops the test if the count is wrong, because the loop below indexes the recorded calls up
    // to `tries`.
    ASSERT_EQ(launches.calls.size(), c.tries);
    for (size_t i = 0; i < c.tries; ++i) {
      EXPECT_EQ(launches.calls[i].program, SystemInfoPrograms()[i].program);
      EXPECT_EQ(launches.calls[i].arguments, SystemInfoPrograms()[i].arguments);
    }
    // The box appears once, after the whole list has been tried, and not once per program. When a
    // program starts, even the last one, there is no box.
    if (c.message) {
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text,
                "I am sorry, but I realize that your software installation is obsolete "
                "!(msinfo32.exe doesn't exist)\r\nContact your system administrator to upgrade "
                "your personal computer");
      EXPECT_EQ(boxes.boxes[0].type, MB_OK | MB_ICONINFORMATION);
      EXPECT_EQ(boxes.boxes[0].caption, platform::ApplicationCaption());
    } else {
      EXPECT_TRUE(boxes.boxes.empty());
    }
  }
}

TEST_F(SettingsTest, ColoursAreYellowOnBlueExceptInTheEditableFields) {
  // OnInitDialog is not called here, so the colours must already be set when the dialog has been
  // constructed.
  CSettingsDlg dlg;
  EXPECT_EQ(dlg.palette().color(QPalette::Window), BLUE_COLOR);
  EXPECT_TRUE(dlg.autoFillBackground());
  auto* listing = dlg.Item(IDC_SET_LISTING);
  // A text widget paints with Base and Text, while labels and radio buttons write with WindowText.
  // This is why different roles are checked for them.
  EXPECT_EQ(listing->palette().color(QPalette::Base), BLUE_COLOR);
  EXPECT_EQ(listing->palette().color(QPalette::Text), YELLOW_COLOR);
  for (const int id : {IDC_SET_RADIO_SHARED, IDC_SET_RADIO_INTRANET, IDC_SET_RADIO_INTERNET}) {
    EXPECT_EQ(dlg.Item(id)->palette().color(QPalette::WindowText), YELLOW_COLOR) << id;
  }
  const QList<QLabel*> labels = dlg.findChildren<QLabel*>();
  // The count guards the loop below, which would pass without checking anything if no label were
  // found.
  EXPECT_EQ(labels.size(), 3);
  for (const QLabel* label : labels) {
    EXPECT_EQ(label->palette().color(QPalette::WindowText), YELLOW_COLOR)
        << label->text().toStdString();
  }
  for (const int id :
       {IDC_SET_SHAREDFILE, IDC_SET_INTRANET, IDC_SET_INTERNET, IDC_SET_WEBCOUNTRY}) {
    // The four fields must not take over the dialog's colours. The test fixes no particular
    // colours for them, only that they differ from blue and yellow.
    EXPECT_NE(dlg.Item(id)->palette().color(QPalette::Base), BLUE_COLOR) << id;
    EXPECT_NE(dlg.Item(id)->palette().color(QPalette::Text), YELLOW_COLOR) << id;
  }
}

TEST_F(SettingsTest, TabOrderAndNoDefaultButton) {
  CSettingsDlg dlg;
  std::vector<int> order;
  // The focus chain of a window is a ring, so the walk starts at Cancel and ends when it comes
  // back to it.
  QWidget* w = dlg.Item(IDCANCEL);
  do {
    // Keeps only tab stops that are direct children of the dialog, which leaves out the inner
    // widgets of compound controls. The object name of a control is its id in decimal, and so the
    // order can be compared as numbers.
    if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->parentWidget() == &dlg) {
      order.push_back(w->objectName().toInt());
    }
    w = w->nextInFocusChain();
  } while (w != dlg.Item(IDCANCEL));
  // The three radio buttons are missing from the expected list. They are reached by their letters
  // and the arrow keys.
  EXPECT_EQ(order, (std::vector<int>{IDCANCEL, IDC_SET_LISTING, IDC_SET_SHAREDFILE,
                                     IDC_SET_INTRANET, IDC_SET_INTERNET, IDC_SET_SAVE,
                                     IDC_SET_SYSINFO, IDC_SET_WEBCOUNTRY}));
  EXPECT_EQ(dlg.Item(IDOK), nullptr);
  for (const QPushButton* button : dlg.findChildren<QPushButton*>()) {
    // Qt turns autoDefault on for push buttons in a dialog, and such a button can be pressed by
    // Enter from another control. Both properties must be off, or Enter in a field could trigger
    // Save.
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
  }
}

// Assistive technology names every field: the listing by what it holds, the
// three locations by the words of their sources, Web Country by its label.
TEST_F(SettingsTest, EveryFieldHasAName) {
  CSettingsDlg dlg;
  // Each location field and its radio button share their words, but the intranet and internet
  // buttons end in an asterisk that the fields do not have.
  const std::pair<int, const char*> names[] = {
      {IDC_SET_LISTING, "Current rates"},
      {IDC_SET_SHAREDFILE, "Shared file path"},
      {IDC_SET_INTRANET, "Intranet Web URL"},
      {IDC_SET_INTERNET, "INTERNET Web URL"},
      {IDC_SET_WEBCOUNTRY, "Web Country"},
      {IDC_SET_RADIO_SHARED, "Shared file path"},
      {IDC_SET_RADIO_INTRANET, "Intranet Web URL *"},
      {IDC_SET_RADIO_INTERNET, "INTERNET Web URL *"},
  };
  for (const auto& [id, name] : names) {
    EXPECT_EQ(test::AccessibleName(dlg.Item(id)), QString::fromLatin1(name)) << id;
  }
  // The name alone does not show where it comes from. This checks that the field has exactly one
  // label relation and that it leads to the label with these words.
  const auto labels =
      test::AccessibleOf(dlg.Item(IDC_SET_WEBCOUNTRY))->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0].first->text(QAccessible::Name), QStringLiteral("Web Country"));
}

// The keyboard reaches the rate sources by their letters, which check them;
// the arrow keys move on among them.
TEST_F(SettingsTest, SourcesAreChosenFromTheKeyboard) {
  boxes.answers = {IDYES};
  EXPECT_TRUE(Settings([](CSettingsDlg& dlg) {
    // Alt shortcuts work only in the active window, so the script waits for activation before it
    // sends a key.
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // The order matters for what follows: S comes last, so the shared source is checked and
    // focused when the arrow key is pressed.
    const std::pair<Qt::Key, int> letters[] = {{Qt::Key_I, IDC_SET_RADIO_INTRANET},
                                               {Qt::Key_E, IDC_SET_RADIO_INTERNET},
                                               {Qt::Key_S, IDC_SET_RADIO_SHARED}};
    for (const auto& [key, id] : letters) {
      SCOPED_TRACE(id);
      QTest::keyClick(dlg.focusWidget(), key, Qt::AltModifier);
      // The check is repeated while events are processed, because the button may take a moment to
      // become checked after the key.
      QTRY_VERIFY(dlg.ItemAs<QRadioButton>(id)->isChecked());
      EXPECT_EQ(dlg.focusWidget(), dlg.Item(id));
    }
    // One step down from the shared source must both focus and check the intranet source.
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(dlg.ItemAs<QRadioButton>(IDC_SET_RADIO_INTRANET)->isChecked());
    EXPECT_EQ(dlg.focusWidget(), dlg.Item(IDC_SET_RADIO_INTRANET));
    // Tab goes on to the template's next tab stop, as from any other control.
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(dlg.focusWidget(), dlg.Item(IDC_SET_SYSINFO));
    // Saving from the keyboard finishes the run. The stored source must then be the one reached by
    // the arrow key, not the last one chosen by letter.
    dlg.Item(IDC_SET_SAVE)->setFocus();
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
  }));
  EXPECT_EQ(conv.m_settings.m_nFileType, RATE_INTRANET_URL);
}

// Positions and sizes follow from the base units of the font, so the font is checked first. Any
// other font would change every number below.
TEST_F(SettingsTest, TemplateLayoutInTheFixedPitchFont) {
  CSettingsDlg dlg;
  const platform::DialogUnits& units = dlg.Units();
  EXPECT_TRUE(dlg.font().fixedPitch());
  // Liberation Mono 10 pt stands in for Courier New 10: base units 8 x 15.
  EXPECT_EQ(units.BaseX(), 8);
  EXPECT_EQ(units.BaseY(), 15);
  // By the Windows rule of four horizontal units to one base width, 235 units at a base of 8 make
  // 470 pixels.
  EXPECT_EQ(dlg.size(), QSize(units.X(235), units.Y(210)));
  const std::vector<int> ids = {IDCANCEL,
                                IDC_SET_LISTING,
                                IDC_SET_SHAREDFILE,
                                IDC_SET_INTRANET,
                                IDC_SET_INTERNET,
                                IDC_SET_SAVE,
                                IDC_SET_RADIO_SHARED,
                                IDC_SET_RADIO_INTRANET,
                                IDC_SET_RADIO_INTERNET,
                                IDC_SET_SYSINFO,
                                IDC_SET_WEBCOUNTRY};
  // The controls are checked against each other, and only the listing is compared with its exact
  // place in the template.
  test::ExpectControlsApart(dlg, ids);
  EXPECT_EQ(dlg.Item(IDC_SET_LISTING)->geometry(), units.Rect(2, 1, 231, 117));
}

}  // namespace
}  // namespace tallimer
