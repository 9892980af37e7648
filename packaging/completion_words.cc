// Writes the bash completion of mdx: every key word that the help browser's pages list,
// taken from the pages themselves so that the two can never disagree.
#include <cctype>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "keyword_pages.h"
#include "memory_screen.h"
#include "navigation.h"
#include "screen_kit.h"

namespace {

// The Olympic years and the designators, as the primary key-word screen shows them.
std::vector<std::string> PrimaryKeyWords() {
  mdx::MemoryScreen screen;
  mdx::ScreenKit kit(screen);
  kit.DrawTitleFrame();
  mdx::ShowScreen(kit, mdx::ScreenId::kMenScr2);
  std::vector<std::string> words;
  for (int row = 1; row <= 25; ++row) {
    const std::string text = screen.Text(row);
    for (std::size_t i = 0; i + 4 <= text.size(); ++i) {
      const bool year = (text.compare(i, 2, "18") == 0 || text.compare(i, 2, "19") == 0) &&
                        std::isdigit(static_cast<unsigned char>(text[i + 2])) &&
                        std::isdigit(static_cast<unsigned char>(text[i + 3]));
      if (year) words.push_back(text.substr(i, 4));
    }
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
      const bool designator =
          (text[i] == '-' && text[i + 2] == '-') || (text[i] == '(' && text[i + 2] == ')');
      if (designator && std::isupper(static_cast<unsigned char>(text[i + 1]))) {
        words.push_back(text.substr(i, 3));
      }
    }
  }
  return words;
}

std::set<std::string> AllKeyWords() {
  std::set<std::string> words;
  for (const auto& word : PrimaryKeyWords()) words.insert(word);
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
