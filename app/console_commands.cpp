#include "console_commands.h"

#include <QByteArray>
#include <algorithm>
#include <cctype>
#include <functional>

#include "command_line.h"
#include "converter_store.h"
#include "converter_window.h"
#include "cstring_util.h"
#include "http_page.h"
#include "rate_age_text.h"
#include "text_codec.h"
#include "win_types.h"

namespace tallimer {
namespace {

const char* const PREFIX = "tallimer: ";

// The window operations with nothing on screen: the members are all there is,
// and a question gets the one answer the command gives.
class CConsoleWindow : public IConverterWindow {
 public:
  explicit CConsoleWindow(int nAnswer) : m_nAnswer(nAnswer) {}

  void UpdateData(bool) override {}
  void SetComputeImages(int, int, int, int) override {}
  void SetTitle(const std::string&) override {}
  int MessageBox(const std::string&, unsigned nType, const std::string&) override {
    if ((nType & MB_TYPEMASK) == MB_YESNO) {
      m_bAsked = true;
      return m_nAnswer;
    }
    return IDOK;
  }
  // A terminal command makes no sound.
  void PlaySound(int) override {}
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  // The download runs here and now; an interrupt of the terminal ends it with
  // the program, before anything is stored.
  void RunTransfer(const std::string&, CTransfer&, const std::function<void()>& fetch) override {
    fetch();
  }
  void ApplyBackColor() override {}
  void InvalidateWindow() override {}

  bool m_bAsked = false;

 private:
  int m_nAnswer;
};

// A text of several lines (a message box's, the shared file's date and time) on
// one line.
std::string OneLine(const std::string& text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line += c;
    } else if (!(c == '\n' && i > 0 && text[i - 1] == '\r')) {
      line += ' ';
    }
  }
  return line;
}

std::string Quoted(const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  return "'" + std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())) + "'";
}

bool HasDigit(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The converter's state over the current folder's files, as the window has it
// once it is open: Euro.cfg read, the table built for its CFP mode.
void OpenFiles(CConverterStore& store) {
  store.LoadConfig();
  store.BuildCurrencyTable();
}

}  // namespace

int RunConvert(const CommandLine& line, std::string& out, std::string& err) {
  CConsoleWindow window(IDNO);
  CConverterStore store(&window);
  OpenFiles(store);
  store.LoadRates();

  const std::string iso = line.m_strIso.toUpper().toStdString();
  int nRow = -1;
  std::string codes;
  for (int k = 0; k < EURO_CURRENCIES; ++k) {
    const std::string& code = store.m_currencies[static_cast<size_t>(k)].m_strIso;
    if (code == iso) nRow = k;
    codes += (k > 0 ? ", " : "") + code;
  }
  if (nRow < 0) {
    err =
        PREFIX + ("Unknown currency " + Quoted(line.m_strIso) + "; the codes are " + codes) + ".\n";
    return 2;
  }

  // The amount is cleaned as the field would clean it, to see what it comes to.
  // Blanks around it are no part of it: a field would keep them, and its line in
  // the report would show no amount.
  const std::string amount = Trim(platform::ToAnsi(line.m_strAmount));
  std::string cleaned = amount;
  store.ValidateAmountText(cleaned);
  if (window.m_bAsked) {
    err = PREFIX + ("The amount " + Quoted(line.m_strAmount) + " is over the limit of ") +
          Format("%.0f", AMOUNT_LIMIT) + ".\n";
    return 2;
  }
  if (!HasDigit(cleaned)) {
    err = PREFIX + ("The amount " + Quoted(line.m_strAmount) + " is not a number") + ".\n";
    return 2;
  }

  store.m_bRoundedOff = line.m_bUnrounded ? 0 : 1;
  store.ApplyRounding();
  // Typed into the row: the engine cleans it, and a corrected text is replaced
  // by the amount it comes to, as on screen.
  store.m_strAmount[static_cast<size_t>(nRow)] = amount;
  store.Compute(nRow + 1);
  for (int k = 0; k < EURO_CURRENCIES; ++k) out += store.GetRowSummary(k) + "\n";
  err = OldRatesWarning(store.m_strRateDate);
  return 0;
}

int RunUpdateRates(std::string& out, std::string& err) {
  // The user asked for the update: its question is answered Yes.
  CConsoleWindow window(IDYES);
  CConverterStore store(&window);
  OpenFiles(store);
  // The window's start: the shared file is fetched then, any other source's
  // rates read from the local file, so that a document listing only some rows
  // keeps the others' rates.
  if (store.m_settings.m_nFileType != RATE_SHARED_FILE) store.LoadRates();
  if (!store.UpdateRates()) {
    std::string why = store.m_strUpdateFailure;
    if (!store.m_strUrl.empty()) why = WithoutCredentials(store.m_strUrl) + ": " + why;
    err = PREFIX + OneLine(store.m_strUpdateMessage + " (" + why + ")") + "\n";
    return 1;
  }
  out = OneLine(store.m_strRateDate) + "\n";
  return 0;
}

}  // namespace tallimer
