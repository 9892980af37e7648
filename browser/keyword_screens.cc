#include "browser/keyword_screens.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "vocabulary/vocabulary_tables.h"

namespace mdx {
namespace {

constexpr const char* kTitle = "K E Y   W O R D   L I S T";
constexpr int kTitleColumn = 28;

constexpr const char* kNote = "The men/women designators are NOT part of the key word.";
constexpr const char* kPairsNote = "The men/women/pairs designators are NOT part of the key word.";

constexpr const char* kToMainMenu = "Press <Esc> to return to Main Menu";
constexpr const char* kToSummerGames = "Press <Esc> to return to SUMMER GAMES";
constexpr const char* kToWinterMenu = "Press <Esc> to return to WINTER MENU";

// The prompt rows of a page: PgUp on row 21 when the page has a previous page, PgDn on row
// 22 when it has a next one, and the way back on row 23.
struct Prompts {
  bool previous;
  bool next;
  const char* return_prompt;
};

// Where a section's heading stands; its list rows start two rows below it.
struct HeadingPlace {
  int column;
  int row;
};

struct EventPageLayout {
  HeadingPlace headings[3];  // one for each section of the page, in order
  int note_column;
  const char* note;
  Prompts prompts;
};

// In the order of EventPages().
constexpr EventPageLayout kEventLayouts[] = {
    {{{30, 4}, {31, 10}}, 7, kNote, {false, true, kToSummerGames}},          // MEN_S1
    {{{30, 4}, {25, 11}}, 7, kNote, {true, true, kToSummerGames}},           // MEN_S2
    {{{30, 4}, {29, 9}}, 7, kNote, {true, true, kToSummerGames}},            // MEN_S3
    {{{31, 4}, {30, 10}}, 7, kNote, {true, true, kToSummerGames}},           // MEN_S4
    {{{29, 4}, {24, 11}}, 7, kNote, {true, true, kToSummerGames}},           // MEN_S5
    {{{26, 4}}, 7, kNote, {true, true, kToSummerGames}},                     // MEN_S6
    {{{26, 4}, {24, 11}}, 8, kNote, {true, true, kToSummerGames}},           // MEN_S7
    {{{22, 4}, {29, 11}}, 8, kNote, {true, true, kToSummerGames}},           // MEN_S8
    {{{31, 4}}, 7, kNote, {true, false, kToSummerGames}},                    // MEN_S9
    {{{30, 4}, {28, 12}}, 7, kPairsNote, {false, true, kToWinterMenu}},      // MEN_W1
    {{{27, 4}, {30, 8}, {30, 12}}, 7, kNote, {true, false, kToWinterMenu}},  // MEN_W2
};

struct CountryPageLayout {
  bool continued;  // a hyphen line on row 18 and the continuation line on row 19
  Prompts prompts;
};

// In the order of CountryPages().
constexpr CountryPageLayout kCountryLayouts[] = {
    {true, {false, true, kToMainMenu}},   // MEN_C1
    {false, {true, false, kToMainMenu}},  // MEN_C2
};

constexpr const char* kCountryHeading = "Country Code Key Words";
constexpr int kCountryHeadingColumn = 29;
constexpr int kHeadingRow = 4;

// Key-word grid: rows written from column 7, cells 23 columns apart; a cell is a seven-column
// designator field, a blank and the key word (at most 14 characters).
constexpr int kRowColumn = 7;
constexpr int kCellPitch = 23;
constexpr int kFieldWidth = 7;
constexpr size_t kMaxKeyword = 14;
constexpr int kCellsPerRow = 3;
constexpr int kKeywordRowWidth = 2 * kCellPitch + kFieldWidth + 1 + kMaxKeyword;  // to column 74

// Country grid: a blank in column 7, then cells of 20 columns 23 apart: the name, full stops
// up to 17 columns, and the three-letter code.
constexpr int kNameWidth = 17;
constexpr int kCodeWidth = 3;
constexpr int kCountryRowWidth = 1 + 2 * kCellPitch + kNameWidth + kCodeWidth;  // to column 73

// Copies text into the row buffer at offset, never past its end.
template <size_t N>
void Place(std::array<char, N>& row, size_t offset, std::string_view text) {
  if (offset >= N) return;
  std::copy_n(text.begin(), std::min(text.size(), N - offset), row.begin() + offset);
}

// The designator centred in its field; "-M-/-W-" fills it, "-M-/-W" leaves the last blank.
size_t DesignatorOffset(std::string_view designator) {
  return designator.size() >= kFieldWidth ? 0 : (kFieldWidth - designator.size()) / 2;
}

void WriteHeading(ScreenKit& kit, int column, int row, std::string_view heading) {
  kit.WriteAt(column, row, heading);
  std::array<char, kScreenColumns> underline;
  underline.fill('-');
  kit.WriteAt(column, row + 1,
              std::string_view(underline.data(), std::min(heading.size(), underline.size())));
}

void WriteKeywordRow(ScreenKit& kit, int row, std::span<const KeywordCell> cells) {
  std::array<char, kKeywordRowWidth> line;
  line.fill(' ');
  size_t end = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    const std::string_view designator = cells[i].designator;
    const std::string_view keyword = cells[i].keyword;
    const size_t start = i * kCellPitch;
    Place(line, start + DesignatorOffset(designator), designator);
    Place(line, start + kFieldWidth + 1, keyword);
    end = std::min(line.size(), start + kFieldWidth + 1 + keyword.size());
  }
  kit.WriteCp437(kRowColumn, row, std::string_view(line.data(), end));
}

void WriteCountryRow(ScreenKit& kit, int row, std::span<const CountryCell> cells) {
  std::array<char, kCountryRowWidth> line;
  line.fill(' ');
  size_t end = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    const size_t start = 1 + i * kCellPitch;
    const std::string_view name = cells[i].name;
    std::array<char, kNameWidth> dotted;
    dotted.fill('.');
    std::copy_n(name.begin(), std::min(name.size(), dotted.size() - 1), dotted.begin());
    Place(line, start, std::string_view(dotted.data(), dotted.size()));
    Place(line, start + kNameWidth, cells[i].code);
    end = start + kNameWidth + kCodeWidth;
  }
  kit.WriteCp437(kRowColumn, row, std::string_view(line.data(), end));
}

