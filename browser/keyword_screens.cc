#include "browser/keyword_screens.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <string_view>

#include "browser/bounds.h"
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
static_assert(kHeldCellsPerRow == kCellsPerRow);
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

// The texts of the groups of key words on no other page, in HeldGroup order. The later
// groups name the Games after the pages' years that the database holds, the others the
// pages' own years.
struct HeldGroupText {
  const char* label;   // the stem, followed by the page number
  const char* season;  // "Summer Games"
  int season_index;    // in DatabaseHoldings::later_spans
  bool later;
  const char* entry;  // the menu entry of an earlier group; a later one's is season and years
};

constexpr HeldGroupText kHeldGroupTexts[] = {
    {"MEN_LS", "Summer Games", 0, true, nullptr},
    {"MEN_LW", "Winter Games", 1, true, nullptr},
    {"MEN_OS", "Summer Games", 0, false, "Other Summer Key Words"},
    {"MEN_OW", "Winter Games", 1, false, "Other Winter Key Words"},
};
static_assert(std::size(kHeldGroupTexts) == kHeldGroups);

constexpr const char* kHeldHeadingEnd = " - Key Words on No Other Page";

const HeldGroupText& TextOf(HeldGroup group) {
  return kHeldGroupTexts[static_cast<int>(group)];
}

// "1988-2014" or one year alone for a later group, "to 1984" for an earlier one.
std::string HeldYears(const DatabaseHoldings& holdings, HeldGroup group) {
  const HeldGroupText& text = TextOf(group);
  if (!text.later) return "to " + std::to_string(OlympicYears().back());
  const GamesSpan span = holdings.later_spans[text.season_index];
  return span.first == span.last ? std::to_string(span.first)
                                 : std::to_string(span.first) + "-" + std::to_string(span.last);
}

bool HoldsPairs(std::span<const HeldCell> cells) {
  return std::any_of(cells.begin(), cells.end(),
                     [](const HeldCell& cell) { return std::strstr(cell.designator, "-P-"); });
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

int HeldPageCount(const DatabaseHoldings& holdings, HeldGroup group) {
  const int cells = static_cast<int>(holdings.cells(group).size());
  return std::min(kMaxHeldPages, (cells + kHeldCellsPerPage - 1) / kHeldCellsPerPage);
}

std::string HeldMenuEntry(const DatabaseHoldings& holdings, HeldGroup group) {
  if (HeldPageCount(holdings, group) == 0) return "";
  const HeldGroupText& text = TextOf(group);
  return text.later ? std::string(text.season) + " " + HeldYears(holdings, group) : text.entry;
}

std::string HeldPageLabel(HeldGroup group, int page) {
  std::string label = TextOf(group).label + std::to_string(page + 1);
  label.resize(std::max<size_t>(label.size(), 11), ' ');
  return label;
}

void DrawHeldPage(ScreenKit& kit, const DatabaseHoldings& holdings, HeldGroup group, int page) {
  assert(page >= 0 && page < HeldPageCount(holdings, group));
  kit.WriteTitle(kTitleColumn, kTitle);
  const std::string heading =
      std::string(TextOf(group).season) + " " + HeldYears(holdings, group) + kHeldHeadingEnd;
  const int body_width = geometry::kBodyRight - geometry::kBodyLeft + 1;
  WriteHeading(kit, geometry::kBodyLeft + (body_width - static_cast<int>(heading.size()) + 1) / 2,
               kHeadingRow, heading);
  const std::span<const HeldCell> all = holdings.cells(group);
  const std::span<const HeldCell> cells =
      all.subspan(page * kHeldCellsPerPage,
                  std::min<size_t>(kHeldCellsPerPage, all.size() - page * kHeldCellsPerPage));
  int row = kHeadingRow + 2;
  for (size_t first = 0; first < cells.size(); first += kCellsPerRow, ++row) {
    std::array<KeywordCell, kCellsPerRow> shown;
    const size_t count = std::min<size_t>(kCellsPerRow, cells.size() - first);
    for (size_t i = 0; i < count; ++i) {
      shown[i] = {cells[first + i].designator, cells[first + i].keyword};
    }
    WriteKeywordRow(kit, row, std::span(shown).first(count));
  }
  kit.WriteAt(7, 19, HoldsPairs(cells) ? kPairsNote : kNote);
  WritePrompts(kit, {page > 0, page + 1 < HeldPageCount(holdings, group), kToMainMenu});
}

}  // namespace mdx
