#include "vocabulary/source_countries.h"

#include "vocabulary/vocabulary_tables.h"

namespace mdx {
namespace {

struct Country {
  const char* source_code;
  const char* page_name;
};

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
    // The source writes TTO for the Games of 2012 and TRI for all the others.
    {"TTO", "Trinidad-Tobago"},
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

// Countries the pages do not list under two source codes: the odd one, then the usual one.
struct SameCountry {
  const char* odd_code;
  const char* usual_code;
  const char* name;
};

// The source writes SGP for the Games of 2012 and SIN for all the others.
constexpr SameCountry kSameCountries[] = {{"SGP", "SIN", "Singapore"}};

}  // namespace

const char* PageCountryName(std::string_view source_code) {
  for (const Country& country : kCountries) {
    if (source_code == country.source_code) return country.page_name;
  }
  return nullptr;
}

const char* UsualSourceCode(std::string_view source_code) {
  for (const SameCountry& country : kSameCountries) {
    if (source_code == country.odd_code) return country.usual_code;
  }
  return nullptr;
}

std::optional<RenamedCountry> DatabaseCountry(std::string_view source_code) {
  if (const char* name = PageCountryName(source_code)) {
    for (const CountryCell& cell : CountryCells()) {
      if (std::string_view(cell.name) == name && source_code != cell.code) {
        return RenamedCountry{cell.code, name};
      }
    }
    return std::nullopt;
  }
  for (const SameCountry& country : kSameCountries) {
    if (source_code == country.odd_code) return RenamedCountry{country.usual_code, country.name};
  }
  return std::nullopt;
}

}  // namespace mdx
