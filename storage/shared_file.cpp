// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "text_file.h"

namespace tallimer {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t PIECE_SIZE = 64 * 1024;
// How often the waiting side shows the bytes read, and looks for a Cancel that
// came before its wake-up was set.
constexpr auto REPORT_INTERVAL = std::chrono::milliseconds(100);

// What the reading thread and the waiting side share. The thread holds it for as
// long as it runs, so that nothing it writes into goes away before it ends.
class Reading {
 public:
  Reading() {
    if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) m_wake[0] = m_wake[1] = -1;
  }
  ~Reading() {
    for (const int fd : m_wake) {
      if (fd >= 0) close(fd);
    }
  }
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

  bool CanWake() const { return m_wake[0] >= 0; }
  // Readable once the reading is to stop.
  int WakeFd() const { return m_wake[0]; }

  // From the waiting side: the thread stops at its next look, and at once if it
  // waits for the file.
  void Stop() {
    m_bStopped = true;
    const char byte = 0;
    if (write(m_wake[1], &byte, 1) < 0) {
      // The pipe is full: a byte is already waiting to wake the thread.
    }
    // Taken, so that a wait that has just looked at its reasons to end is
    // already waiting when it is woken.
    { const std::lock_guard<std::mutex> lock(m_mutex); }
    m_done.notify_all();
  }
  bool IsStopped() const { return m_bStopped; }

  void Finish(SharedFileResult result, std::string bytes, std::time_t modified) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_result = result;
    m_bytes = std::move(bytes);
    m_modified = modified;
    m_bDone = true;
    m_done.notify_all();
  }

  // Waits until the thread has finished, `bGiveUp` says so, or `deadline`; true
  // when it has finished. `report` runs at every interval meanwhile.
  template <class GiveUp, class Report>
  bool Await(Clock::time_point deadline, GiveUp bGiveUp, Report report) {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_bDone && !bGiveUp() && Clock::now() < deadline) {
      m_done.wait_until(lock, std::min(deadline, Clock::now() + REPORT_INTERVAL));
      report(m_nRead.load());
    }
    return m_bDone;
  }
  // Once Await has returned true.
  SharedFileResult Take(SharedFileText& file) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    file.strText = TextOfFile(std::move(m_bytes));
    file.modified = m_modified;
    return m_result;
  }

  void SetRead(std::size_t nBytes) { m_nRead = nBytes; }

 private:
  int m_wake[2] = {-1, -1};
  std::atomic<bool> m_bStopped{false};
  std::atomic<std::size_t> m_nRead{0};
  std::mutex m_mutex;
  std::condition_variable m_done;
  bool m_bDone = false;
  SharedFileResult m_result = SharedFileResult::UNREADABLE;
  std::string m_bytes;
  std::time_t m_modified = 0;
};

// The milliseconds from now to `deadline`, for poll: 0 once it has passed.
int MillisecondsTo(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::clamp<long long>(left.count(), 0, 60 * 60 * 1000));
}

class FileCloser {
 public:
  explicit FileCloser(int fd) : m_fd(fd) {}
  ~FileCloser() { close(m_fd); }
  FileCloser(const FileCloser&) = delete;
  FileCloser& operator=(const FileCloser&) = delete;

 private:
  int m_fd;
};

// The reading thread's work: the file's bytes, or why there are none.
SharedFileResult ReadBytes(Reading& reading, const std::string& path, const HttpLimits& limits,
                           std::string& bytes, std::time_t& modified) {
  if (path.empty() || path.find('\0') != std::string::npos) return SharedFileResult::UNREADABLE;
  // Without blocking, a pipe opens at once even when nobody writes to it: it is
  // then waited for below, where a Cancel is seen.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return SharedFileResult::UNREADABLE;
  const FileCloser closer(fd);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))) {
    return SharedFileResult::UNREADABLE;
  }
  modified = st.st_mtime;
  if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > limits.nMaxBodyBytes) {
    return SharedFileResult::TOO_LARGE;
  }

  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(limits.nTotalTimeoutMs);
  Clock::time_point stall = Clock::now() + std::chrono::seconds(limits.nStallTimeoutSec);
  std::string piece(PIECE_SIZE, '\0');
  for (;;) {
    if (reading.IsStopped()) return SharedFileResult::CANCELLED;
    pollfd waits[2] = {{fd, POLLIN, 0}, {reading.WakeFd(), POLLIN, 0}};
    const int ready = poll(waits, 2, MillisecondsTo(std::min(end, stall)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return SharedFileResult::UNREADABLE;
    if (reading.IsStopped()) return SharedFileResult::CANCELLED;
    if (ready == 0) return SharedFileResult::NO_ANSWER;
    if (waits[0].revents == 0) continue;
    const ssize_t n = read(fd, piece.data(), piece.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) return SharedFileResult::UNREADABLE;
    if (n == 0) return SharedFileResult::READ;
    // A file that grows while it is read is caught here.
    if (static_cast<std::size_t>(n) > limits.nMaxBodyBytes - bytes.size()) {
      return SharedFileResult::TOO_LARGE;
    }
    bytes.append(piece, 0, static_cast<std::size_t>(n));
    reading.SetRead(bytes.size());
    stall = Clock::now() + std::chrono::seconds(limits.nStallTimeoutSec);
  }
}

}  // namespace

SharedFileResult ReadSharedFile(const std::string& path, const HttpLimits& limits,
                                Transfer& transfer, SharedFileText& file) {
  if (transfer.IsCancelled()) return SharedFileResult::CANCELLED;
  const auto reading = std::make_shared<Reading>();
  if (!reading->CanWake()) return SharedFileResult::UNREADABLE;
  try {
    std::thread([reading, path, limits] {
      std::string bytes;
      std::time_t modified = 0;
      const SharedFileResult result = ReadBytes(*reading, path, limits, bytes, modified);
      reading->Finish(result, result == SharedFileResult::READ ? std::move(bytes) : std::string(),
                      modified);
    }).detach();
  } catch (const std::system_error&) {
    return SharedFileResult::UNREADABLE;  // no thread to read with
  }

  transfer.SetWakeUp([reading] { reading->Stop(); });
  // The reading thread keeps its own time; this wait gives it a moment more, for
  // a thread that the kernel holds up in a read that never returns.
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(limits.nTotalTimeoutMs) + std::chrono::seconds(1);
  const bool bFinished = reading->Await(
      deadline, [&transfer] { return transfer.IsCancelled(); },
      [&transfer](std::size_t nRead) { transfer.SetReceived(nRead); });
  transfer.SetWakeUp({});
  if (transfer.IsCancelled()) {
    reading->Stop();
    return SharedFileResult::CANCELLED;
  }
  if (!bFinished) {
    reading->Stop();
    return SharedFileResult::NO_ANSWER;
  }
  return reading->Take(file);
}

}  // namespace tallimer
