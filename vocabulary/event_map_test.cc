#include "vocabulary/event_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mdx {
namespace {

struct Case {
  SourceEvent event;
  const char* keyword;
  Pairing pairing;
  int year = 1984;
};

TEST(EventMapTest, SourceEventsGetTheirKeyWords) {
  const Case cases[] = {
      {{'S', "Athletics", "Men", "Marathon"}, "MARATHON", Pairing::kByGender},
      {{'S', "Athletics", "Women", "Marathon"}, "MARATHON", Pairing::kByGender},
      {{'S', "Fencing", "Men", "Épée Individual"}, "EPEE-I", Pairing::kByGender},
      // one source name, two events
      {{'S', "Artistic G.", "Men", "Vault"}, "LO-HORS-VLT", Pairing::kByGender},
      {{'S', "Artistic G.", "Women", "Vault"}, "SIDEHORS-VLT", Pairing::kByGender},
      // weight classes keep their key word while the limits move
      {{'S', "Boxing", "Men", "- 50.8KG (Flyweight)"}, "FLYWGT", Pairing::kByGender},
      {{'S', "Boxing", "Men", "48 - 51KG (Flyweight)"}, "FLYWGT", Pairing::kByGender},
      {{'S', "Boxing", "Men", "71-75KG"}, "MIDDLEWGT", Pairing::kByGender},
      {{'S', "Weightlifting", "Men", "+ 90KG, Total (Heavyweight)"},
       "L- HEAVYWGT",
       Pairing::kByGender},
      {{'S', "Wrestling Gre-R", "Men", "52 - 57KG (Bantamweight)"},
       "G-BANTAMWGT",
       Pairing::kByGender},
      {{'S', "Judo", "Men", "60 - 65KG (Half-Lightweight)"}, "J-FEATHERWGT", Pairing::kByGender},
      // events of a woman and a man, and of men and women together
      {{'W', "Figure skating", "Women", "Pairs"}, "FIG-SK-PAIRS", Pairing::kPairs},
      {{'S', "Tennis", "Men", "Mixed Doubles"}, "TENNIS-MIXED", Pairing::kPairs},
      {{'S', "Jumping", "Women", "Team"}, "EQ-T-JUMP", Pairing::kBoth},
      // open events: one field of men and women, whatever the row's gender
      {{'S', "Sailing", "Women", "8M"}, "8-M*CLASS", Pairing::kOpen},
      {{'S', "Sailing", "Men", "Two-Person Keelboat Open (Star)"}, "STAR-CLASS", Pairing::kOpen},
      {{'S', "Shooting", "Women", "50M Rifle 3 Positions (3X40 Shots)"},
       "SB-RIFLE-3POS",
       Pairing::kOpen},
      {{'S', "Shooting", "Men", "Skeet (125 Targets)"}, "SKEET-SHOOT", Pairing::kOpen},
      // the women's shooting events of 1984 and the men's air rifle are not open
      {{'S', "Shooting", "Women", "50M Rifle 3 Positions (3X20 Shots)"},
       "STD-RIFLE",
       Pairing::kByGender},
      {{'S', "Shooting", "Men", "10M Air Rifle (60 Shots)"}, "AIR-RIFLE", Pairing::kByGender},
      // the same name in the other season is another event
      {{'W', "Ice Hockey", "Men", "Ice Hockey"}, "ICE-HOCKEY", Pairing::kByGender},
      {{'S', "Ice Hockey", "Men", "Ice Hockey"}, "ICE-HOCKEY", Pairing::kByGender},
      // the later Games: a name for another event than before, classes named by their limits
      // or by the pages' names, open events that are no longer open, mixed teams
      {{'S', "Cycling Road", "Men", "Individual Time Trial"}, "I-RDRCE", Pairing::kByGender, 1932},
      {{'S', "Cycling Road", "Men", "Individual Time Trial"},
       "ROAD-TIME-TR",
       Pairing::kByGender,
       2008},
      {{'S', "Boxing", "Women", "60 KG"}, "LIGHTWGT", Pairing::kByGender, 2012},
      // the 56 kg class of 2000-2012, under the bantamweight's name in 2004 and 2008
      {{'S', "Weightlifting", "Men", "- 56KG, Total (Bantamweight)"},
       "L-BANTAMWGT",
       Pairing::kByGender,
       1984},
      {{'S', "Weightlifting", "Men", "- 56KG, Total (Bantamweight)"},
       "L-56KG",
       Pairing::kByGender,
       2004},
      {{'S', "Weightlifting", "Men", "56KG"}, "L-56KG", Pairing::kByGender, 2000},
      {{'S', "Weightlifting", "Men", "-56KG"}, "L-56KG", Pairing::kByGender, 2012},
      {{'S', "Boxing", "Men", "48KG (Light Flywieght)"}, "LT-FLYWGT", Pairing::kByGender, 2008},
      // the class as the source misspells it, whatever its limits
      {{'S', "Boxing", "Men", "45 - 48KG (Light Flywieght)"},
       "LT-FLYWGT",
       Pairing::kByGender,
       2004},
      {{'S', "Judo", "Men", "+ 100KG (Heavyweight)"}, "J-HEAVYWGT", Pairing::kByGender, 2008},
      {{'S', "Weightlifting", "Men", "69KG"}, "L-69KG", Pairing::kByGender, 2008},
      {{'S', "Wrestling Freestyle", "Men", "Wg 84 KG"}, "G-84KG", Pairing::kByGender, 2012},
      {{'S', "Sailing", "Women", "470 - Two Person Dinghy"}, "470CM-CLASS", Pairing::kOpen, 1984},
      {{'S', "Sailing", "Women", "470 - Two Person Dinghy"},
       "470CM-CLASS",
       Pairing::kByGender,
       1988},
      {{'S', "Shooting", "Women", "Skeet (125 Targets)"}, "SKEET-SHOOT", Pairing::kOpen, 1992},
      {{'S', "Athletics", "Women", "Marathon"}, "MARATHON", Pairing::kByGender, 2008},
      {{'S', "Triathlon", "Women", "Individual"}, "OLY-TRIATHLON", Pairing::kByGender, 2008},
      {{'W', "Luge", "Men", "Mixed Relay"}, "LUGE-RELAY", Pairing::kBoth, 2014},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event.discipline + " / " + c.event.gender + " / " + c.event.event);
    std::optional<EventMapping> mapping = MapSourceEvent(c.event, c.year);
    ASSERT_TRUE(mapping.has_value()) << c.year;
    EXPECT_EQ(mapping->keyword, c.keyword);
    EXPECT_EQ(mapping->pairing, c.pairing);
  }
}

