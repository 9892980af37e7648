// The help browser over an arbitrary database file: whatever its bytes, the holdings stay
// within the pages' bounds, and every screen that shows them is drawn inside its frame, with
// its label in row 1 and no byte that is no character of the screen.
//
// Input: the text of the database file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "browser/bounds.h"
#include "browser/database_holdings.h"
#include "browser/keyword_screens.h"
#include "browser/memory_screen.h"
#include "browser/navigation.h"
#include "browser/screen_kit.h"
#include "fuzz/fuzz_check.h"
#include "vocabulary/vocabulary_tables.h"

namespace {

constexpr unsigned char kVerticalFrame = 179;  // │

// One designator, or two in the order -M-, -W-, -P-, -B- with a "/" between.
bool IsDesignatorField(std::string_view field) {
  constexpr std::string_view kOrder[] = {"-M-", "-W-", "-P-", "-B-"};
  auto rank = [&](std::string_view part) {
    return std::find(std::begin(kOrder), std::end(kOrder), part) - std::begin(kOrder);
  };
  if (field.size() == 3) return rank(field) < 4;
  return field.size() == 7 && field[3] == '/' && rank(field.substr(0, 3)) < rank(field.substr(4)) &&
         rank(field.substr(4)) < 4;
}

void CheckHoldings(const mdx::DatabaseHoldings& holdings) {
  const std::vector<int>& years = holdings.later_years;
  FUZZ_CHECK(std::is_sorted(years.begin(), years.end()));
  FUZZ_CHECK(std::adjacent_find(years.begin(), years.end()) == years.end());
  FUZZ_CHECK(years.size() + mdx::OlympicYears().size() <= mdx::kMaxYearRows * mdx::kYearsPerRow);
  for (int year : years) FUZZ_CHECK(year > mdx::OlympicYears().back() && year <= 9999);
  for (const std::vector<mdx::HeldCell>& cells : holdings.groups) {
    FUZZ_CHECK(cells.size() <= mdx::kMaxHeldCells);
    if (years.empty()) FUZZ_CHECK(cells.empty());
    for (const mdx::HeldCell& cell : cells) {
      FUZZ_CHECK(cell.keyword[sizeof cell.keyword - 1] == '\0');
      FUZZ_CHECK(cell.designator[sizeof cell.designator - 1] == '\0');
      const std::string_view keyword = cell.keyword;
      FUZZ_CHECK(!keyword.empty() && keyword.back() != ' ');
      for (char c : keyword) FUZZ_CHECK(c >= ' ' && c <= '~');
      FUZZ_CHECK(IsDesignatorField(cell.designator));
    }
  }
}

// The screen as it must stand: the label in row 1, the body's side frames whole, and no
// control byte anywhere.
void CheckScreen(const mdx::MemoryScreen& screen, const std::string& label) {
  FUZZ_CHECK(screen.Text(1, 1, static_cast<int>(label.size())) == label);
  for (int row = 4; row <= 19; ++row) {
    FUZZ_CHECK(screen.At(5, row) == kVerticalFrame);
    FUZZ_CHECK(screen.At(76, row) == kVerticalFrame);
  }
  for (int row = 1; row <= mdx::kScreenRows; ++row) {
    for (int column = 1; column <= mdx::kScreenColumns; ++column) {
      const unsigned char cell = screen.At(column, row);
      FUZZ_CHECK(cell >= ' ' && cell != 127);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view database(reinterpret_cast<const char*>(data), size);
  const mdx::DatabaseHoldings holdings = mdx::ReadHoldings(database);
  CheckHoldings(holdings);

  mdx::MemoryScreen screen;
  mdx::ScreenKit kit(screen);
  kit.DrawTitleFrame();
  mdx::ShowPlace(kit, holdings, {.screen = mdx::ScreenId::kMainMenu});
  CheckScreen(screen, "MENU_1");
  mdx::ShowPlace(kit, holdings, {.screen = mdx::ScreenId::kPrimaryKeyWords});
  CheckScreen(screen, "MEN_SCR2");
  for (int group = 0; group < mdx::kHeldGroups; ++group) {
    const auto held = static_cast<mdx::HeldGroup>(group);
    const int pages = mdx::HeldPageCount(holdings, held);
    FUZZ_CHECK(pages <= mdx::kMaxHeldPages);
    for (int page = 0; page < pages; ++page) {
      mdx::ShowPlace(kit, holdings, {.held = true, .group = held, .page = page});
      CheckScreen(screen, mdx::HeldPageLabel(held, page));
    }
  }
  return 0;
}
