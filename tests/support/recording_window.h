// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the main window: it keeps the texts the controls would show,
// answers message boxes from a script and records every sound, title, image set
// and message box, so that the converter's logic is tested without a display.
// The storage's further operations are recorded by RecordingStoreWindow
// (recording_store_window.h).
#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "converter_core.h"
#include "converter_window.h"
#include "currency_entry.h"
#include "scripted_answers.h"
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

// What the recorders note of an image set and of a message box.
struct RecordedImageSet {
  int nIndex, nNormal, nPressed, nFocus;
  bool operator==(const RecordedImageSet& o) const {
    return nIndex == o.nIndex && nNormal == o.nNormal && nPressed == o.nPressed &&
           nFocus == o.nFocus;
  }
};
struct RecordedBox {
  std::string text;
  unsigned type;
  std::string caption;
};

// The model's window operations, recorded; `Window` is ConverterWindow or an
// interface derived from it.
template <class Window>
class RecordingWindowOf : public Window {
 public:
  using ImageSet = RecordedImageSet;
  using Box = RecordedBox;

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

  // Answers for the next message boxes, in order. A question with no scripted
  // answer fails the test and is answered No; an OK box needs no answer.
  std::deque<int> answers;

  void Attach(ConverterCore* core) { m_core = core; }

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

  void ClearRecords() {
    sounds.clear();
    titles.clear();
    images.clear();
    boxes.clear();
  }

 private:
  ConverterCore* m_core = nullptr;
};

using RecordingWindow = RecordingWindowOf<ConverterWindow>;

// The converter object `Core` (ConverterCore or a class derived from it) wired to
// a recorder of the window operations it needs; the window's controls start as a
// freshly opened window shows them.
template <class Core, class Recorder = RecordingWindow>
class Recorded : public Recorder, public Core {
 public:
  Recorded() : Core(static_cast<Recorder*>(this)) {
    this->Attach(this);
    this->UpdateData(false);
    this->pushes = 0;
  }
};

}  // namespace tallimer::test
