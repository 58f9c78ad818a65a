// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of the European Central Bank's daily reference rates: which texts
// it takes, and what it reads from them.
#include "reference_rates.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "reference_documents.h"

namespace tallimer {
namespace {

using Rates = std::vector<std::pair<std::string, double>>;
using test::ReferenceDocument;
using test::ReferenceFixture;

// The cases fix an order of precedence. A text that holds an assignment such as currencyUSD=1.05;
// is a rate file even when an XML declaration and a Cube element come before it. Without one, a
// declaration or a Cube element is enough, however early the text breaks off. Names count whole:
// <Cube at the very end of the text is a match, <Cubes> and <?xmlversion?> are not.
TEST(ReferenceRatesTest, DocumentsAreToldFromRateFilesByTheirContent) {
  const std::pair<std::string, bool> cases[] = {
      {ReferenceFixture(), true},
      {ReferenceDocument({{"2025-03-14", "<Cube currency='USD' rate='1.08'/>"}}), true},
      // Without its declaration, by its Cube elements, prefixed or not.
      {"<Envelope><Cube><Cube time='2025-03-14'><Cube currency='USD' rate='1.08'/>", true},
      {"<e:Envelope xmlns:e='urn:x'><e:Cube time='2025-03-14'>", true},
      {"<Cube>", true},
      {"<Cube", true},
      // Truncated anywhere after its declaration.
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gesmes:Envelope", true},
      {"<?xml version=", true},
      {"\xEF\xBB\xBF  \n<?xml version=\"1.0\"?><Envelope/>", true},
      // The converter's own rate files, also inside pages and XML.
      {"currencyDate='05/02/2001';\r\ncurrencyUSD=1.050000;\r\n", false},
      {"<HTML><BODY>currencyUSD=1.05;</BODY></HTML>", false},
      {"<?xml version=\"1.0\"?><html><p>currencyDate='05/02/2001';</p></html>", false},
      {"<?xml version=\"1.0\"?><Cube currency='USD' rate='1.08'/>currencyUSD=1.05;", false},
      // Neither: kept as pages are kept today.
      {"<HTML><BODY>Closed for maintenance</BODY></HTML>\n", false},
      {"<Cubes><Cubed/></Cubes>", false},
      {"<?xmlversion?>", false},
      {"", false},
  };
  for (const auto& [text, bDocument] : cases) {
    // The text itself is the failure message, as the cases carry no names.
    EXPECT_EQ(IsReferenceRateDocument(text), bDocument) << text;
  }
}

TEST(ReferenceRatesTest, TheFixtureGivesItsDateAndEveryRateInItsOrder) {
  ReferenceRates rates;
  std::string why;
  // ASSERT, not EXPECT: the checks below mean something only once the reader has filled the rates,
  // and its reason for a refusal is printed here.
  ASSERT_TRUE(ReadReferenceRates(ReferenceFixture(), rates, why)) << why;
  EXPECT_EQ(rates.strDate, "14/03/2025");
  // The comparison covers order and count as well as values, and the doubles must be exactly
  // equal. That holds because a correctly rounded reading of the document's digits gives the same
  // double as the literal here, 399.70 included.
  const Rates expected = {{"USD", 1.0882}, {"JPY", 161.69},  {"BGN", 1.9558}, {"CZK", 25.003},
                          {"DKK", 7.4593}, {"GBP", 0.84085}, {"HUF", 399.70}, {"PLN", 4.19},
                          {"SEK", 11.052}, {"CHF", 0.9594},  {"NOK", 11.548}, {"AUD", 1.7262},
                          {"CAD", 1.5648}, {"HKD", 8.4548},  {"NZD", 1.8979}, {"ZAR", 19.8807}};
  EXPECT_EQ(rates.rates, expected);
}

// A text that is not a whole, well-formed document states nothing: it is refused
// as a whole, and what it was to fill stays as it was.
TEST(ReferenceRatesTest, WhatDoesNotParseGivesNothing) {
  const std::string fixture = ReferenceFixture();
  // This must be spelled exactly as the fixture spells it, because one cut below is placed at the
  // position found plus this length.
  const std::string lastRate = "<Cube currency='ZAR' rate='19.8807'/>";
  // Each cut keeps a prefix that ends at a chosen place. For the attribute, "rate='" is 6
  // characters, so adding 8 leaves rate='16 with its quote still open. The last two cuts come
  // after every rate has been read, so a reader that handed over rates as it met them would be
  // caught there.
  std::vector<std::pair<std::string, std::string>> cases = {
      {"cut in the declaration", fixture.substr(0, 20)},
      {"cut before the first Cube", fixture.substr(0, fixture.find("<Cube>"))},
      {"cut inside an attribute", fixture.substr(0, fixture.find("rate='161.69'") + 8)},
      {"cut after the last rate", fixture.substr(0, fixture.find(lastRate) + lastRate.size())},
      {"cut before the end of the envelope", fixture.substr(0, fixture.rfind("</gesmes"))},
      {"a tag left open", ReferenceDocument({{"2025-03-14", "<Cube currency='USD' rate='1.08'>"}})},
      {"tags that do not match",
       ReferenceDocument({{"2025-03-14", "<Cube currency='USD' rate='1.08'/></X>"}})},
      {"an unquoted attribute",
       ReferenceDocument({{"2025-03-14", "<Cube currency=USD rate='1.08'/>"}})},
      {"text after the document", fixture + "<Cube time='2025-03-15'/>"},
      {"an undeclared entity",
       ReferenceDocument({{"2025-03-14", "<Cube currency='&usd;' rate='1.08'/>"}})},
      {"a document type with entities",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE Cube [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
       "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n<Cube time='2025-03-14'><Cube currency='USD' "
       "rate='&b;'/></Cube>"},
      {"nothing but the declaration", "<?xml version=\"1.0\"?>"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    ReferenceRates rates;
    // Known values go in first, so that a partly filled or cleared result shows up. The rate 2.0
    // differs from the 1.08 that several of the refused texts hold.
    rates.strDate = "before";
    rates.rates = {{"USD", 2.0}};
    std::string why;
    EXPECT_FALSE(ReadReferenceRates(text, rates, why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(rates.strDate, "before");
    EXPECT_EQ(rates.rates, (Rates{{"USD", 2.0}}));
  }
}

TEST(ReferenceRatesTest, OnlyAValidDateGivesRates) {
  const std::string usd = "<Cube currency='USD' rate='1.08'/>";
  // The form of the date is strict: 2025 is no leap year, so 29 February is refused, "2025-O3-14"
  // has a capital letter O for the zero, and a leading blank is not trimmed away, although blanks
  // around a rate are accepted.
  const std::pair<std::string, std::string> cases[] = {
      {"no time", ReferenceDocument({}) + ""},
      {"time of another form", ReferenceDocument({{"14/03/2025", usd}})},
      {"no such day", ReferenceDocument({{"2025-02-29", usd}})},
      {"no such month", ReferenceDocument({{"2025-13-01", usd}})},
      {"day 0", ReferenceDocument({{"2025-03-00", usd}})},
      {"letters", ReferenceDocument({{"2025-O3-14", usd}})},
      {"time with a blank", ReferenceDocument({{" 2025-03-14", usd}})},
      {"rates outside a dated Cube",
       "<?xml version=\"1.0\"?><Envelope><Cube>" + usd + "</Cube></Envelope>"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    ReferenceRates rates;
    std::string why;
    EXPECT_FALSE(ReadReferenceRates(text, rates, why));
    // The exact wording is compared, so a refusal for some other reason, with another message,
    // does not pass for a refused date.
    EXPECT_EQ(why, "the document holds no rates of a valid date");
  }

  // A day that exists in a leap year only.
  ReferenceRates rates;
  std::string why;
  ASSERT_TRUE(ReadReferenceRates(ReferenceDocument({{"2024-02-29", usd}}), rates, why)) << why;
  EXPECT_EQ(rates.strDate, "29/02/2024");
  EXPECT_EQ(rates.rates, (Rates{{"USD", 1.08}}));
}

// A document of several days (the bank's history files) gives the latest.
TEST(ReferenceRatesTest, OfSeveralDatesTheLatestCounts) {
  // The latest day stands neither first nor last, and each day has its own rate, so the result
  // tells which one was read: 1.01 would mean the first, 1.04 the last. The impossible 30 February
  // is passed over without the whole document being refused.
  const std::string text =
      ReferenceDocument({{"2025-03-13", "<Cube currency='USD' rate='1.01'/>"},
                         {"2025-03-14", "<Cube currency='USD' rate='1.02'/>"},
                         {"2025-02-30", "<Cube currency='USD' rate='1.03'/>"},
                         {"2025-03-12", "<Cube currency='USD' rate='1.04'/>"}});
  ReferenceRates rates;
  std::string why;
  ASSERT_TRUE(ReadReferenceRates(text, rates, why)) << why;
  EXPECT_EQ(rates.strDate, "14/03/2025");
  EXPECT_EQ(rates.rates, (Rates{{"USD", 1.02}}));
}

// One rule for a usable rate: a listed currency whose rate is no finite number
// from 0.000001 to 1,000,000,000 is there with no rate (0), so that its row does
// not keep an older rate under the document's date.
TEST(ReferenceRatesTest, ARateThatIsNotUsableIsNoRate) {
  // Both limits are themselves usable: 1e9 is taken and 1000000001 is not, 0.000001 is taken and
  // 0.0000009 is not. Some refused forms, such as 0x1p3, inf and nan, are ones the standard C++
  // conversions accept, so a bare std::stod would not meet this table.
  const std::pair<const char*, bool> values[] = {
      {"1.0882", true}, {" 1.0882 ", true}, {"1e2", true},        {"0", false},
      {"-1", false},    {"abc", false},     {"", false},          {"1.2x", false},
      {"1,2", false},   {"inf", false},     {"nan", false},       {"1e999", false},
      {"+1.5", true},   {"0x1p3", false},   {"0.0", false},       {"-0", false},
      {"+-1", false},   {"++1", false},     {"1e308", false},     {"1000000001", false},
      {"1e9", true},    {"0.000001", true}, {"0.0000009", false}, {"4e-7", false},
  };
  for (const auto& [value, bUsable] : values) {
    SCOPED_TRACE(value);
    // The JPY rate after the tested one shows that an unusable rate neither ends the reading nor
    // spoils its neighbours.
    const std::string cubes = std::string("<Cube currency='USD' rate='") + value +
                              "'/>\n<Cube currency='JPY' rate='161.69'/>\n";
    ReferenceRates rates;
    std::string why;
    ASSERT_TRUE(ReadReferenceRates(ReferenceDocument({{"2025-03-14", cubes}}), rates, why)) << why;
    // std::stod runs only for the usable values: it would throw for "abc", for the empty value and
    // for 1e999. It skips the leading blank of " 1.0882 " and stops at the trailing one.
    const Rates expected = {{"USD", bUsable ? std::stod(value) : 0.0}, {"JPY", 161.69}};
    EXPECT_EQ(rates.rates, expected);
  }
}

TEST(ReferenceRatesTest, OfACurrencyListedTwiceTheFirstUsableRateCounts) {
  // Traced through: "abc" lists USD with 0, 1.5 then takes that place, and 1.6 comes too late. GBP
  // has no rate attribute and is not listed at all, unlike a currency with an empty rate, which is
  // listed with 0. A Cube without a currency is skipped.
  const std::string cubes =
      "<Cube currency='USD' rate='abc'/><Cube currency='USD' rate='1.5'/>"
      "<Cube currency='USD' rate='1.6'/><Cube currency='GBP'/><Cube rate='3'/>";
  ReferenceRates rates;
  std::string why;
  ASSERT_TRUE(ReadReferenceRates(ReferenceDocument({{"2025-03-14", cubes}}), rates, why)) << why;
  EXPECT_EQ(rates.rates, (Rates{{"USD", 1.5}}));

  // None usable: listed, with no rate.
  ASSERT_TRUE(
      ReadReferenceRates(ReferenceDocument({{"2025-03-14",
                                             "<Cube currency='USD' rate='0'/><Cube currency='USD' "
                                             "rate='x'/><Cube currency='JPY' rate='161.69'/>"}}),
                         rates, why))
      << why;
  // The same object still held USD at 1.5 from the first reading, so this also shows that a
  // successful reading replaces the earlier rates instead of adding to them.
  EXPECT_EQ(rates.rates, (Rates{{"USD", 0.0}, {"JPY", 161.69}}));
}

// The document in UTF-16 is one too, decoded as XML is: with a byte-order mark
// in either order, or without one.
TEST(ReferenceRatesTest, AUtf16DocumentIsReadAsXmlReadsIt) {
  std::string utf8 = ReferenceFixture();
  const std::string declared = "encoding=\"UTF-8\"";
  // Without this check a missing declaration would make replace() throw at an npos position
  // instead of failing the test with a clear message.
  ASSERT_NE(utf8.find(declared), std::string::npos);
  utf8.replace(utf8.find(declared), declared.size(), "encoding=\"UTF-16\"");
  // Widens each byte of the text to one 16-bit unit with a zero high byte: '<' (0x3C) becomes 3C
  // 00 in little-endian order and 00 3C in big-endian. This is right for ASCII only, so the
  // fixture must hold no other characters.
  const auto utf16 = [&utf8](bool bBigEndian, bool bMark) {
    std::string text = bMark ? (bBigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (const char c : utf8) {
      // The braces build the string from two characters, so the zero byte is kept; built from a C
      // string it would end at that byte.
      const std::string unit = bBigEndian ? std::string{'\0', c} : std::string{c, '\0'};
      text += unit;
    }
    return text;
  };
  for (const bool bBigEndian : {false, true}) {
    for (const bool bMark : {true, false}) {
      SCOPED_TRACE(std::string(bBigEndian ? "big" : "little") + "-endian" +
                   (bMark ? " with a mark" : ""));
      const std::string text = utf16(bBigEndian, bMark);
      // Both functions get the raw bytes, so the recognition has to cope with the zero bytes
      // between the letters by itself.
      EXPECT_TRUE(IsReferenceRateDocument(text));
      ReferenceRates rates;
      std::string why;
      ASSERT_TRUE(ReadReferenceRates(text, rates, why)) << why;
      EXPECT_EQ(rates.strDate, "14/03/2025");
      // The 16 currencies of the fixture; their values are compared in the test of the UTF-8 text.
      EXPECT_EQ(rates.rates.size(), 16u);
    }
  }
}

}  // namespace
}  // namespace tallimer
