// Which country a team code of the source is, and the one code the database files it under.
// The source gives today's IOC codes (NED, ESP, RSA, TCH ...), for a few countries two of them
// (TRI and TTO for Trinidad and Tobago, SIN and SGP for Singapore); the browser's country pages
// give their own (HOL, SPN, SAF, CZE ...). The database carries one code per country across all
// Games: the pages' code where they list the country, else the code of the source.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mdx {

// The pages' name of the country with this source code ("NED" gives "Netherlands"), or
// nullptr when the pages do not list it (its records keep the source's code).
const char* PageCountryName(std::string_view source_code);

// For a country the pages do not list and the source gives two codes: the code of its other
// Games ("SGP" gives "SIN"); nullptr for every other code.
const char* UsualSourceCode(std::string_view source_code);

// A source code that the database writes otherwise, as the database writes it.
struct RenamedCountry {
  std::string code;  // "HOL"
  std::string name;  // "Netherlands"
};

// The code the database gives the country of `source_code` ("NED" gives HOL, Netherlands), or
// nothing when the database writes the source's code itself.
std::optional<RenamedCountry> DatabaseCountry(std::string_view source_code);

}  // namespace mdx
