// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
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

// A file read as text mode reads it: block by block, each block's CR LF pairs
// turned into LF (a pair split by the end of a block too), up to a 0x1A byte.
// Only a regular file is opened, without blocking, so that a pipe with no writer
// cannot hang the window.
class TextReader {
 public:
  explicit TextReader(const std::string& path) {
    if (!IsUsablePath(path)) return;
    m_fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) return;
    struct stat st;
    if (fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(m_fd);
      m_fd = -1;
      return;
    }
    m_nSize = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  }
  ~TextReader() {
    if (m_fd >= 0) close(m_fd);
  }
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // The file's size on disk: room for its text.
  size_t SizeOnDisk() const { return m_nSize; }
  // The bytes read from the file so far.
  size_t BytesRead() const { return m_nRead; }

  // The next piece of the text, empty at its end (or for a file not opened).
  std::string_view Next() {
    while (m_fd >= 0 && !m_bEnd) {
      // A CR that ended the last block waits at the start for the byte after it.
      const size_t held = m_bPendingCr ? 1 : 0;
      if (held != 0) m_block[0] = '\r';
      const ssize_t got = read(m_fd, m_block + held, BLOCK_SIZE);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        // The text ends with a CR that no LF followed.
        m_bEnd = true;
        return std::string_view(m_block, held);
      }
      m_nRead += static_cast<size_t>(got);
      size_t size = held + static_cast<size_t>(got);
      if (const void* eot = std::memchr(m_block + held, END_OF_TEXT, size - held)) {
        size = static_cast<size_t>(static_cast<const char*>(eot) - m_block);
        m_bEnd = true;
      }
      const size_t length = TranslateInPlace(m_block, 0, size, m_bEnd, m_bPendingCr);
      if (length > 0 || m_bEnd) return std::string_view(m_block, length);
    }
    return std::string_view();
  }

 private:
  int m_fd = -1;
  size_t m_nSize = 0;
  size_t m_nRead = 0;
  bool m_bPendingCr = false;
  bool m_bEnd = false;
  char m_block[BLOCK_SIZE + 1];
};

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

std::string TextOfFile(std::string bytes) {
  const size_t end = std::min(bytes.find(END_OF_TEXT), MAX_TEXT);
  if (end < bytes.size()) bytes.resize(end);
  bool bPendingCr = false;
  bytes.resize(TranslateInPlace(bytes.data(), 0, bytes.size(), true, bPendingCr));
  return bytes;
}

void CTextFile::ReadFile(const std::string& path) { ReadFile(path, SIZE_MAX); }

bool CTextFile::ReadFile(const std::string& path, size_t nMaxBytes) {
  TextReader reader(path);
  // A file that grows while it is read is caught by the count of bytes read.
  if (reader.SizeOnDisk() > nMaxBytes) return false;
  const size_t before = m_strText.size();
  // The file's size gives the text its room at once: a big file is not copied
  // again and again as the text grows.
  m_strText.reserve(before + std::min(reader.SizeOnDisk(), MAX_TEXT) + 1);
  while (m_strText.size() < MAX_TEXT) {
    const std::string_view piece = reader.Next();
    if (piece.empty()) break;
    if (reader.BytesRead() > nMaxBytes) {
      m_strText.resize(before);
      return false;
    }
    m_strText.append(piece);
  }
  if (m_strText.size() > MAX_TEXT) m_strText.resize(MAX_TEXT);
  return true;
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
  const char* const begin = m_strText.data() + start;
  length = static_cast<size_t>(LineEnd(begin, m_strText.data() + size) - begin);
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
  // Every search starts at the top of the text.
  const RecordIndex index(*this, {key});
  m_nPos = static_cast<int>(index.PassEnd());
  return index.FindRecord(key, value2, value3);
}

RecordIndex::RecordIndex(const CTextFile& file, const std::vector<std::string>& keys)
    : m_strSeparator(file.m_strSeparator) {
  NameKeys(keys);
  m_bText = !file.m_strText.empty();
  const std::string_view text = std::string_view(file.m_strText).substr(0, MAX_TEXT);
  m_nPassEnd = text.size();
  if (m_nLeft > 0) Feed(text);
  Finish();
}

RecordIndex::RecordIndex(const std::string& path, const std::string& separator,
                         const std::vector<std::string>& keys)
    : m_strSeparator(separator) {
  NameKeys(keys);
  TextReader reader(path);
  size_t total = 0;
  while (total < MAX_TEXT) {
    const std::string_view piece = reader.Next().substr(0, MAX_TEXT - total);
    if (piece.empty()) break;
    total += piece.size();
    m_bText = true;
    // The rest of the file can change no record.
    if (m_nLeft == 0 || !Feed(piece)) break;
  }
  Finish();
}

