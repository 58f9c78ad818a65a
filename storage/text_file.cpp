#include "text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>

#include "atomic_file.h"

namespace tallimer {
namespace {

constexpr size_t BLOCK_SIZE = 4096;
constexpr char END_OF_TEXT = '\x1a';
// m_nPos is an int: the text never grows beyond what it can address.
constexpr size_t MAX_TEXT = INT_MAX;

// A path with an embedded NUL would open a different, shorter path.
bool IsUsablePath(const std::string& path) {
  return !path.empty() && path.find('\0') == std::string::npos;
}

// Appends one block as read from disk, CR LF becoming LF. `pendingCr` carries a CR
// that ended the previous block. Returns false at the end-of-text byte.
bool AppendTranslated(const char* data, size_t size, bool& pendingCr, std::string& text) {
  const auto* endOfText = static_cast<const char*>(std::memchr(data, END_OF_TEXT, size));
  const char* end = endOfText != nullptr ? endOfText : data + size;
  const char* at = data;
  if (pendingCr) {
    pendingCr = false;
    if (at < end && *at == '\n') {
      text.push_back('\n');
      ++at;
    } else {
      text.push_back('\r');
    }
  }
  while (at < end) {
    const auto* cr = static_cast<const char*>(std::memchr(at, '\r', static_cast<size_t>(end - at)));
    if (cr == nullptr) {
      text.append(at, end);
      break;
    }
    text.append(at, cr);
    at = cr + 1;
    if (at == end) {
      // The next byte decides, unless the text ends here.
      if (endOfText != nullptr) {
        text.push_back('\r');
      } else {
        pendingCr = true;
      }
      break;
    }
    if (*at == '\n') {
      text.push_back('\n');
      ++at;
    } else {
      text.push_back('\r');
    }
  }
  return endOfText == nullptr;
}

std::string WithCrLf(const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') bytes.push_back('\r');
    bytes.push_back(c);
  }
  return bytes;
}

}  // namespace

std::string FindValue(CTextFile& file, const std::string& key) {
  std::string value2;
  std::string value3;
  file.FindRecord(key, value2, value3);
  return value2;
}

void CTextFile::ReadFile(const std::string& path) {
  if (!IsUsablePath(path)) return;
  // Opened without blocking, so that a pipe with no writer cannot hang the window;
  // only regular files are read.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return;
  }
  char block[BLOCK_SIZE];
  bool pendingCr = false;
  bool more = true;
  while (more && m_strText.size() < MAX_TEXT) {
    const ssize_t got = read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    more = AppendTranslated(block, static_cast<size_t>(got), pendingCr, m_strText);
  }
  if (pendingCr) m_strText.push_back('\r');
  if (m_strText.size() > MAX_TEXT) m_strText.resize(MAX_TEXT);
  close(fd);
}

int CTextFile::WriteFile(const std::string& path) {
  if (m_strText.empty()) return -2;
  if (!IsUsablePath(path)) return -1;
  if (!ReplaceFile(path, WithCrLf(m_strText))) return -1;
  return static_cast<int>(std::min(m_strText.size(), MAX_TEXT));
}

void CTextFile::SetText(const std::string& text) {
  m_strText = text;
  m_nPos = 0;
}

bool CTextFile::NextLine(size_t& start, size_t& length) {
  if (m_nPos < 0) m_nPos = 0;
  // A text set beyond what m_nPos can address ends there.
  const size_t size = std::min(m_strText.size(), MAX_TEXT);
  // A position past the end (m_nPos is public) is the end: an empty line.
  start = std::min(static_cast<size_t>(m_nPos), size);
  length = 0;
  if (start >= size) return false;
  // The line ends at the first CR or LF, in one pass over the line only: a text
  // of lone CRs must not be scanned to its end for every line.
  const char* const begin = m_strText.data() + start;
  const char* const stop = m_strText.data() + size;
  const char* at = begin;
  while (at < stop && *at != '\r' && *at != '\n') ++at;
  length = static_cast<size_t>(at - begin);
  size_t next = start + length;
  if (next < size) {
    ++next;  // the terminator
    if (next < size && m_strText[next] == '\n') ++next;
  }
  m_nPos = static_cast<int>(next);
  return true;
}

bool CTextFile::ReadLine(std::string& line) {
  size_t start = 0;
  size_t length = 0;
  const bool more = NextLine(start, length);
  line.assign(m_strText, start, length);
  return more;
}

bool CTextFile::ReadRecord(CFieldSplitter& splitter) {
  std::string line;
  const bool more = ReadLine(line);
  splitter.SetLine(line);
  return more;
}

bool CTextFile::FindRecord(const std::string& key, std::string& value2, std::string& value3) {
  if (m_strText.empty() || key.empty()) return false;
  // Lines are looked at in place and only their first three fields are cut: a
  // big file or a line of millions of separators stays cheap.
  m_nPos = 0;
  size_t start = 0;
  size_t length = 0;
  bool more = true;
  while (more) {
    more = NextLine(start, length);
    if (length == 0) return false;
    const std::string_view line = std::string_view(m_strText).substr(start, length);
    // Field 1 can only be the key on a line that starts with it.
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string_view fields[3];
    CFieldSplitter::SplitFirst(line, m_strSeparator, fields, 3);
    if (fields[0] != key) continue;
    value2.assign(fields[1]);
    value3.assign(fields[2]);
    return true;
  }
  return false;
}

}  // namespace tallimer
