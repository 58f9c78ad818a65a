// SPDX-License-Identifier: GPL-3.0-or-later
// The rate file Euro.htm: written from the table, read back line by line at
// start-up, and scanned for its keys anywhere in a fetched text.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "converter_store.h"
#include "cstring_util.h"
#include "text_file.h"

namespace tallimer {
namespace {

// The scanner's runs (the date, each rate) are held to 49 characters, as in the
// Windows program's 50-character buffer; a longer run is cut there.
constexpr size_t MAX_RUN = 49;

bool InDateSet(unsigned char c) {
  return (c >= '0' && c <= '9') || c == '/' || c == ':' || c == '-' || c == ' ';
}

// From the blank to the digit 9: the point, comma, minus, quotes and digits.
bool InRateRange(unsigned char c) { return c >= ' ' && c <= '9'; }

// From `start`, skips the characters outside the set up to the first one inside it
// and returns the run of characters inside the set that follows.
std::string ScanRun(const std::string& text, size_t start, bool (*inSet)(unsigned char)) {
  const size_t size = text.size();
  size_t at = start;
  while (at < size && !inSet(static_cast<unsigned char>(text[at]))) ++at;
  const size_t first = at;
  while (at < size && at - first < MAX_RUN && inSet(static_cast<unsigned char>(text[at]))) ++at;
  return text.substr(first, at - first);
}

// Characters [pos, pos + length) of the text, shorter or empty past its end.
std::string Part(const std::string& text, size_t pos, size_t length) {
  return pos < text.size() ? text.substr(pos, length) : std::string();
}

// A "dd/mm/yyyy" date as the number yyyymmdd, so that dates compare by year,
// then month, then day; 0 when it holds no number.
long DateNumber(const std::string& date) {
  return std::atol((Part(date, 6, 4) + Part(date, 3, 2) + Part(date, 0, 2)).c_str());
}

// The rate a row takes for a value read from a file or a fetched text: the
// number it starts with when that is a usable rate, else NO_RATE (no number,
// 0, negative, 1e999, inf, nan, too small for the file's six decimals).
double RateOfValue(const std::string& value) {
  const double rate = std::atof(value.c_str());
  return IsUsableRate(rate) ? rate : NO_RATE;
}

}  // namespace

void ConverterStore::SaveRates() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  m_strRateDate = Format("%02d/%02d/%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
  WriteRateFile(m_strRateDate);
}

int ConverterStore::WriteRateFile(const std::string& date) const {
  return WriteRateFile(date, m_currencies);
}

int ConverterStore::WriteRateFile(const std::string& date, const CurrencyTable& table) const {
  CTextFile file;
  file.SetText("currencyDate='" + date + "';\r\n");
  for (int i = 0; i < EURO_CURRENCIES; ++i) {
    if (i == m_nEuroIndex) continue;
    const CurrencyEntry& row = table[static_cast<size_t>(i)];
    file.m_strText += Format("currency%s=%.6f;\r\n", row.m_strIso.c_str(), row.m_dRate);
  }
  return file.WriteFile(m_settings.m_strRateFile);
}

void ConverterStore::LoadRates() {
  std::vector<std::string> keys = {"currencyDate"};
  for (const CurrencyEntry& row : m_currencies) {
    if (TakesRate(row)) keys.push_back("currency" + row.m_strIso);
  }
  // One pass over the file for the date and every rate, however big it is.
  const RecordIndex records(m_settings.m_strRateFile, "=", keys);
  if (!records.HasText()) return;

  // The value of a file of SaveRates is 'dd/mm/yyyy'; the date is cut by position.
  const std::string value = records.FindValue("currencyDate");
  const std::string date = Part(value, 1, 2) + "/" + Part(value, 4, 2) + "/" + Part(value, 7, 4);
  // A file older than the rates shown, or without a date, is not used at all.
  if (DateNumber(m_strRateDate) > DateNumber(date)) return;
  m_strRateDate = date;

  RowRates rates;
  for (int i = 0; i < EURO_CURRENCIES; ++i) {
    const CurrencyEntry& row = m_currencies[static_cast<size_t>(i)];
    if (!TakesRate(row)) continue;
    const std::string rate = records.FindValue("currency" + row.m_strIso);
    if (!rate.empty()) rates.emplace_back(i, RateOfValue(rate));
  }
  SetRates(m_currencies, rates);
}

void ConverterStore::ApplyRateText(const std::string& text) {
  if (text.empty()) return;
  RowRates rates;
  const std::string date = ScanRateText(text, rates);
  ApplyRates(rates, date, m_strFileTime);
}

std::string ConverterStore::ScanRateText(const std::string& text, RowRates& rates) const {
  std::string date = ScanRun(text, 0, InDateSet);
  for (int i = 0; i < EURO_CURRENCIES; ++i) {
    const CurrencyEntry& row = m_currencies[static_cast<size_t>(i)];
    if (!TakesRate(row)) continue;
    const std::string key = "currency" + row.m_strIso;
    // Only a key from the second character on counts.
    const size_t found = text.find(key);
    if (found == std::string::npos || found == 0) continue;
    rates.emplace_back(i, RateOfValue(ScanRun(text, found + key.size(), InRateRange)));
  }
  return date;
}

std::string ConverterStore::ShownRateDate(const std::string& date,
                                          const std::string& fileTime) const {
  // A bare date from the shared file is shown with the file's time below it.
  if (m_settings.m_nFileType == RATE_SHARED_FILE && date.size() < 12) {
    return date + "\r\n" + fileTime;
  }
  return date;
}

void ConverterStore::ApplyRates(const RowRates& rates, const std::string& date,
                                const std::string& fileTime) {
  SetRates(m_currencies, rates);
  m_strFileTime = fileTime;
  m_strRateDate = ShownRateDate(date, fileTime);
}

void ConverterStore::SetRates(CurrencyTable& table, const RowRates& rates) {
  for (const auto& [i, rate] : rates) {
    CurrencyEntry& row = table[static_cast<size_t>(i)];
    row.m_dRate = rate;
    if (!IsUsableRate(rate)) row.m_dValue = 0.0;
  }
}

}  // namespace tallimer
