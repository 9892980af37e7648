// A key word that is a whole value of one of the database's fixed columns names that field
// alone. Where the word stands elsewhere too, in a longer word that holds it (TRI in TRIBUTE,
// SLALOM in GIANT-SLALOM, 500-M*SP-SK in 1500-M*SP-SK) or in a name, the finder looks for it
// with what stands around it in its column; elsewhere it is searched, and shown in the
// finder's header, as typed:
//   an event key word K:  "-M- K /-W- K "  each designator it has, K and the blank after it
//   a country code C:     "GOLD   C /SILVER C /BRONZE C "  the medal before it, padded
//   a medal M:            " M "  the builder keeps medal words between blanks out of names
//   a year Y:             "Y ("  the Games mark after it (2000, not 2000-M*TANDEM)
// Designators and Games marks stand in their columns alone (the builder keeps them out of
// names too), so they are searched as typed. sft's whole-word option would not do: it holds
// for every key word of a search, and it takes the hyphen and "*" of key words for word ends;
// nor would a period for any designator, which the line AND compares as a period.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace mdx {

// The values that the database's records hold in the columns a key word can name.
struct DatabaseFields {
  std::map<std::string, std::set<std::string>> keywords;  // event key word -> its designators
  std::set<std::string> countries;                        // country codes
  std::set<std::string> years;                            // "1896" ...

  static DatabaseFields Of(std::string_view database);
};

// The form in which the finder finds `keyword` in its field alone, when it is a whole event
// key word, country code, medal or year, in any case ("SLALOM", "slalom", "Ken"), and `database`
// holds it outside that field too; nothing otherwise. The finder ignores case, and so does
// this: a part of a key word ("slal") is no field value and is found wherever it stands.
std::optional<std::string> AsFieldValue(std::string_view keyword, const DatabaseFields& fields,
                                        std::string_view database);

// `keyword` with its ASCII letters in capitals, as the database writes its fields.
std::string InCapitals(std::string_view keyword);

// Whether `line` holds `value`, case ignored, as the line AND compares: a period as a period.
bool HoldsFolded(std::string_view line, std::string_view value);

// The finder's form of the database's country code `code`.
std::string CountryField(std::string_view code);

}  // namespace mdx
