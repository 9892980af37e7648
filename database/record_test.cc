#include "database/record.h"

#include <gtest/gtest.h>

namespace mdx {
namespace {

TEST(RecordTest, FieldsStandInFixedColumns) {
  Record shorter{1972,         'S',   Designator::kMen,        "MARATHON",
                 Medal::kGold, "USA", "SHORTER, FRANK CHARLES"};
  EXPECT_EQ(FormatRecord(shorter), "1972 (S) -M- MARATHON       GOLD   USA SHORTER, FRANK CHARLES");

  // BRONZE fills all six medal columns, leaving only the separating blank before the country.
  Record widest{1968,           'W',   Designator::kPairs,   "FIG-SK-PAIRS",
                Medal::kBronze, "GDR", "STEINER, HEIDEMARIE"};
  EXPECT_EQ(FormatRecord(widest), "1968 (W) -P- FIG-SK-PAIRS   BRONZE GDR STEINER, HEIDEMARIE");

  // The one listed key word with a blank keeps it; the name starts in column 40.
  Record lifter{1980, 'S', Designator::kMen, "L- HEAVYWGT", Medal::kSilver, "URS", "X"};
  std::string line = FormatRecord(lifter);
  EXPECT_EQ(line, "1980 (S) -M- L- HEAVYWGT    SILVER URS X");
  // find counts from 0 and kNameColumn from 1, so the X is expected at index 39.
  EXPECT_EQ(line.find('X', 20), kNameColumn - 1);
}

TEST(RecordTest, LongNamesLoseGivenNamesToInitialsFromTheLast) {
  struct Case {
    const char* name;
    size_t width;
    const char* expected;
  };
  // The VON HEYDEN rows mark the boundary: the name has exactly 40 characters, so it stays whole
  // at width 40, while at 39 its last word becomes C. and leaves 33.
  const Case cases[] = {
      {"SHORTER, FRANK CHARLES", 40, "SHORTER, FRANK CHARLES"},
      {"VAN RANDWIJK, PETRONELLA PHILLEMINA JOHANNA", 40, "VAN RANDWIJK, PETRONELLA PHILLEMINA J."},
      {"VON HEYDEN, HERMAN CAREL FELIX CLOTHILDE", 40, "VON HEYDEN, HERMAN CAREL FELIX CLOTHILDE"},
      {"VON HEYDEN, HERMAN CAREL FELIX CLOTHILDE", 39, "VON HEYDEN, HERMAN CAREL FELIX C."},
      {"WITZIERS-TIMMER, JEANNETTE JOSEPHINA MARIA", 40, "WITZIERS-TIMMER, JEANNETTE JOSEPHINA M."},
      {"COUTINHO (MARQUES DO FUNCHAL), DOMINGOS DE SOUSA", 40,
       "COUTINHO (MARQUES DO FUNCHAL), D. DE S."},
      {"NIEUWEWNHUIZEN, ANNE LUCIA (ANNELOES)", 30, "NIEUWEWNHUIZEN, ANNE L. (A.)"},
      {"SURNAMEWITHOUTANYGIVENNAMEATALL", 20, "SURNAMEWITHOUTANYGIV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string fitted = FitName(c.name, c.width);
    EXPECT_EQ(fitted, c.expected);
    EXPECT_LE(fitted.size(), c.width);
  }
}

// A name holds no text that the search of another field finds: a designator or Games mark
// anywhere, a medal as a word before a blank. Each gets a period before its last character.
TEST(RecordTest, NamesHoldNoOtherFieldsText) {
  struct Case {
    const char* name;
    const char* kept;
  };
  const Case cases[] = {
      {"YANG (S), YANG", "YANG (S.), YANG"},
      {"YANG (A), YANG", "YANG (A), YANG"},
      {"X(W)Y, Z", "X(W.)Y, Z"},
      {"JEAN-M-PAUL, -B-", "JEAN-M.-PAUL, -B.-"},
      {"GOLD SILVER, BRONZE X", "GOLD. SILVER, BRONZE. X"},
      // a medal that ends the name or stands before its comma is no medal field
      {"GOLD, GRACIE", "GOLD, GRACIE"},
      {"SILVER, EMILY", "SILVER, EMILY"},
      {"SMITH, JOHN GOLD", "SMITH, JOHN GOLD"},
      {"GOLDBERGER, ANDREAS", "GOLDBERGER, ANDREAS"},
      {"(S)(S)", "(S.)(S.)"},
  };
  for (const Case& c : cases) EXPECT_EQ(KeptToItsField(c.name), c.kept) << c.name;
}

}  // namespace
}  // namespace mdx
