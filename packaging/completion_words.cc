// Writes the bash completion of mdx: the list of every word of the vocabulary (the Olympic
// years, the designators, the key words of the help pages and the country codes) and, when
// given the built database, every event key word its records carry (those on no page too) and
// every athlete's surname, read from the records themselves; the list of the events as a
// designator and key word ("-M- HEAVYWGT"), which name one event as a phrase; then the
// completion functions.
//   mdx-completion-words OUTPUT FUNCTIONS [DATABASE]
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "database/record.h"
#include "vocabulary/vocabulary_tables.h"

namespace {

struct Words {
  std::set<std::string> words;
  std::set<std::string> events;  // "-M- HEAVYWGT"
};

void AddVocabulary(Words& out) {
  std::set<std::string>& words = out.words;
  for (const int year : mdx::OlympicYears()) words.insert(std::to_string(year));
  for (const auto& designator : mdx::Designators()) words.insert(designator.text);
  for (const auto& page : mdx::EventPages()) {
    for (const auto& section : page.sections) {
      for (const auto& cell : section.cells) {
        words.insert(cell.keyword);
        // "-M-/-W-" (and the six-column "-M-/-W") is the men's event and the women's.
        const std::string field = cell.designator;
        for (const std::string& designator : field.size() == 3
                                                 ? std::vector<std::string>{field}
                                                 : std::vector<std::string>{"-M-", "-W-"}) {
          out.events.insert(designator + " " + cell.keyword);
        }
      }
    }
  }
  for (const auto& country : mdx::CountryCells()) words.insert(country.code);
}

std::string_view TrimmedRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The key-word column starts after "1972 (S) -M- ".
constexpr size_t kKeywordColumn = 14;

// A surname is offered when mdx can search for it as typed: a "/" would make it a choice of
// words and a leading "-" an option.
bool Searchable(std::string_view word) {
  return !word.empty() && word.front() != '-' && word.find('/') == std::string_view::npos &&
         word.find('"') == std::string_view::npos;
}

// Adds the key word and the surname of every record; false (with the line) when the file
// holds a line that is not a record.
bool AddDatabaseWords(std::istream& in, Words& out, size_t* bad_line) {
  std::string line;
  for (size_t number = 1; std::getline(in, line); ++number) {
    const std::string_view record = TrimmedRight(line);
    if (record.size() < mdx::kNameColumn || record[kKeywordColumn - 2] != ' ' ||
        record[mdx::kNameColumn - 2] != ' ') {
      *bad_line = number;
      return false;
    }
    const std::string_view keyword =
        TrimmedRight(record.substr(kKeywordColumn - 1, mdx::kKeywordWidth));
    const std::string_view athlete = record.substr(mdx::kNameColumn - 1);
    const std::string_view surname = TrimmedRight(athlete.substr(0, athlete.find(',')));
    if (keyword.empty()) {
      *bad_line = number;
      return false;
    }
    out.words.emplace(keyword);
    out.events.insert(std::string(record.substr(kKeywordColumn - 5, 4)) + std::string(keyword));
    if (Searchable(surname)) out.words.emplace(surname);
  }
  return true;
}

// Single-quoted for bash.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char ch : word) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: mdx-completion-words OUTPUT FUNCTIONS [DATABASE]\n";
    return 2;
  }
  Words words;
  AddVocabulary(words);
  if (argc == 4) {
    std::ifstream database(argv[3], std::ios::binary);
    size_t bad_line = 0;
    if (!database) {
      std::cerr << "mdx-completion-words: cannot read " << argv[3] << "\n";
      return 1;
    }
    if (!AddDatabaseWords(database, words, &bad_line)) {
      std::cerr << "mdx-completion-words: " << argv[3] << ":" << bad_line
                << ": not a MEDALDEX record\n";
      return 1;
    }
  }
  std::ifstream functions(argv[2], std::ios::binary);
  if (!functions) {
    std::cerr << "mdx-completion-words: cannot read " << argv[2] << "\n";
    return 1;
  }
  std::ofstream out(argv[1]);
  out << "# bash completion for mdx: the key words of MEDALDEX and the athletes' surnames.\n"
         "_mdx_keywords=(\n";
  for (const auto& word : words.words) out << "  " << Quoted(word) << "\n";
  out << ")\n_mdx_events=(\n";
  for (const auto& event : words.events) out << "  " << Quoted(event) << "\n";
  out << ")\n" << functions.rdbuf();
  out.close();
  return out ? 0 : 1;
}
