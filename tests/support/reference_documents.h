// SPDX-License-Identifier: GPL-3.0-or-later
// The European Central Bank's daily reference rates for the tests of their
// reader and of the rate update: the fixture of tests/data, and documents of
// its form made up by a test.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "scoped_temp_dir.h"

namespace tallimer::test {

// tests/data/eurofxref-daily.xml: the bank's document of one day.
inline std::string ReferenceFixture() { return ReadBytes(DataPath("eurofxref-daily.xml")); }

// A document of the bank's form with the dated groups given: each a time and
// its Cube elements as written.
inline std::string ReferenceDocument(
    const std::vector<std::pair<std::string, std::string>>& groups) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.example/xml/2002-08-01\" "
      "xmlns=\"http://www.ecb.example/vocabulary/2002-08-01/eurofxref\">\n"
      "<gesmes:subject>Reference rates</gesmes:subject>\n<Cube>\n";
  for (const auto& [time, cubes] : groups) {
    text += "<Cube time='" + time + "'>\n" + cubes + "</Cube>\n";
  }
  return text + "</Cube>\n</gesmes:Envelope>\n";
}

}  // namespace tallimer::test
