// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in for the main window of the storage's tests: besides what
// RecordingWindow records, the wait cursor, the downloads run, the colour
// schemes applied and the repaints.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "converter_store.h"
#include "recording_window.h"
#include "store_window.h"
#include "transfer.h"

namespace tallimer::test {

class RecordingStoreWindow : public RecordingWindowOf<StoreWindow> {
 public:
  int waitCursorDepth = 0;
  int waitCursorShown = 0;
  int backColorApplied = 0;
  int invalidations = 0;
  std::vector<std::string> transfers;  // the sources of the downloads run, as shown

  // The user cancels the next downloads before any byte arrives.
  bool bCancelTransfers = false;
  // ... or, from another thread, this many milliseconds after each one starts
  // when it has not ended by then.
  int nCancelAfterMs = -1;

  void BeginWaitCursor() override {
    ++waitCursorDepth;
    ++waitCursorShown;
  }
  void EndWaitCursor() override { --waitCursorDepth; }
  void RunTransfer(const std::string& source, Transfer& transfer,
                   const std::function<void()>& fetch) override {
    transfers.push_back(source);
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
    RecordingWindowOf<StoreWindow>::ClearRecords();
    transfers.clear();
  }
};

// The converter's state with its files, wired to the recorder.
using RecordedStore = Recorded<ConverterStore, RecordingStoreWindow>;

}  // namespace tallimer::test
