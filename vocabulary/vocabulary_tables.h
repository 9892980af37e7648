// The MEDALDEX vocabulary: every word a user searches the database with and the help browser
// lists. The event key words in the order of the browser's key-word pages, the country codes
// of its country pages, the Olympic years and the designators. The browser draws its pages
// from these tables, the database builder files its records under exactly these words, and the
// bash completion offers them. Plain data, no terminal and no file code: library
// mdx_vocabulary.
#pragma once

#include <span>

namespace mdx {

// One cell of a key-word row: the designator shown beside the key word ("-M-", "-W-",
// "-M-/-W-", "-B-", "-P-", or the six-column "-M-/-W"), and the key word itself.
struct KeywordCell {
  const char* designator;
  const char* keyword;
};

// A heading and its key words, in the order the page lists them.
struct KeywordSection {
  const char* heading;  // "Summer Games - Bicycling"
  std::span<const KeywordCell> cells;
};

struct KeywordPage {
  const char* label;  // "MEN_S1" ... "MEN_S9", "MEN_W1", "MEN_W2" (without padding)
  char season;        // 'S' for the Summer Games pages, 'W' for the Winter Games pages
  std::span<const KeywordSection> sections;
};

struct CountryCell {
  const char* name;  // "Holland"
  const char* code;  // "HOL"
};

// The eleven event pages in paging order: MEN_S1 to MEN_S9, MEN_W1, MEN_W2.
std::span<const KeywordPage> EventPages();

// Every country cell of MEN_C1 and then MEN_C2, in page order (59 cells, 58 codes).
std::span<const CountryCell> CountryCells();

// The two country pages, MEN_C1 and MEN_C2; their cells are consecutive parts of CountryCells().
struct CountryPage {
  const char* label;  // "MEN_C1", "MEN_C2"
  std::span<const CountryCell> cells;
};
std::span<const CountryPage> CountryPages();

// The years of the Games, 1896 to 1984, in order; 1906 among them.
std::span<const int> OlympicYears();

// The designators a record carries or a user adds to a search: the season "(S)", "(W)" and
// who competed "-M-", "-W-", "-P-", "-B-".
struct DesignatorWord {
  const char* text;     // "-P-"
  const char* meaning;  // "Pairs (Woman/Man Team)"
};
std::span<const DesignatorWord> Designators();

// The gold medalist named in the example on MEN_SCR2, first name then surname: "Al Oerter".
struct MedalistExample {
  const char* first_name;
  const char* surname;
};
MedalistExample PrimaryExampleMedalist();

}  // namespace mdx
