// Writes the bash completion of mdx: every word of the vocabulary, the same tables that the
// help browser draws its pages from.
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "vocabulary_tables.h"

namespace {

std::set<std::string> AllKeyWords() {
  std::set<std::string> words;
  for (const int year : mdx::OlympicYears()) words.insert(std::to_string(year));
  for (const auto& designator : mdx::Designators()) words.insert(designator.text);
  for (const auto& page : mdx::EventPages()) {
    for (const auto& section : page.sections) {
      for (const auto& cell : section.cells) words.insert(cell.keyword);
    }
  }
  for (const auto& country : mdx::CountryCells()) words.insert(country.code);
  return words;
}

// Single-quoted for bash.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char ch : word) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: mdx-completion-words OUTPUT\n";
    return 2;
  }
  std::ofstream out(argv[1]);
  out << "# bash completion for mdx: the key words of the MEDALDEX help pages.\n"
         "_mdx_keywords=(\n";
  for (const auto& word : AllKeyWords()) out << "  " << Quoted(word) << "\n";
  out << ")\n"
         "\n"
         "_mdx() {\n"
         "  local typed=${COMP_WORDS[COMP_CWORD]} word quoted\n"
         "  # Key words are capitals; what is typed is matched without regard to case.\n"
         "  typed=${typed^^}\n"
         "  COMPREPLY=()\n"
         "  for word in \"${_mdx_keywords[@]}\"; do\n"
         "    if [[ $word == \"$typed\"* ]]; then\n"
         "      # Escaped, so that a '*' or a blank in a key word reaches mdx as typed.\n"
         "      printf -v quoted '%q' \"$word\"\n"
         "      COMPREPLY+=(\"$quoted\")\n"
         "    fi\n"
         "  done\n"
         "}\n"
         "complete -F _mdx mdx\n";
  out.close();
  return out ? 0 : 1;
}
