// One line of the MEDALDEX database: a medal won by one athlete, in fixed columns,
//   1972 (S) -M- MARATHON       GOLD   USA SHORTER, FRANK CHARLES
// year, Summer (S) or Winter (W), designator, event key word (14 columns), medal (6),
// country code, and the athlete as SURNAME, GIVEN NAMES. Every field is separated by one
// blank so that a key word never runs into its neighbour, and no line exceeds 79 characters,
// so that the finder's output never cuts a record.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mdx {

enum class Designator { kMen, kWomen, kPairs, kBoth };
enum class Medal { kGold, kSilver, kBronze };

// "-M-", "-W-", "-P-", "-B-"
std::string_view DesignatorText(Designator designator);
// "GOLD", "SILVER", "BRONZE"
std::string_view MedalText(Medal medal);
// The source's "Gold", "Silver", "Bronze".
std::optional<Medal> ParseSourceMedal(std::string_view text);

struct Record {
  int year = 0;
  char season = 'S';  // 'S' or 'W'
  Designator designator = Designator::kMen;
  std::string keyword;  // at most kKeywordWidth characters
  Medal medal = Medal::kGold;
  std::string country;  // three characters, or none where the source gives none
  std::string athlete;  // ASCII capitals, already fitted to kNameWidth
};

inline constexpr size_t kMaxRecordLength = 79;
inline constexpr size_t kKeywordWidth = 14;
inline constexpr size_t kNameColumn = 40;  // counted from 1
inline constexpr size_t kNameWidth = kMaxRecordLength - kNameColumn + 1;

// The record's line, without a line end.
std::string FormatRecord(const Record& record);

// The athlete's name with no text that the search of another field finds, so that a designator
// (-M- ...), a Games mark ((S), (W)) or a medal names that field alone: each one inside the
// name, a medal as a word before a blank, gets a period before its last character
// ("YANG (S), YANG" becomes "YANG (S.), YANG"). Any other name comes back as it is.
std::string KeptToItsField(std::string_view name);

// Shortens a "SURNAME, GIVEN NAMES" that is wider than `width`: given names become initials
// from the last one back, the first given name last, so the surname and as much of the first
// name as possible stay searchable. A surname that alone is too wide is cut.
std::string FitName(std::string_view name, size_t width);

}  // namespace mdx
