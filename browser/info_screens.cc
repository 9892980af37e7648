/*
 * Draws four full screens of the help browser through a ScreenKit: the welcome banner, the
 * introduction, the syntax help and the primary key words. Fixed wording sits in tables of
 * positioned texts that WriteAll sends to the kit, while the banner is composed row by row from a
 * small block font. The key-word screen is the one whose layout varies: its list of years can
 * grow, and everything below the list then moves down by the extra rows. Nothing is kept here
 * between calls, and the functions only write; a prompt such as "Press any key" is plain text,
 * with no waiting behind it.
 */
#include "browser/info_screens.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "browser/bounds.h"
#include "vocabulary/vocabulary_tables.h"

namespace mdx {
namespace {

// Column and row are absolute screen positions. The text is a string literal in the tables below,
// so nothing here owns or frees it.
struct PlacedText {
  int column;
  int row;
  const char* text;
};

// The texts, each moved `shift` rows down.
void WriteAll(ScreenKit& kit, std::span<const PlacedText> texts, int shift = 0) {
  for (const PlacedText& placed : texts) {
    kit.WriteAt(placed.column, placed.row + shift, placed.text);
  }
}

// ---- Welcome banner ----

// Block letters, five font rows each: top, upper, middle, lower, bottom. '#' is a stroke;
// the shadow is added when a row is drawn. Upper and lower rows hold single vertical strokes
// only, so the letters stay legible when those rows are shown twice.
struct BlockLetter {
  // The five strings of a letter must be equally long, trailing blanks included, because
  // LetterWidth measures the first alone.
  const char* rows[5];
};

constexpr BlockLetter kLetterM = {{"#######", "#  #  #", "#  #  #", "#     #", "#     #"}};
constexpr BlockLetter kLetterE = {{"######", "#     ", "####  ", "#     ", "######"}};
constexpr BlockLetter kLetterD = {{"##### ", "#    #", "#    #", "#    #", "##### "}};
constexpr BlockLetter kLetterA = {{"######", "#    #", "######", "#    #", "#    #"}};
constexpr BlockLetter kLetterL = {{"#     ", "#     ", "#     ", "#     ", "######"}};
constexpr BlockLetter kLetterX = {{"#     #", "#     #", "  ###  ", "#     #", "#     #"}};

constexpr const BlockLetter* kWord[] = {&kLetterM, &kLetterE, &kLetterD, &kLetterA,
                                        &kLetterL, &kLetterD, &kLetterE, &kLetterX};

// Screen rows 9 to 15 show font rows top, upper, upper, middle, lower, lower, bottom.
constexpr int kFontRowOfScreenRow[7] = {0, 1, 1, 2, 3, 3, 4};

constexpr int kLetterGap = 2;
constexpr int kBannerWidth = 78;  // columns 2 to 79
// These bounds leave 72 columns for the word, with two blank columns between it and the dark side
// at each end.
constexpr int kLettersLeft = 5, kLettersRight = 76;

// Code page 437 codes: a full block, a medium shade and a dark shade. They lie above ASCII, so the
// banner rows go out through WriteCp437 as raw bytes.
constexpr unsigned char kFull = 219, kShadow = 177, kDark = 178;

int LetterWidth(const BlockLetter& letter) {  // the strokes and the shadow column
  return static_cast<int>(std::string_view(letter.rows[0]).size()) + 1;
}

// One of rows 9 to 15: the two dark sides, and the word centred between columns 5 and 76.
std::array<char, kBannerWidth> BannerLetterRow(int font_row) {
  std::array<char, kBannerWidth> line;
  line.fill(' ');
  line.front() = line.back() = static_cast<char>(kDark);
  // Starting at minus one gap cancels the gap added after the last letter. The eight widths
  // 8+7+7+7+7+7+7+8 make 58, and seven gaps of 2 bring the word to 72, exactly the room there is,
  // so it starts at column 5. A wider letter or gap would push the word past these bounds.
  int word_width = -kLetterGap;
  for (const BlockLetter* letter : kWord) word_width += LetterWidth(*letter) + kLetterGap;
  int column = kLettersLeft + (kLettersRight - kLettersLeft + 1 - word_width) / 2;
  for (const BlockLetter* letter : kWord) {
    const std::string_view strokes = letter->rows[font_row];
    for (size_t i = 0; i < strokes.size(); ++i) {
      if (strokes[i] != '#') continue;
      // Index 0 of the line is screen column 2, hence the minus 2; the shadow goes one cell
      // further right.
      line[column + i - 2] = static_cast<char>(kFull);
      // Only the right end of a run of strokes gets a shadow, so a shadow never overwrites a
      // stroke. With the letter at column 5, "#  #  #" puts strokes at 5, 8 and 11 and shadows at
      // 6, 9 and 12. The shadow of a letter's last stroke falls in the extra column that
      // LetterWidth counts.
      if (i + 1 == strokes.size() || strokes[i + 1] != '#') {
        line[column + i - 1] = static_cast<char>(kShadow);
      }
    }
    column += LetterWidth(*letter) + kLetterGap;
  }
  return line;
}

void WriteBannerRow(ScreenKit& kit, int row, const std::array<char, kBannerWidth>& cp437) {
  kit.WriteCp437(2, row, std::string_view(cp437.data(), cp437.size()));
}

// ---- Introduction, MEN_SCR1, MEN_SCR2 ----

constexpr PlacedText kIntroduction[] = {
    {7, 5, "Hi there, sports fans!  Welcome to the wide and wonderful world of"},
    {7, 6, "Laurel Data Works.  You are now in possession of MEDALDEX, the"},
    {7, 7, "complete Who, What, When, and How of the Olympic Games since 1896."},
    {7, 8, "Each month, starting Octoer 1988, a new database will be offered."},
    {7, 9, "Planned to follow are the world championships of track and field,"},
    {7, 10, "swimming, skiing and skating, and the great road races."},
    {7, 12, "If you find MEDALDEX to be useful, amusing, or otherwise worthwhile,"},
    {7, 13, "the authors would not be displeased if you were to make a donation."},
    {7, 14, "Send your name and address with $15, and you will receive a free"},
    {7, 15, "update disk with the 1988 information added."},
    {7, 17, "Please make checks payable to:"},
    {39, 17, "Laurel Data Works"},
    {39, 18, "P.O. Box 0000"},
    {39, 19, "Anytown, ST 00000"},
    {5, 24, "Press any key to continue..."},
};

constexpr PlacedText kSyntaxBody[] = {
    {7, 5, "At the DOS prompt, syntax is : MDX keyword [keyword] [keyword]..."},
    {7, 7, "Entering MDX without a key word will display help."},
    {7, 12, "This program uses Ned Quill's SIFTAR program to find records in"},
    {7, 13, "the MEDALDEX data file containing the key words that you specify."},
    {9, 15, "You may enter up to 5 key words."},
    {9, 16, "Case is not important."},
    {9, 17, "Partial words are acceptable."},
    {9, 18, "Embedded words will be found."},
};

constexpr PlacedText kAuthors[] = {
    {57, 16, "The Authors"},
    {53, 17, "Dana - 555-0147"},
    {53, 18, "Lee - 555-0183"},
};

// DrawPrimaryKeyWords splits this table by position: the first three entries stay put above the
// years, the others move down with the list. A new entry must go on the right side of that split,
// and the count there must follow.
constexpr PlacedText kPrimaryBefore[] = {
    {32, 4, "Primary Key Words"},
    {32, 5, "-----------------"},
    {7, 6, "The Olympic years:"},
    {7, 9, "--------------------------------------------------------------------"},
    {7, 10, "Gold Medalist's first and last name:"},
};

constexpr PlacedText kPrimaryAfter[] = {
    {7, 12, "--------------------------------------------------------------------"},
    {7, 13, "Summer, Winter, Men, Women, Pairs, Both:"},
    {7, 14, "Summer....(S)     Winter....(W)       Men.......-M-     Women....-W-"},
    {7, 15, "Pairs (Woman/Man Team)...-P-      Both (Men and Women compete)...-B-"},
    {7, 16, "--------------------------------------------------------------------"},
};

constexpr const char* kReturnToMainMenu = "Press <Esc> to return to Main Menu";

// The years stand eleven to a row from row 7, separated by a comma and a blank; the pages'
// own years fill two rows.
constexpr int kFirstYearRow = 7;
constexpr int kYearRows = 2;

// Writes the years; returns the rows they take.
int WriteOlympicYears(ScreenKit& kit, std::span<const int> years) {
  int row = 0;
  // Years beyond the fifth row, from the 56th on, are not written. An empty list writes nothing
  // and returns 0.
  for (size_t first = 0; first < years.size() && row < static_cast<int>(kMaxYearRows);
       first += kYearsPerRow, ++row) {
    char line[kScreenColumns + 1];
    size_t used = 0;
    for (size_t i = first; i < years.size() && i < first + kYearsPerRow; ++i) {
      const int written =
          std::snprintf(line + used, sizeof line - used, "%s%d", used == 0 ? "" : ", ", years[i]);
      // A year that does not fit is dropped together with its separator, since `used` has not
      // advanced. Eleven four-digit years need 44 digits and 20 separator characters, 64 in all,
      // well within the buffer.
      if (written < 0 || static_cast<size_t>(written) >= sizeof line - used) break;
      used += static_cast<size_t>(written);
    }
    kit.WriteAt(7, kFirstYearRow + row, std::string_view(line, used));
  }
  return row;
}

}  // namespace

// The frame and the word fill rows 6 to 18 without a gap: two solid rows, one with sides only,
// seven of letters, one with sides only and two solid.
void DrawWelcomeBanner(ScreenKit& kit) {
  kit.WriteAt(31, 4, "W E L C O M E   T O");
  std::array<char, kBannerWidth> solid;
  solid.fill(static_cast<char>(kDark));
  std::array<char, kBannerWidth> sides;
  sides.fill(' ');
  sides.front() = sides.back() = static_cast<char>(kDark);
  WriteBannerRow(kit, 6, solid);
  WriteBannerRow(kit, 7, solid);
  WriteBannerRow(kit, 8, sides);
  for (int i = 0; i < 7; ++i) WriteBannerRow(kit, 9 + i, BannerLetterRow(kFontRowOfScreenRow[i]));
  WriteBannerRow(kit, 16, sides);
  WriteBannerRow(kit, 17, solid);
  WriteBannerRow(kit, 18, solid);
  kit.WriteAt(14, 20, "T H E   O L Y M P I C S   G A M E S   D A T A B A S E");
  kit.WriteAt(1, 24, "Press any key to continue...");
}

void DrawIntroduction(ScreenKit& kit) {
  kit.WriteAt(1, 1, "intro_scrn");
  kit.WriteTitle(33, "M E D A L D E X");
  WriteAll(kit, kIntroduction);
}

void DrawSyntaxScreen(ScreenKit& kit) {
  kit.WriteTitle(27, "M E D A L D E X   MDX Syntax");
  WriteAll(kit, kSyntaxBody);
  kit.SetFrame(SingleLineFrame);
  // The frame takes rows 15 to 19 and columns 51 to 74, around the texts of kAuthors and to the
  // right of the indented lines of kSyntaxBody. The arguments run top, left, bottom, right,
  // whereas WriteAt takes the column first.
  kit.DrawBox(15, 51, 19, 74);
  WriteAll(kit, kAuthors);
  kit.WriteAt(5, 23, kReturnToMainMenu);
}

void DrawPrimaryKeyWords(ScreenKit& kit, std::span<const int> later_years) {
  kit.WriteTitle(28, "K E Y   W O R D   L I S T");
  std::vector<int> years(OlympicYears().begin(), OlympicYears().end());
  // The later years are appended without sorting, so the caller must pass them ascending and after
  // the pages' own, as ReadHoldings collects them.
  years.insert(years.end(), later_years.begin(), later_years.end());
  WriteAll(kit, std::span(kPrimaryBefore).first(3));
  // The call both draws the years and tells how many rows they took. With 24 years it returns 3,
  // so the rest moves down one row; the most is 5 rows and a shift of 3, which puts the last
  // dashed line on row 19, still above the prompt on row 23. The maximum keeps a short list from
  // pulling the texts upwards.
  const int shift = std::max(kYearRows, WriteOlympicYears(kit, years)) - kYearRows;
  WriteAll(kit, std::span(kPrimaryBefore).subspan(3), shift);
  const MedalistExample medalist = PrimaryExampleMedalist();
  char example[96];
  // The fixed wording takes 37 characters and each name appears three times, so a first name and
  // surname of up to 19 characters together fit the buffer; snprintf cuts off anything longer.
  std::snprintf(example, sizeof example, "Example: %s %s or %s %s or %s, %s are equivalent.",
                medalist.first_name, medalist.surname, medalist.surname, medalist.first_name,
                medalist.surname, medalist.first_name);
  kit.WriteAt(7, 11 + shift, example);
  WriteAll(kit, kPrimaryAfter, shift);
  kit.WriteAt(5, 23, kReturnToMainMenu);
}

}  // namespace mdx
