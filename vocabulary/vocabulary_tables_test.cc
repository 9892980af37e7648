/*
 * Checks the vocabulary tables through their public accessors, without a fixture or shared state.
 * Some tests walk every page, section and cell to enforce rules that the types cannot express,
 * such as key-word length, uniqueness and the agreement of label and season. Others compare chosen
 * cells, codes and years with literal values, so that an edit which keeps the rules but alters a
 * word is noticed there.
 */
#include "vocabulary/vocabulary_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace mdx {
namespace {

TEST(VocabularyTablesTest, PagesInPagingOrder) {
  const char* labels[] = {"MEN_S1", "MEN_S2", "MEN_S3", "MEN_S4", "MEN_S5", "MEN_S6",
                          "MEN_S7", "MEN_S8", "MEN_S9", "MEN_W1", "MEN_W2"};
  // ASSERT rather than EXPECT: with fewer pages than labels, the loop would index past the end of
  // the span.
  ASSERT_EQ(EventPages().size(), std::size(labels));
  for (size_t i = 0; i < std::size(labels); ++i) {
    EXPECT_STREQ(EventPages()[i].label, labels[i]);
    // Index 4 is the letter after "MEN_": 'S' in "MEN_S1", 'W' in "MEN_W1".
    EXPECT_EQ(EventPages()[i].season, labels[i][4]);
  }
}

// A key word fits the database's key-word column and appears once beside each designator;
// every designator field is one the pages' legend defines.
TEST(VocabularyTablesTest, KeywordsAreShortAndUniquePerDesignator) {
  const std::set<std::string> fields = {"-M-", "-W-", "-M-/-W-", "-M-/-W", "-B-", "-P-"};
  // The pair is the key, not the key word alone, since "SHOT-PUT" rightly occurs twice, under -W-
  // and under -M-.
  std::set<std::pair<std::string, std::string>> seen;
  for (const KeywordPage& page : EventPages()) {
    for (const KeywordSection& section : page.sections) {
      EXPECT_FALSE(section.cells.empty()) << section.heading;
      for (const KeywordCell& cell : section.cells) {
        EXPECT_GE(std::strlen(cell.keyword), 1u);
        // 14 is reached but not passed, for example by "FLYINGDUTCHMAN".
        EXPECT_LE(std::strlen(cell.keyword), 14u) << cell.keyword;
        EXPECT_TRUE(fields.count(cell.designator)) << cell.designator << " " << cell.keyword;
        // insert returns false in `second` when the pair is already there, so a repeat fails on
        // its second occurrence, even on another page.
        EXPECT_TRUE(seen.insert({cell.designator, cell.keyword}).second) << cell.keyword;
      }
    }
  }
}

// Spot checks of cells as the pages show them.
TEST(VocabularyTablesTest, CellsFromThePages) {
  struct Cell {
    const char* label;
    const char* designator;
    const char* keyword;
  };
  const Cell kCells[] = {
      {"MEN_S1", "-M-", "1000-M*SPR-SCR"},  {"MEN_S3", "-M-", "EPEE-I"},
      {"MEN_S6", "-W-", "SHOT-PUT"},        {"MEN_S6", "-M-", "SHOT-PUT"},
      {"MEN_S7", "-M-", "L- HEAVYWGT"},     {"MEN_W1", "-P-", "FIG-SK-PAIRS"},
      {"MEN_W2", "-M-/-W", "LUGE-SINGLES"}, {"MEN_S2", "-B-", "EQ-3-DAY-I"},
  };
  for (const Cell& wanted : kCells) {
    bool found = false;
    for (const KeywordPage& page : EventPages()) {
      if (std::strcmp(page.label, wanted.label) != 0) continue;
      for (const KeywordSection& section : page.sections) {
        for (const KeywordCell& cell : section.cells) {
          // Designator and key word must match in the same cell; `found` stays true once set,
          // while the loops run on to the end.
          found = found || (std::strcmp(cell.designator, wanted.designator) == 0 &&
                            std::strcmp(cell.keyword, wanted.keyword) == 0);
        }
      }
    }
    EXPECT_TRUE(found) << wanted.label << " " << wanted.designator << " " << wanted.keyword;
  }
}

TEST(VocabularyTablesTest, CountryCodes) {
  // A set drops repeats, so the 59 cells leave 58 codes, and the check below adds one for the
  // shared "HOL".
  std::set<std::string> codes;
  for (const CountryCell& cell : CountryCells()) {
    EXPECT_EQ(std::strlen(cell.code), 3u) << cell.name;
    EXPECT_LE(std::strlen(cell.name), 16u) << cell.name;
    codes.insert(cell.code);
  }
  // Holland and the Netherlands share one code; every other country has its own.
  EXPECT_EQ(codes.size() + 1, CountryCells().size());
  // The pages' codes as a user reads them, where they differ from today's IOC codes too.
  const CountryCell kCodes[] = {
      {"Ivory Coast", "CIV"},  {"Holland", "HOL"},      {"Netherlands", "HOL"},
      {"Spain", "SPN"},        {"South Africa", "SAF"}, {"Czechoslovakia", "CZE"},
      {"Romania", "ROM"},      {"Morocco", "MOR"},      {"East Germany", "GDR"},
      {"West Germany", "FRG"}, {"U.S.S.R", "URS"},      {"Zimbabwe", "ZIM"},
  };
  for (const CountryCell& wanted : kCodes) {
    // begin() and end() come from separate calls, which works because each returned span views the
    // same static array.
    auto cell =
        std::find_if(CountryCells().begin(), CountryCells().end(),
                     [&](const CountryCell& c) { return std::strcmp(c.name, wanted.name) == 0; });
    // Stops the test before the next line would dereference the end iterator for a name that is
    // not in the table.
    ASSERT_NE(cell, CountryCells().end()) << wanted.name;
    EXPECT_STREQ(cell->code, wanted.code) << wanted.name;
  }
  ASSERT_EQ(CountryPages().size(), 2u);
  // Equal data pointers show that the first page is a view of the full list and not a copy; the
  // sizes, 36 and 23, must then add up to 59.
  EXPECT_EQ(CountryPages()[0].cells.data(), CountryCells().data());
  EXPECT_EQ(CountryPages()[0].cells.size() + CountryPages()[1].cells.size(), CountryCells().size());
  EXPECT_STREQ(CountryPages()[1].cells[0].name, "North Korea");
}

TEST(VocabularyTablesTest, OlympicYears) {
  const std::span<const int> years = OlympicYears();
  // front() and back() are undefined on an empty span, so this has to stop the test first.
  ASSERT_FALSE(years.empty());
  EXPECT_EQ(years.front(), 1896);
  EXPECT_EQ(years.back(), 1984);
  EXPECT_TRUE(std::is_sorted(years.begin(), years.end()));
  // is_sorted accepts equal neighbours; in a sorted list adjacent_find catches every repeated
  // year.
  EXPECT_EQ(std::adjacent_find(years.begin(), years.end()), years.end());
  for (int year : {1906, 1924, 1948, 1980})
    EXPECT_NE(std::find(years.begin(), years.end(), year), years.end()) << year;
  for (int year : {1916, 1940, 1944})
    EXPECT_EQ(std::find(years.begin(), years.end(), year), years.end()) << year;
}

TEST(VocabularyTablesTest, DesignatorsAndExampleMedalist) {
  std::set<std::string> texts;
  for (const DesignatorWord& designator : Designators()) texts.insert(designator.text);
  // Set equality fails on a missing and on an extra designator alike, but says nothing about their
  // order or about duplicates.
  EXPECT_EQ(texts, (std::set<std::string>{"(S)", "(W)", "-M-", "-W-", "-P-", "-B-"}));
  EXPECT_STREQ(PrimaryExampleMedalist().first_name, "Al");
  EXPECT_STREQ(PrimaryExampleMedalist().surname, "Oerter");
}

}  // namespace
}  // namespace mdx
