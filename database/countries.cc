/*
 * Translates a team code of the source into the name the country pages use, by searching a fixed
 * table from the top. The name is only a step on the way: the builder hands it to the vocabulary
 * to get the code that goes into the record.
 */
#include "database/countries.h"

namespace mdx {
namespace {

// page_name has to be a name the vocabulary can turn into a code, because ReadRow ends the build
// when it cannot.
struct Country {
  const char* source_code;
  const char* page_name;
};

// Several codes may share a name: records of GER and EUA both end up under the pages' code for
// "Germany".
constexpr Country kCountries[] = {
    {"ARG", "Argentina"},
    {"AUS", "Australia"},
    {"AUT", "Austria"},
    {"BAH", "Bahamas"},
    {"BEL", "Belgium"},
    {"BRA", "Brazil"},
    {"BUL", "Bulgaria"},
    {"CAN", "Canada"},
    {"CHN", "China"},
    {"CUB", "Cuba"},
    {"TCH", "Czechoslovakia"},
    {"DEN", "Denmark"},
    {"GDR", "East Germany"},
    {"EGY", "Egypt"},
    {"EST", "Estonia"},
    {"ETH", "Ethiopia"},
    {"FIN", "Finland"},
    {"FRA", "France"},
    {"GER", "Germany"},
    // The united German team of 1956 to 1964 competed as Germany.
    {"EUA", "Germany"},
    {"GBR", "Great Britain"},
    {"GRE", "Greece"},
    {"NED", "Netherlands"},
    {"HUN", "Hungary"},
    {"IND", "India"},
    {"IRI", "Iran"},
    {"IRL", "Ireland"},
    {"ITA", "Italy"},
    {"CIV", "Ivory Coast"},
    {"JAM", "Jamaica"},
    {"JPN", "Japan"},
    {"KEN", "Kenya"},
    {"LIE", "Liechtenstein"},
    {"LUX", "Luxembourg"},
    {"MEX", "Mexico"},
    {"MAR", "Morocco"},
    {"PRK", "North Korea"},
    {"NOR", "Norway"},
    {"NZL", "New Zealand"},
    {"PAK", "Pakistan"},
    {"PER", "Peru"},
    {"POL", "Poland"},
    {"POR", "Portugal"},
    {"ROU", "Romania"},
    {"RSA", "South Africa"},
    {"KOR", "South Korea"},
    {"ESP", "Spain"},
    {"SWE", "Sweden"},
    {"SUI", "Switzerland"},
    {"TRI", "Trinidad-Tobago"},
    {"TUN", "Tunis"},
    {"TUR", "Turkey"},
    {"UGA", "Uganda"},
    {"URU", "Uruguay"},
    {"USA", "U.S.A"},
    {"URS", "U.S.S.R"},
    {"FRG", "West Germany"},
    {"YUG", "Yugoslavia"},
    {"ZIM", "Zimbabwe"},
};

}  // namespace

const char* PageCountryName(std::string_view source_code) {
  for (const Country& country : kCountries) {
    // The comparison is exact, and an empty code equals no entry.
    if (source_code == country.source_code) return country.page_name;
  }
  return nullptr;
}

}  // namespace mdx