void RecordIndex::NameKeys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    if (key.empty()) continue;  // FindRecord never finds one
    auto& [name, record] = *m_records.try_emplace(key).first;
    m_wanted.emplace(name, &record);
    m_nLongest = std::max(m_nLongest, name.size());
    m_firstBytes.set(static_cast<unsigned char>(name[0]));
  }
  m_nLeft = m_wanted.size();
}

RecordIndex::Record* RecordIndex::Candidate(std::string_view line) const {
  // A line that starts as no key does is none (a key is never empty).
  if (line.empty() || !m_firstBytes.test(static_cast<unsigned char>(line[0]))) return nullptr;
  // Field 1 of a key's line has at most m_nLongest characters: the separator, if
  // the line has one, is looked for only where it could end such a field. So the
  // start of a line decides too, once it is longer than that and the separator.
  std::string_view first = line;
  if (!m_strSeparator.empty()) {
    const size_t at = line.substr(0, m_nLongest + m_strSeparator.size()).find(m_strSeparator);
    if (at != std::string_view::npos) {
      first = line.substr(0, at);
    } else if (line.size() > m_nLongest) {
      return nullptr;
    }
  }
  const auto it = m_wanted.find(first);
  return it == m_wanted.end() || it->second->bFound ? nullptr : it->second;
}

bool RecordIndex::TakeLine(std::string_view line) {
  // An empty line ends every search.
  if (line.empty()) return false;
  Record* const record = Candidate(line);
  if (record == nullptr) return true;
  std::string_view fields[3];
  CFieldSplitter::SplitFirst(line, m_strSeparator, fields, 3);
  record->bFound = true;
  record->strValue2.assign(fields[1]);
  record->strValue3.assign(fields[2]);
  return --m_nLeft > 0;
}

void RecordIndex::Continue(std::string_view piece) {
  if (m_bSkipPartial) return;
  if (!m_strPartial.empty()) {
    m_strPartial.append(piece);
    piece = m_strPartial;
  }
  // A line that can be no wanted record is not kept, however long it runs, nor
  // copied once its start tells.
  if (piece.size() > m_nLongest + m_strSeparator.size() && Candidate(piece) == nullptr) {
    m_bSkipPartial = true;
    m_strPartial.clear();
  } else if (m_strPartial.empty()) {
    m_strPartial.assign(piece);
  }
}

// The lines as ReadLine cuts them: CR, LF, CR LF and LF LF each end one.
bool RecordIndex::Feed(std::string_view text) {
  size_t at = 0;
  if (m_bSkipLf && !text.empty()) {
    m_bSkipLf = false;
    if (text[0] == '\n') at = 1;
  }
  while (at < text.size()) {
    const char* const begin = text.data() + at;
    const char* const stop = text.data() + text.size();
    const char* const end = LineEnd(begin, stop);
    const std::string_view piece(begin, static_cast<size_t>(end - begin));
    if (end == stop) {
      Continue(piece);  // the line runs on into the next piece
      return true;
    }
    bool bMore = true;
    if (m_bSkipPartial) {
      m_bSkipPartial = false;  // a line that was not empty, and no record
    } else if (m_strPartial.empty()) {
      bMore = TakeLine(piece);
    } else {
      m_strPartial.append(piece);
      bMore = TakeLine(m_strPartial);
      m_strPartial.clear();
    }
    at = static_cast<size_t>(end - text.data()) + 1;
    if (at == text.size()) {
      m_bSkipLf = true;
    } else if (text[at] == '\n') {
      ++at;
    }
    if (!bMore) {
      m_nPassEnd = at;
      return false;
    }
  }
  return true;
}

void RecordIndex::Finish() {
  // The last line, without a break after it.
  if (m_nLeft > 0 && !m_bSkipPartial && !m_strPartial.empty()) TakeLine(m_strPartial);
  m_strPartial.clear();
  m_wanted.clear();
}

bool RecordIndex::FindRecord(const std::string& key, std::string& value2,
                             std::string& value3) const {
  const auto it = m_records.find(key);
  if (it == m_records.end() || !it->second.bFound) return false;
  value2 = it->second.strValue2;
  value3 = it->second.strValue3;
  return true;
}

std::string RecordIndex::FindValue(const std::string& key) const {
  std::string value2;
  std::string value3;
  FindRecord(key, value2, value3);
  return value2;
}

}  // namespace tallimer
