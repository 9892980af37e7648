#include "vocabulary/sports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mdx {
namespace {

bool Holds(const std::vector<std::string>& keywords, const std::string& keyword) {
  return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

// A sport by the source's name of it or of a discipline, or by the pages' section, in any
// case and spacing; each gives its own events' key words and no other sport's.
TEST(SportsTest, ASportsNameGivesItsEventKeyWords) {
  struct Case {
    const char* name;
    const char* holds;
    const char* not_holds;
  };
  const Case cases[] = {
      {"boxing", "HEAVYWGT", "CURLING"},
      {"Taekwondo", "TKD-58KG", "J-BANTAMWGT"},
      {"swimming", "100-M*FRSTYL", "CLUB-SWINGING"},
      {"AQUATICS", "WATER-POLO", "100-M*DASH"},
      {"track and field", "MARATHON", "100-M*FRSTYL"},
      {"athletics", "100-M*DASH", "L-100KG"},
      {"weight lifting", "L-100KG", "HEAVYWGT"},
      {"Weightlifting", "L-56KG", "F-56KG"},
      {"wrestling", "G-HEAVYWGT", "L- HEAVYWGT"},
      {"yachting", "FINN-CLASS", "ROWING"},
      {"skiing", "SLALOM", "500-M*SP-SK"},
      {"football", "SOCCER", "RUGBY"},
      {"sledding", "SKELETON", "CURLING"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::vector<std::string>> keywords = SportKeywords(c.name);
    ASSERT_TRUE(keywords.has_value());
    EXPECT_TRUE(Holds(*keywords, c.holds));
    EXPECT_FALSE(Holds(*keywords, c.not_holds));
  }
  for (const char* none : {"heavyweight", "other", "100m", "", "-"}) {
    EXPECT_FALSE(SportKeywords(none).has_value()) << none;
  }
}

}  // namespace
}  // namespace mdx
