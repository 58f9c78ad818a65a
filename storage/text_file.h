// SPDX-License-Identifier: GPL-3.0-or-later
// A whole text file held as one string, with a line reader and a lookup of a line
// by its first field. Every file of the converter goes through it.
//
// On disk the files are those of the Windows program, which wrote them in text
// mode: reading turns every CR LF into LF and stops at a 0x1A byte (a lone CR
// stays); writing stores every LF as CR LF. Lines that end in CR LF in memory
// therefore end in CR CR LF on disk and read back as CR LF.
#pragma once

#include <bitset>
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "field_splitter.h"

namespace tallimer {

// The text that CTextFile::ReadFile gives of a file that holds `bytes`: every
// CR LF an LF, up to the first 0x1A byte.
std::string TextOfFile(std::string bytes);

class CTextFile {
 public:
  // Appends the text of the file to m_strText. A file that cannot be opened, or
  // that is not a regular file (a directory, a device, a pipe), adds nothing.
  void ReadFile(const std::string& path);
  // ReadFile of a file of at most `nMaxBytes` bytes on disk: false, with
  // m_strText as it was, for a larger one, of which no more than a block beyond
  // the limit is read.
  bool ReadFile(const std::string& path, size_t nMaxBytes);

  // Replaces the file with m_strText. Returns -2 for an empty text (the file is
  // not touched), -1 when the file cannot be written (whatever is at the path
  // stays as it was), else the number of characters of m_strText written. The
  // replacement is atomic (ReplaceFile): a crash or a full disk leaves either the
  // old or the new file, and only a regular file is ever replaced.
  int WriteFile(const std::string& path);

  void SetText(const std::string& text);

  // The next line, without its break; false, with an empty line, once m_nPos is
  // at or past the end of the text. CR, LF, CR LF and LF LF each end one line.
  bool ReadLine(std::string& line);
  // ReadLine into the splitter's line.
  bool ReadRecord(CFieldSplitter& splitter);
  // Searches from the top for the first line whose field 1 (split at
  // m_strSeparator) is the key, byte for byte; an empty line ends the search.
  // On success stores fields 2 and 3 (empty where missing) and returns true;
  // otherwise leaves both untouched. m_nPos is left past the line the search
  // ended on. The lookup of RecordIndex, for one key.
  bool FindRecord(const std::string& key, std::string& value2, std::string& value3);

  std::string m_strText;
  std::string m_strSeparator = "|";
  int m_nPos = 0;

 private:
  // ReadLine without the copy: the line is m_strText[start, start + length).
  bool NextLine(size_t& start, size_t& length);
};

// FindRecord of a set of keys in one pass over a text: for each key, the fields
// of the line FindRecord finds (the first whose field 1 is the key, above the
// first empty line), noted as the lines go by. A reader of many keys thus passes
// over a big file once, not once for each key. Only the named keys are noted, so
// that the index of a file of millions of distinct keys stays small.
class RecordIndex {
 public:
  // The records of `keys` in the text of `file`, split at its m_strSeparator.
  RecordIndex(const CTextFile& file, const std::vector<std::string>& keys);
  // The records of `keys` in the text that ReadFile(path) gives, split at
  // `separator`: read block by block as the lines go by, never held whole, and
  // only as far as a record can still change.
  RecordIndex(const std::string& path, const std::string& separator,
              const std::vector<std::string>& keys);
  RecordIndex(const RecordIndex&) = delete;
  RecordIndex& operator=(const RecordIndex&) = delete;

  // Whether the text is not empty.
  bool HasText() const { return m_bText; }
  // What FindRecord(key, value2, value3) gives on the text, for a named key; a
  // key that was not named is not found.
  bool FindRecord(const std::string& key, std::string& value2, std::string& value3) const;
  // Field 2 of the key's record, or an empty string where there is none.
  std::string FindValue(const std::string& key) const;
  // Of the index of a CTextFile: where its pass over the text ended, past the
  // line that decided the last record, or at the end of the text.
  size_t PassEnd() const { return m_nPassEnd; }

 private:
  struct Record {
    bool bFound = false;
    std::string strValue2;
    std::string strValue3;
  };
  void NameKeys(const std::vector<std::string>& keys);
  // The record, not found yet, whose key is field 1 of `line` (or of a line
  // that starts so and is already longer than any key and the separator).
  Record* Candidate(std::string_view line) const;
  // One line; false once no further line can change a record.
  bool TakeLine(std::string_view line);
  // The next piece of the text; false once no further piece can change a record.
  bool Feed(std::string_view text);
  // A line that runs on beyond the piece at hand.
  void Continue(std::string_view piece);
  void Finish();

  std::unordered_map<std::string, Record> m_records;
  // While the text is read: the records not found yet, by the text of their keys.
  std::unordered_map<std::string_view, Record*> m_wanted;
  std::string m_strSeparator;
  size_t m_nLongest = 0;                    // the longest key
  std::bitset<UCHAR_MAX + 1> m_firstBytes;  // the first bytes of the keys
  size_t m_nLeft = 0;                       // keys not found yet
  bool m_bText = false;
  size_t m_nPassEnd = 0;
  std::string m_strPartial;     // the start of a line that runs on into the next piece
  bool m_bSkipPartial = false;  // ... or that it is no record
  bool m_bSkipLf = false;       // an LF that starts the next piece ends the last line
};

}  // namespace tallimer
