// A whole text file held as one string, with a line reader and a lookup of a line
// by its first field. Every file of the converter goes through it.
//
// On disk the files are those of the Windows program, which wrote them in text
// mode: reading turns every CR LF into LF and stops at a 0x1A byte (a lone CR
// stays); writing stores every LF as CR LF. Lines that end in CR LF in memory
// therefore end in CR CR LF on disk and read back as CR LF.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "field_splitter.h"

namespace tallimer {

class CTextFile {
 public:
  // Appends the text of the file to m_strText. A file that cannot be opened, or
  // that is not a regular file (a directory, a device, a pipe), adds nothing.
  void ReadFile(const std::string& path);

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
  // otherwise leaves both untouched.
  bool FindRecord(const std::string& key, std::string& value2, std::string& value3);

  std::string m_strText;
  std::string m_strSeparator = "|";
  int m_nPos = 0;

 private:
  friend class CRecordIndex;

  // ReadLine without the copy: the line is m_strText[start, start + length).
  bool NextLine(size_t& start, size_t& length);
  // The line reader over a position of the caller's own, m_nPos untouched.
  bool LineFrom(size_t& pos, size_t& start, size_t& length) const;
};

// FindRecord of a set of keys in one pass over a text: for each key, the fields
// of the line FindRecord finds (the first whose field 1 is the key, above the
// first empty line), noted while the lines go by. A reader of many keys thus
// passes over a big file once, not once for each key. Only the named keys are
// noted, so that the index of a file of millions of distinct keys stays small.
class CRecordIndex {
 public:
  // Reads `file`'s text, split at its m_strSeparator, as they are now.
  CRecordIndex(CTextFile& file, const std::vector<std::string>& keys);

  // What file.FindRecord(key, value2, value3) gives; a key that was not named
  // is searched in the file itself.
  bool FindRecord(const std::string& key, std::string& value2, std::string& value3) const;
  // Field 2 of the key's record, or an empty string (FindValue of the file).
  std::string FindValue(const std::string& key) const;

 private:
  struct Record {
    bool bFound = false;
    std::string strValue2;
    std::string strValue3;
  };
  CTextFile& m_file;
  std::unordered_map<std::string, Record> m_records;
};

// Field 2 of the first line of `file` whose field 1 is the key (FindRecord), or an
// empty string when there is none.
std::string FindValue(CTextFile& file, const std::string& key);

}  // namespace tallimer