void WritePrompts(ScreenKit& kit, const Prompts& prompts) {
  if (prompts.previous) kit.WriteAt(5, 21, "Press <PgUp> for previous screen");
  if (prompts.next) kit.WriteAt(5, 22, "Press <PgDn> for next screen");
  kit.WriteAt(5, 23, prompts.return_prompt);
}

}  // namespace

void DrawCountryPage(ScreenKit& kit, int page) {
  kit.WriteTitle(kTitleColumn, kTitle);
  WriteHeading(kit, kCountryHeadingColumn, kHeadingRow, kCountryHeading);
  const std::span<const CountryCell> cells = CountryPages()[page].cells;
  int row = kHeadingRow + 2;
  for (size_t first = 0; first < cells.size(); first += kCellsPerRow, ++row) {
    WriteCountryRow(kit, row,
                    cells.subspan(first, std::min<size_t>(kCellsPerRow, cells.size() - first)));
  }
  const CountryPageLayout& layout = kCountryLayouts[page];
  if (layout.continued) {
    kit.WriteAt(8, 18, "------------------------------------------------------------------");
    kit.WriteAt(23, 19, "Countries continued on next screen");
  }
  WritePrompts(kit, layout.prompts);
}

void DrawEventPage(ScreenKit& kit, int page) {
  kit.WriteTitle(kTitleColumn, kTitle);
  const EventPageLayout& layout = kEventLayouts[page];
  const std::span<const KeywordSection> sections = EventPages()[page].sections;
  for (size_t i = 0; i < sections.size() && i < std::size(layout.headings); ++i) {
    const KeywordSection& section = sections[i];
    const HeadingPlace place = layout.headings[i];
    WriteHeading(kit, place.column, place.row, section.heading);
    int row = place.row + 2;
    for (size_t first = 0; first < section.cells.size(); first += kCellsPerRow, ++row) {
      WriteKeywordRow(kit, row,
                      section.cells.subspan(
                          first, std::min<size_t>(kCellsPerRow, section.cells.size() - first)));
    }
  }
  kit.WriteAt(layout.note_column, 19, layout.note);
  WritePrompts(kit, layout.prompts);
}

}  // namespace mdx
