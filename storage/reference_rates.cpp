// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_rates.h"

#include <expat.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "cstring_util.h"
#include "currency_entry.h"
#include "rate_age.h"

namespace tallimer {
namespace {

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.' || c == ':';
}

// An element's name without its namespace prefix.
std::string_view LocalName(std::string_view name) {
  const std::size_t colon = name.rfind(':');
  return colon != std::string_view::npos ? name.substr(colon + 1) : name;
}

bool HoldsOwnKey(const std::string& text) {
  static const char KEY[] = "currency";
  for (std::size_t at = text.find(KEY); at != std::string::npos; at = text.find(KEY, at + 1)) {
    const std::size_t next = at + sizeof KEY - 1;
    if (next < text.size() && text[next] >= 'A' && text[next] <= 'Z') return true;
  }
  return false;
}

// UTF-16, which expat decodes: a byte-order mark, or "<" as the first
// character in either byte order.
bool BeginsAsUtf16(const std::string& text) {
  return text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0 ||
         text.compare(0, 2, std::string("<\0", 2)) == 0 ||
         text.compare(0, 2, std::string("\0<", 2)) == 0;
}

bool BeginsWithXmlDeclaration(const std::string& text) {
  std::size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // UTF-8 byte-order mark
  while (at < text.size() && IsXmlSpace(text[at])) ++at;
  return text.compare(at, 5, "<?xml") == 0 && at + 5 < text.size() && IsXmlSpace(text[at + 5]);
}

// A start tag <Cube or <prefix:Cube, followed by what may follow a tag's name
// (or by the end of a truncated text).
bool HoldsCubeTag(const std::string& text) {
  for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    std::size_t end = at + 1;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    if (LocalName(std::string_view(text).substr(at + 1, end - at - 1)) != "Cube") continue;
    if (end == text.size() || IsXmlSpace(text[end]) || text[end] == '/' || text[end] == '>') {
      return true;
    }
  }
  return false;
}

// "YYYY-MM-DD" of a real day as "DD/MM/YYYY"; empty for anything else.
std::string DisplayDate(const std::string& time) {
  if (time.size() != 10 || time[4] != '-' || time[7] != '-') return std::string();
  int parts[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 5, 8};
  const std::size_t lengths[3] = {4, 2, 2};
  for (int i = 0; i < 3; ++i) {
    const char* first = time.data() + starts[i];
    const char* last = first + lengths[i];
    for (const char* c = first; c < last; ++c) {
      if (*c < '0' || *c > '9') return std::string();
    }
    std::from_chars(first, last, parts[i]);
  }
  const CalendarDay day{parts[0], parts[1], parts[2]};
  if (!IsRealDay(day.nYear, day.nMonth, day.nDay)) return std::string();
  return RateDateText(day);
}

// The rate an attribute states: the whole value a decimal number (a sign and an
// exponent allowed, blanks around it too) that is a usable rate; false for
// anything else ("abc", "1.2x", "1,2", "0", "-1", "inf", "1e308", "1e-7").
bool ParseRate(const std::string& value, double& rate) {
  std::size_t first = 0, last = value.size();
  while (first < last && IsXmlSpace(value[first])) ++first;
  while (last > first && IsXmlSpace(value[last - 1])) --last;
  if (first < last && value[first] == '+') ++first;  // from_chars takes no plus sign
  if (first == last) return false;
  double parsed = 0.0;
  const char* const end = value.data() + last;
  const auto [ptr, error] = std::from_chars(value.data() + first, end, parsed);
  if (error != std::errc() || ptr != end || !IsUsableRate(parsed)) return false;
  rate = parsed;
  return true;
}

// What the parser collects: each dated Cube with the rates inside it.
struct Collector {
  struct Group {
    std::string strTime;
    std::vector<std::pair<std::string, std::string>> rates;  // currency, rate as written
  };
  std::vector<Group> groups;
  // For each open Cube: the index of the dated group it belongs to, -1 for none.
  std::vector<long> open;
  bool bDoctype = false;
  XML_Parser parser = nullptr;
};

