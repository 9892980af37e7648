/*
 * Turns a key word that names an event, country, medal or year of the database into search text
 * that fits only that column. DatabaseFields::Of first gathers the values the columns hold;
 * AsFieldValue then looks the capitalised key word up in them and scans the same database for
 * lines that hold it outside its column. Only if there is one does it build the longer text, with
 * alternatives joined by slashes.
 */
#include "launcher/field_search.h"

#include <algorithm>

#include "finder/base/ascii.h"
#include "vocabulary/database_text.h"

namespace mdx {
namespace {

constexpr std::string_view kMedals[] = {"GOLD", "SILVER", "BRONZE"};
constexpr size_t kMedalWidth = 6;

// `before`, the value and the blank that ends its column.
std::string Between(std::string_view before, std::string_view value) {
  std::string field(before);
  field.append(value).push_back(' ');
  return field;
}

}  // namespace

// Ignores ASCII case. An empty value is found in every line except an empty one.
bool HoldsFolded(std::string_view line, std::string_view value) {
  auto folded = [](char a, char b) { return sft::ToAsciiUpper(a) == sft::ToAsciiUpper(b); };
  return std::search(line.begin(), line.end(), value.begin(), value.end(), folded) != line.end();
}

DatabaseFields DatabaseFields::Of(std::string_view database) {
  DatabaseFields fields;
  ForEachRecord(database, [&](const RecordColumns& record) {
    fields.keywords[std::string(record.keyword)].emplace(record.designator);
    // A blank country is left out, or an empty key word would count as a country.
    if (!record.country.empty()) fields.countries.emplace(record.country);
    fields.years.emplace(std::to_string(record.year));
  });
  return fields;
}

std::string InCapitals(std::string_view keyword) {
  std::string capitals(keyword);
  std::transform(capitals.begin(), capitals.end(), capitals.begin(),
                 [](char c) { return sft::ToAsciiUpper(c); });
  return capitals;
}

std::string CountryField(std::string_view code) {
  std::string field;
  for (std::string_view medal : kMedals) {
    if (!field.empty()) field += '/';
    field += medal;
    // Pads the medal to its column width plus one blank, so USA gives "GOLD   USA /SILVER USA
    // /BRONZE USA ".
    field.append(kMedalWidth + 1 - medal.size(), ' ');
    field += code;
    field += ' ';
  }
  return field;
}

std::optional<std::string> AsFieldValue(std::string_view keyword, const DatabaseFields& fields,
                                        std::string_view database) {
  const std::string value = InCapitals(keyword);
  auto event = fields.keywords.find(value);
  const bool country = fields.countries.count(value) > 0;
  const bool medal = std::find(std::begin(kMedals), std::end(kMedals), value) != std::end(kMedals);
  const bool year = fields.years.count(value) > 0;
  if (event == fields.keywords.end() && !country && !medal && !year) return std::nullopt;
  // The field a record gives the value, and whether the record's line holds it elsewhere.
  constexpr size_t kYearWidth = 4;
  auto field_of = [&](const RecordColumns& record) {
    // An event keyword takes precedence over a country, and a country over a medal.
    return event != fields.keywords.end() ? record.keyword
           : country                      ? record.country
           : medal                        ? record.medal
                                          : record.line.substr(0, kYearWidth);
  };
  bool elsewhere = false;
  ForEachRecord(database, [&](const RecordColumns& record) {
    // A record whose own field equals the value never counts, even if its line holds the value
    // again.
    elsewhere = elsewhere || (field_of(record) != value && HoldsFolded(record.line, value));
  });
  if (!elsewhere) return std::nullopt;
  if (event != fields.keywords.end()) {
    std::string field;
    for (const std::string& designator : event->second) {
      if (!field.empty()) field += '/';
      field += Between(designator + " ", event->first);
    }
    return field;
  }
  // For 1972 this gives "1972 (", the start of a record's line.
  if (year) return value + " (";
  return country ? CountryField(value) : Between(" ", value);
}

}  // namespace mdx