TEST(EventMapTest, UnknownEventsHaveNoKeyWord) {
  const SourceEvent unknown[] = {
      {'S', "Athletics", "Men", "Marathon Relay"},
      {'W', "Athletics", "Men", "Marathon"},
      {'S', "Boxing", "Men", "61 KG"},  // a class without a name that no Games had
      {'S', "Boxing", "Men", "(Heavyweight"},
  };
  for (const SourceEvent& event : unknown) {
    SCOPED_TRACE(event.event);
    EXPECT_FALSE(MapSourceEvent(event, 1984).has_value());
  }
}

// The source's event names a fan may type, and the distances that begin them.
TEST(EventMapTest, EventsByTheSourcesNames) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(KeywordsOfEventsNamed("high jump"), (Words{"HIGH-JUMP", "EQ-HI-JUMP"}));
  EXPECT_EQ(KeywordsOfEventsNamed("Giant-Slalom"), (Words{"GIANT-SLALOM", "SNOWBOARD-GS"}));
  const Words hundred = KeywordsOfEventsNamed("100m");
  for (const char* keyword : {"100-M*DASH", "100-M*FRSTYL", "100-M*HURDLES", "100-M*BKSTRK"}) {
    EXPECT_NE(std::find(hundred.begin(), hundred.end(), keyword), hundred.end()) << keyword;
  }
  EXPECT_EQ(std::find(hundred.begin(), hundred.end(), "L-100KG"), hundred.end());
  // a word without a digit names only whole events
  EXPECT_EQ(KeywordsOfEventsNamed("individual"), Words{});
  EXPECT_EQ(KeywordsOfEventsNamed("boxing"), Words{});
  EXPECT_EQ(KeywordsOfEventsNamed("  "), Words{});
  EXPECT_EQ(DisciplineKeywords('S', "Taekwondo").size(), 8u);
}

TEST(EventMapTest, SportsFindTheirPageSection) {
  EXPECT_STREQ(SectionHeadingFor('S', "Athletics"), "Summer Games - Track and Field");
  EXPECT_STREQ(SectionHeadingFor('S', "Tennis"), "Summer Games - Other");
  EXPECT_STREQ(SectionHeadingFor('W', "Luge"), "Winter Games - Sledding");
  EXPECT_EQ(SectionHeadingFor('W', "Curling"), nullptr);
}

}  // namespace
}  // namespace mdx
