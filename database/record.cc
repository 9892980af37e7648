/*
 * Lays out one medal record as a fixed-column line and prepares the athlete's name for it.
 * FormatRecord pads the fields before the name and passes the name through FitName, which splits
 * it at the comma and shortens given names until it fits. KeptToItsField is a separate step that
 * FormatRecord does not run, so a name has to go through it beforehand. All functions work on
 * their arguments alone and share no state.
 */
#include "database/record.h"

#include <vector>

namespace mdx {
namespace {

// Only pads: a text wider than its column comes back whole and pushes every later field to the
// right.
std::string PadRight(std::string_view text, size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    // Skips the empty stretch between two blanks, such as the one left after the comma.
    if (end > start) words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// "CHARLES" becomes "C.", "(ANNELOES)" becomes "(A.)"; a short word stays.
std::string Initial(const std::string& word) {
  bool parenthesized = word.size() > 2 && word.front() == '(' && word.back() == ')';
  size_t letter = parenthesized ? 1 : 0;
  // An initial with its period takes two characters, so "DE" or "(A)" would gain nothing.
  if (word.size() - letter <= 2) return word;
  std::string initial = word.substr(0, letter + 1) + ".";
  return parenthesized ? initial + ")" : initial;
}

std::string JoinName(const std::string& surname, const std::vector<std::string>& given,
                     bool had_comma) {
  std::string name = surname;
  if (had_comma) name += ",";
  for (const std::string& word : given) name += " " + word;
  return name;
}

}  // namespace

std::string_view DesignatorText(Designator designator) {
  switch (designator) {
    case Designator::kMen:
      return "-M-";
    case Designator::kWomen:
      return "-W-";
    case Designator::kPairs:
      return "-P-";
    case Designator::kBoth:
      return "-B-";
  }
  return "";
}

std::string_view MedalText(Medal medal) {
  switch (medal) {
    case Medal::kGold:
      return "GOLD";
    case Medal::kSilver:
      return "SILVER";
    case Medal::kBronze:
      return "BRONZE";
  }
  return "";
}

// The match is exact, capitals included: "GOLD" gives nullopt.
std::optional<Medal> ParseSourceMedal(std::string_view text) {
  if (text == "Gold") return Medal::kGold;
  if (text == "Silver") return Medal::kSilver;
  if (text == "Bronze") return Medal::kBronze;
  return std::nullopt;
}

std::string FormatRecord(const Record& record) {
  std::string line = std::to_string(record.year);
  line += record.season == 'W' ? " (W) " : " (S) ";
  line += DesignatorText(record.designator);
  line += ' ';
  line += PadRight(record.keyword, kKeywordWidth);
  line += ' ';
  line += PadRight(MedalText(record.medal), 6);
  line += ' ';
  // A missing country still fills three blanks, which keeps the name in column 40.
  line += PadRight(record.country, 3);
  line += ' ';
  line += FitName(record.athlete, kNameWidth);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::string KeptToItsField(std::string_view name) {
  // The marks as the database's other fields hold them; a medal, a word in names too
  // (GOLD, GRACIE), is searched as a word between blanks.
  std::vector<std::string> marks = {"(S)", "(W)"};
  for (Designator d : {Designator::kMen, Designator::kWomen, Designator::kPairs, Designator::kBoth})
    marks.emplace_back(DesignatorText(d));
  for (Medal m : {Medal::kGold, Medal::kSilver, Medal::kBronze}) {
    std::string word(1, ' ');
    word.append(MedalText(m)).push_back(' ');
    marks.push_back(std::move(word));
  }
  // The blank that stands before the name in its record.
  std::string text(1, ' ');
  // Lets a medal that opens the name match its leading blank; the return takes this blank off
  // again.
  text.append(name);
  for (const std::string& mark : marks) {
    // A period breaks the mark and makes no other one.
    std::string kept;
    size_t from = 0;
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, from)) {
      const size_t last = at + mark.size() - 1;
      kept.append(text, from, last - from);
      kept += '.';
      // The mark's last character is left for the next round, since it may open another mark: in
      // "GOLD GOLD X" the middle blank closes one medal and opens the next, giving "GOLD. GOLD.
      // X".
      from = last;
    }
    kept.append(text, from, std::string::npos);
    text = std::move(kept);
  }
  return text.substr(1);
}

std::string FitName(std::string_view name, size_t width) {
  if (name.size() <= width) return std::string(name);
  size_t comma = name.find(',');
  bool had_comma = comma != std::string_view::npos;
  std::string surname(had_comma ? name.substr(0, comma) : name);
  std::vector<std::string> given = SplitWords(had_comma ? name.substr(comma + 1) : "");

  // From the last given name back to the first.
  for (size_t i = given.size(); i-- > 0;) {
    // One word is shortened per round and the whole measured again. At width 30, "NIEUWEWNHUIZEN,
    // ANNE LUCIA (ANNELOES)" is 31 characters with "(A.)", then 28 with "L.", so ANNE stays whole.
    given[i] = Initial(given[i]);
    std::string fitted = JoinName(surname, given, had_comma);
    if (fitted.size() <= width) return fitted;
  }
  // Reached when initials were not enough, or at once when there are no given names to shorten.
  std::string fitted = JoinName(surname, given, had_comma);
  if (fitted.size() > width) fitted.resize(width);
  while (!fitted.empty() && fitted.back() == ' ') fitted.pop_back();
  return fitted;
}

}  // namespace mdx
