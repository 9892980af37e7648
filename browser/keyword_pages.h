// The vocabulary of the key-word list pages: the tables the browser draws its pages from,
// and that the database builder reads so that records carry exactly the listed key words.
// Plain data, no terminal code: library target mdx_keyword_pages.
#pragma once

#include <span>

namespace mdx {

// One cell of a key-word row: the designator shown beside the key word ("-M-", "-W-",
// "-M-/-W-", "-B-", "-P-", or the six-column "-M-/-W"), and the key word itself.
struct KeywordCell {
  const char* designator;
  const char* keyword;
};

// A heading, its underline on the next row, and its list rows: cells fill each row left to
// right, three to a row, starting two rows below the heading.
struct KeywordSection {
  const char* heading;  // "Summer Games - Bicycling"
  int heading_column;
  int heading_row;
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
// Each page has the heading "Country Code Key Words" at column 29, row 4, and its country rows
// from row 6, three cells to a row.
struct CountryPage {
  const char* label;  // "MEN_C1", "MEN_C2"
  std::span<const CountryCell> cells;
};
std::span<const CountryPage> CountryPages();

// The gold medalist named in the example on MEN_SCR2, first name then surname: "Al Oerter".
struct MedalistExample {
  const char* first_name;
  const char* surname;
};
MedalistExample PrimaryExampleMedalist();

}  // namespace mdx
