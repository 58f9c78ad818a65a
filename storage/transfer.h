// SPDX-License-Identifier: GPL-3.0-or-later
// What one thread running a download and another waiting for it share: the bytes
// received so far, and the waiting side's request to stop.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>

namespace tallimer {

class Transfer {
 public:
  // From any thread: the transfer stops as soon as it looks, and is woken at once
  // if it waits.
  void Cancel() {
    m_bCancelled = true;
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_wakeUp) m_wakeUp();
  }
  bool IsCancelled() const { return m_bCancelled; }

  void SetReceived(std::size_t nBytes) { m_nReceived = nBytes; }
  std::size_t Received() const { return m_nReceived; }

  // Set by the running transfer: how Cancel wakes it from a wait. Cleared (an
  // empty function) before what it wakes goes away; Cancel never calls it after.
  void SetWakeUp(std::function<void()> wakeUp) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_wakeUp = std::move(wakeUp);
  }

 private:
  std::atomic<bool> m_bCancelled{false};
  std::atomic<std::size_t> m_nReceived{0};
  std::mutex m_mutex;
  std::function<void()> m_wakeUp;
};

}  // namespace tallimer
