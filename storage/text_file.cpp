#include "text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>
#include <unordered_map>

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

// Turns every CR LF of text[from, to) into LF, in place, and returns where the
// translated text ends. Unless the text ends at `to` (`bFinal`), a CR there
// waits for the next byte: it is kept at the returned end and `pendingCr` set.
size_t TranslateInPlace(char* text, size_t from, size_t to, bool bFinal, bool& pendingCr) {
  pendingCr = false;
  size_t out = from;
  size_t in = from;
  while (in < to) {
    const auto* cr = static_cast<const char*>(std::memchr(text + in, '\r', to - in));
    const size_t stop = cr != nullptr ? static_cast<size_t>(cr - text) : to;
    if (out != in) std::memmove(text + out, text + in, stop - in);
    out += stop - in;
    if (cr == nullptr) break;
    in = stop + 1;
    if (in == to && !bFinal) {
      text[out] = '\r';
      pendingCr = true;
      break;
    }
    if (in < to && text[in] == '\n') {
      text[out++] = '\n';
      ++in;
    } else {
      text[out++] = '\r';
    }
  }
  return out;
}

// The first CR or LF in [at, stop), or stop. A short line is looked at byte by
// byte; a longer one window by window, so that neither a text of lone CRs nor
// one of lone LFs is scanned to its end for every line.
const char* LineEnd(const char* at, const char* const stop) {
  constexpr size_t SHORT_LINE = 16;
  constexpr size_t WINDOW = 256;
  for (const char* const quick = at + std::min(static_cast<size_t>(stop - at), SHORT_LINE);
       at < quick; ++at) {
    if (*at == '\r' || *at == '\n') return at;
  }
  while (at < stop) {
    const size_t n = std::min(static_cast<size_t>(stop - at), WINDOW);
    const auto* cr = static_cast<const char*>(std::memchr(at, '\r', n));
    const size_t before = cr != nullptr ? static_cast<size_t>(cr - at) : n;
    if (const void* lf = std::memchr(at, '\n', before)) return static_cast<const char*>(lf);
    if (cr != nullptr) return cr;
    at += n;
  }
  return stop;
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
  // Each block is appended to the text, whose room the file's size reserves,
  // and translated where it lies: a big file costs one pass and no second copy.
  const size_t expected = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  m_strText.reserve(m_strText.size() + std::min(expected, MAX_TEXT) + 1);
  size_t done = m_strText.size();  // end of the translated text
  bool pendingCr = false;          // a CR at `done` that waits for the next byte
  bool bEnd = false;
  char block[BLOCK_SIZE];
  while (!bEnd && done < MAX_TEXT) {
    const ssize_t got = read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    size_t size = static_cast<size_t>(got);
    if (const void* eot = std::memchr(block, END_OF_TEXT, size)) {
      size = static_cast<size_t>(static_cast<const char*>(eot) - block);
      bEnd = true;
    }
    m_strText.append(block, size);
    done = TranslateInPlace(m_strText.data(), done, m_strText.size(), bEnd, pendingCr);
    m_strText.resize(done + (pendingCr ? 1 : 0));
  }
  // The text ends with a CR that no LF followed.
  if (pendingCr) ++done;
  m_strText.resize(std::min(done, MAX_TEXT));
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

bool CTextFile::LineFrom(size_t& pos, size_t& start, size_t& length) const {
  // A text set beyond what m_nPos can address ends there.
  const size_t size = std::min(m_strText.size(), MAX_TEXT);
  // A position past the end is the end: an empty line.
  start = std::min(pos, size);
  length = 0;
  if (start >= size) return false;
  const char* const begin = m_strText.data() + start;
  length = static_cast<size_t>(LineEnd(begin, m_strText.data() + size) - begin);
  size_t next = start + length;
  if (next < size) {
    ++next;  // the terminator
    if (next < size && m_strText[next] == '\n') ++next;
  }
  pos = next;
  return true;
}

bool CTextFile::NextLine(size_t& start, size_t& length) {
  if (m_nPos < 0) m_nPos = 0;
  // m_nPos is public: it may point anywhere.
  size_t pos = static_cast<size_t>(m_nPos);
  const bool more = LineFrom(pos, start, length);
  m_nPos = static_cast<int>(pos);
  return more;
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

CRecordIndex::CRecordIndex(CTextFile& file, const std::vector<std::string>& keys) : m_file(file) {
  // The keys' records by the keys' own text, which stays where it is in the map.
  std::unordered_map<std::string_view, Record*> wanted;
  size_t longest = 0;
  for (const std::string& key : keys) {
    if (key.empty()) continue;  // FindRecord never finds one
    auto& [name, record] = *m_records.try_emplace(key).first;
    wanted.emplace(name, &record);
    longest = std::max(longest, name.size());
  }
  const std::string_view text = file.m_strText;
  const std::string_view separator = file.m_strSeparator;
  size_t left = wanted.size();
  size_t pos = 0;
  size_t start = 0;
  size_t length = 0;
  bool more = left > 0 && !text.empty();
  // The lines FindRecord looks at, each once, up to the first empty one.
  while (more) {
    more = file.LineFrom(pos, start, length);
    if (length == 0) break;
    const std::string_view line = text.substr(start, length);
    // Field 1 of a key's line has at most `longest` characters: the separator, if
    // the line has one, is looked for only where it could end such a field.
    std::string_view first = line;
    if (!separator.empty()) {
      const size_t at = line.substr(0, longest + separator.size()).find(separator);
      if (at != std::string_view::npos) {
        first = line.substr(0, at);
      } else if (line.size() > longest) {
        continue;
      }
    }
    const auto it = wanted.find(first);
    if (it == wanted.end() || it->second->bFound) continue;
    std::string_view fields[3];
    CFieldSplitter::SplitFirst(line, separator, fields, 3);
    Record& record = *it->second;
    record.bFound = true;
    record.strValue2.assign(fields[1]);
    record.strValue3.assign(fields[2]);
    if (--left == 0) break;
  }
}

bool CRecordIndex::FindRecord(const std::string& key, std::string& value2,
                              std::string& value3) const {
  const auto it = m_records.find(key);
  if (it == m_records.end()) return m_file.FindRecord(key, value2, value3);
  if (!it->second.bFound) return false;
  value2 = it->second.strValue2;
  value3 = it->second.strValue3;
  return true;
}

std::string CRecordIndex::FindValue(const std::string& key) const {
  std::string value2;
  std::string value3;
  FindRecord(key, value2, value3);
  return value2;
}

}  // namespace tallimer
