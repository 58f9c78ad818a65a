// A stand-in for the main window: it keeps the texts the controls would show,
// answers message boxes from a script and records every sound, title, image set
// and message box, so that the converter's logic is tested without a display.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "converter_core.h"
#include "converter_window.h"
#include "currency_entry.h"
#include "scripted_answers.h"
#include "transfer.h"
#include "win_types.h"

namespace tallimer::test {

// The CFP mode belongs to the whole program, and Euro.cfg or a dialog may turn it
// on: a fixture that holds one of these starts with the mode off and leaves it off.
struct CfpModeReset {
  CfpModeReset() { g_bFrancCFP = false; }
  ~CfpModeReset() { g_bFrancCFP = false; }
  CfpModeReset(const CfpModeReset&) = delete;
  CfpModeReset& operator=(const CfpModeReset&) = delete;
};

class RecordingWindow : public IConverterWindow {
 public:
  struct ImageSet {
    int nIndex, nNormal, nPressed, nFocus;
    bool operator==(const ImageSet& o) const {
      return nIndex == o.nIndex && nNormal == o.nNormal && nPressed == o.nPressed &&
             nFocus == o.nFocus;
    }
  };
  struct Box {
    std::string text;
    unsigned type;
    std::string caption;
  };

  // What the controls show.
  std::array<std::string, EURO_CURRENCIES> fields;
  std::string rateDateField;
  int roundedOffBox = 1;
  std::string summaryField;

  // What happened.
  std::vector<int> sounds;
  std::vector<std::string> titles;
  std::vector<ImageSet> images;
  std::vector<Box> boxes;
  int pulls = 0;
  int pushes = 0;
  int waitCursorDepth = 0;
  int waitCursorShown = 0;
  int backColorApplied = 0;
  int invalidations = 0;
  std::vector<std::string> transfers;  // the URLs of the downloads run

  // The user cancels the next downloads before any byte arrives.
  bool bCancelTransfers = false;
  // ... or, from another thread, this many milliseconds after each one starts
  // when it has not ended by then.
  int nCancelAfterMs = -1;

  // Answers for the next message boxes, in order. A question with no scripted
  // answer fails the test and is answered No; an OK box needs no answer.
  std::deque<int> answers;

  void Attach(CConverterCore* core) { m_core = core; }

  // The user types the whole text into field `index` at once.
  void Type(int index, const std::string& text) {
    fields[static_cast<size_t>(index)] = text;
    m_core->OnAmountChange(index + 1);
  }
  // The user types the text one character at a time, as the field reports it.
  void TypeKeys(int index, const std::string& text) {
    for (const char c : text) {
      fields[static_cast<size_t>(index)].push_back(c);
      m_core->OnAmountChange(index + 1);
    }
  }

  void UpdateData(bool bSaveAndValidate) override {
    if (bSaveAndValidate) {
      ++pulls;
      m_core->m_strAmount = fields;
      m_core->m_strRateDate = rateDateField;
      m_core->m_bRoundedOff = roundedOffBox;
      m_core->m_strSummary = summaryField;
    } else {
      ++pushes;
      fields = m_core->m_strAmount;
      rateDateField = m_core->m_strRateDate;
      roundedOffBox = m_core->m_bRoundedOff;
      summaryField = m_core->m_strSummary;
    }
  }
  void SetComputeImages(int nIndex, int nNormal, int nPressed, int nFocus) override {
    images.push_back({nIndex, nNormal, nPressed, nFocus});
  }
  void SetTitle(const std::string& title) override { titles.push_back(title); }
  int MessageBox(const std::string& text, unsigned nType, const std::string& caption) override {
    boxes.push_back({text, nType, caption});
    return NextScriptedAnswer(answers, nType, text);
  }
  void PlaySound(int nResource) override { sounds.push_back(nResource); }
  void BeginWaitCursor() override {
    ++waitCursorDepth;
    ++waitCursorShown;
  }
  void EndWaitCursor() override { --waitCursorDepth; }
  void RunTransfer(const std::string& url, CTransfer& transfer,
                   const std::function<void()>& fetch) override {
    transfers.push_back(url);
    if (bCancelTransfers) transfer.Cancel();
    if (nCancelAfterMs < 0) {
      fetch();
      return;
    }
    std::mutex mutex;
    std::condition_variable ended;
    bool bEnded = false;
    std::thread user([&] {
      std::unique_lock<std::mutex> lock(mutex);
      if (!ended.wait_for(lock, std::chrono::milliseconds(nCancelAfterMs),
                          [&] { return bEnded; })) {
        transfer.Cancel();
      }
    });
    fetch();
    {
      const std::lock_guard<std::mutex> lock(mutex);
      bEnded = true;
    }
    ended.notify_all();
    user.join();
  }
  void ApplyBackColor() override { ++backColorApplied; }
  void InvalidateWindow() override { ++invalidations; }

  void ClearRecords() {
    sounds.clear();
    titles.clear();
    images.clear();
    boxes.clear();
    transfers.clear();
  }

 private:
  CConverterCore* m_core = nullptr;
};

// The converter object `Core` (CConverterCore or a class derived from it) wired to
// a recorder; the window's controls start as a freshly opened window shows them.
template <class Core>
class Recorded : public RecordingWindow, public Core {
 public:
  Recorded() : Core(static_cast<RecordingWindow*>(this)) {
    Attach(this);
    UpdateData(false);
    pushes = 0;
  }
};

}  // namespace tallimer::test