const char* Attribute(const XML_Char** attributes, const char* name) {
  for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
    if (std::strcmp(a[0], name) == 0) return a[1];
  }
  return nullptr;
}

void XMLCALL OnStart(void* user, const XML_Char* name, const XML_Char** attributes) {
  Collector& c = *static_cast<Collector*>(user);
  if (LocalName(name) != "Cube") return;
  long group = c.open.empty() ? -1 : c.open.back();
  if (const char* time = Attribute(attributes, "time")) {
    c.groups.push_back({time, {}});
    group = static_cast<long>(c.groups.size()) - 1;
  }
  const char* currency = Attribute(attributes, "currency");
  const char* rate = Attribute(attributes, "rate");
  // A rate outside any dated Cube has no date to belong to.
  if (currency != nullptr && rate != nullptr && group >= 0) {
    c.groups[static_cast<std::size_t>(group)].rates.emplace_back(currency, rate);
  }
  c.open.push_back(group);
}

void XMLCALL OnEnd(void* user, const XML_Char* name) {
  Collector& c = *static_cast<Collector*>(user);
  if (LocalName(name) == "Cube" && !c.open.empty()) c.open.pop_back();
}

// No document type: entities are all a declaration could add, and the form
// needs none.
void XMLCALL OnDoctype(void* user, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  Collector& c = *static_cast<Collector*>(user);
  c.bDoctype = true;
  XML_StopParser(c.parser, XML_FALSE);
}

struct ParserDeleter {
  void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

}  // namespace

bool IsReferenceRateDocument(const std::string& text) {
  return BeginsAsUtf16(text) ||
         (!HoldsOwnKey(text) && (BeginsWithXmlDeclaration(text) || HoldsCubeTag(text)));
}

bool ReadReferenceRates(const std::string& text, ReferenceRates& rates, std::string& why) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) {
    why = "the document is too large";
    return false;
  }
  const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate(nullptr));
  if (!parser) {
    why = "no memory to read the document";
    return false;
  }
  Collector collector;
  collector.parser = parser.get();
  XML_SetUserData(parser.get(), &collector);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
  if (XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), XML_TRUE) !=
      XML_STATUS_OK) {
    why = collector.bDoctype
              ? std::string("the document declares a document type")
              : Format("the document is not well-formed XML (line %lu: %s)",
                       static_cast<unsigned long>(XML_GetCurrentLineNumber(parser.get())),
                       XML_ErrorString(XML_GetErrorCode(parser.get())));
    return false;
  }

  // The latest date ("YYYY-MM-DD" compares as text); of two groups of one date,
  // the first.
  const Collector::Group* latest = nullptr;
  std::string latestDate;
  for (const Collector::Group& group : collector.groups) {
    std::string date = DisplayDate(group.strTime);
    if (date.empty() || (latest != nullptr && group.strTime <= latest->strTime)) continue;
    latest = &group;
    latestDate = std::move(date);
  }
  if (latest == nullptr) {
    why = "the document holds no rates of a valid date";
    return false;
  }

  ReferenceRates read;
  read.strDate = latestDate;
  // Where each currency stands in the list: a long list must not take
  // quadratic time.
  std::map<std::string, std::size_t> listed;
  for (const auto& [currency, rateText] : latest->rates) {
    double rate = 0.0;
    const bool bUsable = ParseRate(rateText, rate);
    const auto [at, bFirst] = listed.emplace(currency, read.rates.size());
    if (bFirst) {
      read.rates.emplace_back(currency, bUsable ? rate : NO_RATE);
    } else if (bUsable && read.rates[at->second].second == NO_RATE) {
      read.rates[at->second].second = rate;
    }
  }
  rates = std::move(read);
  return true;
}

}  // namespace tallimer
