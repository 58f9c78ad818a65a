// SPDX-License-Identifier: GPL-3.0-or-later
// The rate update's download in the real window, from a server on 127.0.0.1: the
// window stays painted and takes no input meanwhile, a slow download shows its
// progress dialog, and Cancel ends it at once.
#include <sys/stat.h>

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <string>

#include "http_test_server.h"
#include "scoped_environment.h"
#include "transfer_progress.h"
#include "window_fixture.h"

namespace tallimer::test {
namespace {

using Clock = std::chrono::steady_clock;

const char LOCAL_FILE[] = "currencyDate='04/01/2001';\r\r\ncurrencyUSD=0.945050;\r\r\n";
const char RATE_TEXT[] = "currencyDate='05/02/2001';\r\ncurrencyUSD=1.050000;\r\n";

class RateDownloadTest : public WindowTest {
 protected:
  RateDownloadTest() { m_env.ClearProxies(); }

  // The window over the local rate file, its source the internet base `base`.
  CConverterDlg& OpenWithSource(const std::string& base) {
    WriteBytes("Euro.htm", LOCAL_FILE);
    CConverterDlg& dlg = Open();
    dlg.m_settings.m_nFileType = RATE_INTERNET_URL;
    dlg.m_settings.m_strInternetUrl = base;
    return dlg;
  }

  // What the user tries while the download runs: a second update, typing, Esc,
  // and closing the window as the window manager asks for it.
  void TryToInterfere() {
    QTest::mouseClick(Control(IDC_UPDATE), Qt::LeftButton);
    QTest::keyClicks(Field(DEM), "5");
    QTest::keyClick(&Dlg(), Qt::Key_Escape);
    QCloseEvent close;
    QCoreApplication::sendEvent(Dlg().windowHandle(), &close);
  }

  // Nothing the user tried reached the converter, and the window is still open.
  void ExpectNotInterfered(const std::vector<std::string>& names = {"Euro.htm"}) {
    EXPECT_TRUE(Dlg().isVisible());
    EXPECT_EQ(FieldText(DEM), "");
    EXPECT_EQ(m_dir.Names(), names) << "Euro.cfg is written at close";
  }

  // Nothing of the rates changed, nothing was heard, and nothing is left of the
  // update on screen.
  void ExpectTheRatesKept() {
    EXPECT_EQ(ReadBytes("Euro.htm"), LOCAL_FILE);
    EXPECT_EQ(Dlg().m_strRateDate, "04/01/2001");
    EXPECT_DOUBLE_EQ(Dlg().m_currencies[USD].m_dRate, 0.94505);
    EXPECT_TRUE(m_sounds.sounds.empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const platform::MessageBoxRequest& box : m_boxes.boxes) texts.push_back(box.text);
    return texts;
  }

  ScopedEnvironment m_env;
};

// Shows of a progress dialog while it lives.
class ProgressDialogWatch : public QObject {
 public:
  ProgressDialogWatch() { qApp->installEventFilter(this); }
  ~ProgressDialogWatch() override { qApp->removeEventFilter(this); }
  int shown = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<TransferProgressDlg*>(watched) != nullptr) {
      ++shown;
    }
    return false;
  }
};

TEST_F(RateDownloadTest, CancelEndsASilentDownloadAtOnceAndChangesNothing) {
  HttpTestServer server({HttpTestServer::NeverAnswer()});
  const std::string base =
      "http://reader:secret@127.0.0.1:" + std::to_string(server.Port()) + "/euro/";
  CConverterDlg& dlg = OpenWithSource(base);
  dlg.m_httpLimits = HttpLimits();  // the program's own: 30 s before a silent server fails
  m_boxes.answers = {IDYES};

  CancelAtTheProgressDialog user([this] { TryToInterfere(); });
  QTest::mouseClick(Control(IDC_UPDATE), Qt::LeftButton);
  const Clock::duration afterCancel = Clock::now() - user.cancelledAt;

  EXPECT_TRUE(user.bTriedEarly);
  ASSERT_TRUE(user.bCancelled) << "no progress dialog showed";
  // The server's silence could end the download only after 30 s.
  EXPECT_LT(afterCancel, std::chrono::seconds(10));
  EXPECT_EQ(user.source,
            QString::fromStdString("Fetching the exchange values from\nhttp://127.0.0.1:" +
                                   std::to_string(server.Port()) + "/euro/Euro.htm"));
  EXPECT_EQ(user.received, QStringLiteral("0 bytes received"));

  // The question never shows the user name and password either.
  const std::string question =
      "Do you want to refresh your exchange values from this Web site\r\nhttp://127.0.0.1:" +
      std::to_string(server.Port()) + "/euro/Euro.htm";
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{question})
      << "the question only: no second update, no failure";
  ExpectTheRatesKept();
  ExpectNotInterfered();
  EXPECT_EQ(server.Connections(), 1);
}

// A pipe that nobody writes to stands in for a shared file on a mount that does
// not answer: the update shows the same dialog, and Cancel ends it at once.
TEST_F(RateDownloadTest, CancelEndsASharedFileThatDoesNotAnswerAndChangesNothing) {
  WriteBytes("Euro.htm", LOCAL_FILE);
  ASSERT_EQ(mkdir("share", 0700), 0);
  ASSERT_EQ(mkfifo("share/euro.htm", 0600), 0);
  const std::string path = m_dir.Path() + "/share/euro.htm";
  CConverterDlg& dlg = Open();
  dlg.m_settings.m_nFileType = RATE_SHARED_FILE;
  dlg.m_settings.m_strSharedFile = path;
  dlg.m_httpLimits = HttpLimits();  // the program's own: 30 s before a silent file fails

  CancelAtTheProgressDialog user([this] { TryToInterfere(); });
  QTest::mouseClick(Control(IDC_UPDATE), Qt::LeftButton);
  const Clock::duration afterCancel = Clock::now() - user.cancelledAt;

  ASSERT_TRUE(user.bCancelled) << "no progress dialog showed";
  EXPECT_LT(afterCancel, std::chrono::seconds(10));
  EXPECT_EQ(user.source, QString::fromStdString("Fetching the exchange values from\n" + path));
  EXPECT_EQ(user.received, QStringLiteral("0 bytes received"));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{}) << "no second update, no failure";
  ExpectTheRatesKept();
  ExpectNotInterfered({"Euro.htm", "share"});
}

TEST_F(RateDownloadTest, AQuickDownloadShowsNoDialog) {
  HttpTestServer server({HttpTestServer::Reply(200, "OK", RATE_TEXT)});
  CConverterDlg& dlg = OpenWithSource(server.Url("/euro/"));
  ProgressDialogWatch watch;
  m_boxes.answers = {IDYES};
  QTest::mouseClick(Control(IDC_UPDATE), Qt::LeftButton);
  Settle();

  EXPECT_EQ(watch.shown, 0);
  EXPECT_EQ(BoxTexts().size(), 1u);
  const std::string stored = ReadBytes("Euro.htm");
  EXPECT_EQ(stored.rfind("currencyDate='05/02/2001';\r\r\n", 0), 0u) << stored;
  EXPECT_NE(stored.find("\r\r\ncurrencyUSD=1.050000;\r\r\n"), std::string::npos) << stored;
  EXPECT_EQ(dlg.m_strRateDate, "05/02/2001");
  EXPECT_DOUBLE_EQ(dlg.m_currencies[USD].m_dRate, 1.05);
  EXPECT_EQ(m_sounds.sounds, std::vector<int>{IDR_WAVE_DONE});
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(dlg.isVisible());
}

}  // namespace
}  // namespace tallimer::test
