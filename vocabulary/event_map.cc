/*
 * Translates an event as the source names it into a database key word and a pairing, and answers
 * the reverse questions: which key words a discipline or a plain event name covers. MapSourceEvent
 * tries the rule table first, asks the open-event table about the pairing, and falls back on the
 * weight classes for Summer events. DisciplineKeywords reads the same rules and classes,
 * KeywordsOfEventsNamed the rules alone, and SectionHeadingFor a table of its own. The tables are
 * compile-time constants and nothing is kept between calls, so the functions may be called in any
 * order.
 */
#include "vocabulary/event_map.h"

#include <algorithm>

namespace mdx {
namespace {

// One event of the source. A rule without a gender holds for the men's and the women's event
// of that name alike (each keeps its own designator). Listed key words are written exactly
// as the pages show them; new ones keep the pages' style: at most 14 characters, a distance
// before "*", words cut short and joined by hyphens, and none holds a listed key word, an
// Olympic year or a "/" (which the finder would read as a choice of words).
struct Rule {
  // Part of the match because the two seasons share discipline names: "Figure skating" and "Ice
  // Hockey" have rows under both 'S' and 'W'. KeywordsOfEventsNamed does not look at it, so there
  // the two "Ice Hockey" rows count as one discipline with one key word.
  char season;
  // Compared character for character, so each spelling the source uses needs rows of its own:
  // "Water polo" and "Water Polo" are two disciplines here, and so are "Artistic G." and
  // "Gymnastics Artistic". A new discipline may need a row in kSections as well; without one
  // SectionHeadingFor gives the general Summer heading, or none at all for Winter.
  const char* discipline;
  // A row with a gender is passed over for the other one, which lets one event name carry two key
  // words: "Vault" of "Artistic G." is "LO-HORS-VLT" for "Men" and "SIDEHORS-VLT" for "Women".
  // Only MapSourceEvent looks at this field; the lookups by discipline and by name return the key
  // words of both.
  const char* gender;  // "Men", "Women", or nullptr for both
  // MapSourceEvent matches this text whole, with its capitals, blanks and signs, so "+ 105KG" and
  // "+105KG" take a row each. KeywordsOfEventsNamed reads the same text loosely through
  // ComparableName, and the first blank in it decides what counts as its first word. Rewording an
  // event therefore changes both lookups.
  const char* event;
  // Several rows may lead to one key word where the source names an event in different ways:
  // "BOARD-SAILING" has six of them, from "Board (Windglider)" to "Rs:X". That is why the
  // functions that list key words go through AddOnce. A key word longer than 14 characters would
  // not fit the columns that the database reader cuts.
  const char* keyword;
  // The last three fields have defaults, so a row may stop after the key word. Initialisation goes
  // by position, though: a row that needs only years must still write the pairing first, as in
  // `kByGender, 0, 1984`. kByGender is also the one value that MapSourceEvent may replace with
  // Pairing::kOpen.
  Pairing pairing = Pairing::kByGender;
  // Both limits are inclusive. The road event "Individual Time Trial" shows their use: one row
  // ends in 1984 and another begins in 1988, so 1984 gives "I-RDRCE", 1988 gives "ROAD-TIME-TR",
  // and a year between the two matches neither row.
  int first_year = 0;  // the years the rule holds for
  // Left at 9999 the rule also takes in Games later than those it was written for. To give the
  // same event name a new key word from some year on, end the old row here first: the earlier row
  // in the table wins wherever the years of two rows overlap.
  int last_year = 9999;
};

// Short names that keep the rows of kRules on one line. Pairing::kOpen has none because no row
// states it: MapSourceEvent works it out from kOpenEvents and the year.
constexpr Pairing kByGender = Pairing::kByGender;
// Carried by the mixed doubles of tennis, the pairs of figure skating in both seasons, and ice
// dancing.
constexpr Pairing kPairs = Pairing::kPairs;
// Carried by the equestrian events and by the Winter events "Relay Mix" of the biathlon, "Team" of
// figure skating and "Mixed Relay" of the luge. Such a row keeps its pairing in every year, since
// the test for open events is made for kByGender alone.
constexpr Pairing kBoth = Pairing::kBoth;

// MapSourceEvent takes the first row that matches, so two rows with the same season, discipline
// and event must differ in gender or years, or the later one is never reached by it. The order
// matters to the lists too: DisciplineKeywords and KeywordsOfEventsNamed return key words in the
// order in which they first appear here, so moving a row can change the order of their results.
// Being constexpr, the table is ready before any code runs and holds only pointers to string
// literals, which live as long as the program.
constexpr Rule kRules[] = {
    // Swimming and diving
    {'S', "Swimming", nullptr, "100M Freestyle", "100-M*FRSTYL"},
    {'S', "Swimming", nullptr, "200M Freestyle", "200-M*FRSTYL"},
    {'S', "Swimming", nullptr, "400M Freestyle", "400-M*FRSTYL"},
    {'S', "Swimming", nullptr, "800M Freestyle", "800-M*FRSTYL"},
    {'S', "Swimming", nullptr, "1500M Freestyle", "1500-M*FRSTYL"},
    {'S', "Swimming", nullptr, "100M Backstroke", "100-M*BKSTRK"},
    {'S', "Swimming", nullptr, "200M Backstroke", "200-M*BKSTRK"},
    {'S', "Swimming", nullptr, "100M Breaststroke", "100-M*BRSTRK"},
    {'S', "Swimming", nullptr, "200M Breaststroke", "200-M*BRSTRK"},
    {'S', "Swimming", nullptr, "100M Butterfly", "100-M*BTRFLY"},
    {'S', "Swimming", nullptr, "200M Butterfly", "200-M*BTRFLY"},
    {'S', "Swimming", nullptr, "400M Individual Medley", "400-M*IND-MED"},
    {'S', "Swimming", nullptr, "4X100M Medley Relay", "400-M*MED-RLY"},
    {'S', "Swimming", nullptr, "4X100M Freestyle Relay", "400-M*FRSTYL-R"},
    {'S', "Swimming", nullptr, "4X200M Freestyle Relay", "800-M*FRSTYL-R"},
    {'S', "Swimming", nullptr, "100M Freestyle For Sailors", "100-M*SAILORS"},
    {'S', "Swimming", nullptr, "1200M Freestyle", "1.2-K*FRSTYL"},
    {'S', "Swimming", nullptr, "4000M Freestyle", "4-K*FRSTYL"},
    {'S', "Swimming", nullptr, "50Y Freestyle (45.72M)", "50-Y*FRSTYL"},
    {'S', "Swimming", nullptr, "880Y Freestyle (804.66M)", "880-Y*FRSTYL"},
    {'S', "Swimming", nullptr, "4X50Y Freestyle Relay", "200-Y*FRSTYL-R"},
    {'S', "Swimming", nullptr, "400M Breaststroke", "400-M*BRSTRK"},
    {'S', "Swimming", nullptr, "200M Individual Medley", "200-M*IND-MED"},
    {'S', "Swimming", nullptr, "200M Obstacle Event", "200-M*OBSTACLE"},
    {'S', "Swimming", nullptr, "200M Team Swimming", "200-M*TEAM-SWM"},
    {'S', "Swimming", nullptr, "Underwater Swimming", "UNDERWATER-SWM"},
    {'S', "Diving", nullptr, "3M Springboard", "SPRBRD-DIVE"},
    {'S', "Diving", nullptr, "10M Platform", "PLTFRM-DIVE"},
    {'S', "Diving", nullptr, "Plain High Diving", "PLAIN-HI-DIVE"},
    {'S', "Diving", nullptr, "Plunge For Distance", "PLUNGE-DIST"},
    {'S', "Synchronized S.", nullptr, "Solo", "SYNCH-SWM-SOLO"},
    {'S', "Synchronized S.", nullptr, "Duet", "SYNCH-SWM-DUET"},
    {'S', "Water polo", nullptr, "Water Polo", "WATER-POLO"},

    // Archery: the Fita round is the one archery event of the modern Games; the early Games
    // held many others, some in the same year, so each has a key word of its own.
    {'S', "Archery", nullptr, "Individual Fita Round", "ARCHERY"},
    {'S', "Archery", nullptr, "Au Chapelet, 33M", "33-M*CHAPELET"},
    {'S', "Archery", nullptr, "Au Chapelet, 50M", "50-M*CHAPELET"},
    {'S', "Archery", nullptr, "Au Cordon Doré, 33M", "33-M*CORDON"},
    {'S', "Archery", nullptr, "Au Cordon Doré, 50M", "50-M*CORDON"},
    {'S', "Archery", nullptr, "Sur La Perche À La Herse", "PERCHE-HERSE"},
    {'S', "Archery", nullptr, "Sur La Perche À La Pyramide", "PERCHE-PYRAMID"},
    {'S', "Archery", nullptr, "Continental Style 50M", "50-M*CONTINENT"},
    {'S', "Archery", nullptr, "Double American Round (60Y - 50Y - 40Y)", "DBL-AMER-ROUND"},
    {'S', "Archery", nullptr, "Double York Round (100Y - 80Y - 60Y)", "DBL-YORK-ROUND"},
    {'S', "Archery", nullptr, "York Round (100Y - 80Y - 60Y)", "YORK-ROUND"},
    {'S', "Archery", nullptr, "Double Columbia Round (50Y - 40Y - 30Y)", "DBL-COLUMBIA-R"},
    {'S', "Archery", nullptr, "Double National Round (60Y - 50Y)", "DBL-NATIONAL-R"},
    {'S', "Archery", nullptr, "National Round (60Y - 50Y)", "NATIONAL-ROUND"},
    {'S', "Archery", nullptr, "Team Round 60Y", "TEAM-ROUND"},
    {'S', "Archery", nullptr, "Teams Fita Round", "TEAM-ROUND"},
    {'S', "Archery", nullptr, "Fixed Bird Target Large Birds", "FIX-BIRD-LRG-I"},
    {'S', "Archery", nullptr, "Fixed Bird Target Large Birds Teams", "FIX-BIRD-LRG-T"},
    {'S', "Archery", nullptr, "Fixed Bird Target Small Birds", "FIX-BIRD-SML-I"},
    {'S', "Archery", nullptr, "Fixed Bird Target Small Bird, Teams", "FIX-BIRD-SML-T"},
    {'S', "Archery", nullptr, "Moving Bird Target, 28M", "28-M*MV-BIRD-I"},
    {'S', "Archery", nullptr, "Moving Bird Target, 33M", "33-M*MV-BIRD-I"},
    {'S', "Archery", nullptr, "Moving Bird Target, 50M", "50-M*MV-BIRD-I"},
    {'S', "Archery", nullptr, "Moving Bird Target 28M Teams", "28-M*MV-BIRD-T"},
    {'S', "Archery", nullptr, "Moving Bird Target 33M Teams", "33-M*MV-BIRD-T"},
    {'S', "Archery", nullptr, "Moving Bird Target 50M Teams", "50-M*MV-BIRD-T"},

    // Track and field
    {'S', "Athletics", nullptr, "100M", "100-M*DASH"},
    {'S', "Athletics", nullptr, "200M", "200-M*DASH"},
    {'S', "Athletics", nullptr, "400M", "400-M*DASH"},
    {'S', "Athletics", nullptr, "800M", "800-M*RUN"},
    {'S', "Athletics", nullptr, "1500M", "1500-M*RUN"},
    {'S', "Athletics", nullptr, "3000M", "3000-M*RUN"},
    {'S', "Athletics", nullptr, "5000M", "5000-M*RUN"},
    {'S', "Athletics", nullptr, "10000M", "10K-M*RUN"},
    {'S', "Athletics", nullptr, "Marathon", "MARATHON"},
    {'S', "Athletics", nullptr, "4X100M Relay", "400-M*RELAY"},
    {'S', "Athletics", nullptr, "4X400M Relay", "1600-M*RELAY"},
    {'S', "Athletics", nullptr, "20KM Walk", "20-K*WALK"},
    {'S', "Athletics", nullptr, "50KM Walk", "50-K*WALK"},
    {'S', "Athletics", nullptr, "Pentathlon", "PENTATHLON"},
    {'S', "Athletics", nullptr, "3000M Steeplechase", "3000-M*STPLCH"},
    {'S', "Athletics", nullptr, "80M Hurdles", "80-M*HURDLES"},
    {'S', "Athletics", nullptr, "100M Hurdles", "100-M*HURDLES"},
    {'S', "Athletics", nullptr, "110M Hurdles", "110-M*HURDLES"},
    {'S', "Athletics", nullptr, "400M Hurdles", "400-M*HURDLES"},
    {'S', "Athletics", nullptr, "Long Jump", "LONG-JUMP"},
    {'S', "Athletics", nullptr, "Triple Jump", "TRIPLE-JUMP"},
    {'S', "Athletics", nullptr, "High Jump", "HIGH-JUMP"},
    {'S', "Athletics", nullptr, "Pole Vault", "POLE-VAULT"},
    {'S', "Athletics", nullptr, "Hammer Throw", "HAMMER-THROW"},
    {'S', "Athletics", nullptr, "Discus Throw", "DISCUS-THROW"},
    {'S', "Athletics", nullptr, "Shot Put", "SHOT-PUT"},
    {'S', "Athletics", nullptr, "Javelin Throw", "JAVELIN-THROW"},
    {'S', "Athletics", nullptr, "Decathlon", "DECATHLON"},
    {'S', "Athletics", nullptr, "60M", "60-M*DASH"},
    {'S', "Athletics", nullptr, "200M Hurdles", "200-M*HURDLES"},
    {'S', "Athletics", nullptr, "5 Miles (8047M)", "5-MI*RUN"},
    {'S', "Athletics", nullptr, "3000M Team", "3000-M*TEAM"},
    {'S', "Athletics", nullptr, "5000M Team", "5000-M*TEAM"},
    {'S', "Athletics", nullptr, "3Miles Team (4828M)", "3-MI*TEAM-RACE"},
    {'S', "Athletics", nullptr, "4Miles Team", "4-MI*TEAM-RACE"},
    {'S', "Athletics", nullptr, "3200M Steeplechase", "3200-M*STPLCH"},
    {'S', "Athletics", nullptr, "4000M Steeplechase", "4000-M*STPLCH"},
    {'S', "Athletics", nullptr, "3000M Walk", "3000-M*WALK"},
    {'S', "Athletics", nullptr, "3500M Walk", "3500-M*WALK"},
    {'S', "Athletics", nullptr, "10000M Walk", "10K-M*WALK"},
    {'S', "Athletics", nullptr, "10Miles Walk (16093M)", "10-MI*WALK"},
    {'S', "Athletics", nullptr, "Cross Country Individual", "CROSS-CNTRY-I"},
    {'S', "Athletics", nullptr, "Cross Country Team", "CROSS-CNTRY-T"},
    {'S', "Athletics", nullptr, "High Jump, Standing", "STAND-HI-JUMP"},
    {'S', "Athletics", nullptr, "Long Jump, Standing", "STAND-LNG-JUMP"},
    {'S', "Athletics", nullptr, "Triple Jump, Standing", "STAND-TRPL-JMP"},
    {'S', "Athletics", nullptr, "Discus Throw Ancient Style", "DISCUS-ANCIENT"},
    {'S', "Athletics", nullptr, "Discus Throw, Both Hands", "DISCUS-2-HANDS"},
    {'S', "Athletics", nullptr, "Javelin Throw Freestyle", "JAVELIN-FREE"},
    {'S', "Athletics", nullptr, "Javelin Throw, Both Hands", "JAVELIN-2-HAND"},
    {'S', "Athletics", nullptr, "Shot Put, Both Hands", "SHOT-2-HANDS"},
    {'S', "Athletics", nullptr, "56LB Weight Throw (25.4KG)", "56-LB*WGT-THRW"},
    {'S', "Athletics", nullptr, "Triathlon (Long Jump / Shot Put / 100 Yards)", "TRIATHLON"},
    {'S', "Athletics", nullptr, "Heptathlon", "HEPTATHLON"},

    // Team sports and the other Summer sports
    {'S', "Basketball", nullptr, "Basketball", "BASKETBALL"},
    {'S', "Football", nullptr, "Football", "SOCCER"},
    {'S', "Hockey", nullptr, "Hockey", "FLD-HOCKEY"},
    {'S', "Volleyball", nullptr, "Volleyball", "VOLLEYBALL"},
    {'S', "Modern Pentath.", nullptr, "Individual Competition", "PENTATHLON-I"},
    {'S', "Modern Pentath.", nullptr, "Team Competition", "PENTATHLON-T"},
    {'S', "Ice Hockey", nullptr, "Ice Hockey", "ICE-HOCKEY"},
    {'S', "Basque Pelota", nullptr, "Cesta Punta", "BASQUE-PELOTA"},
    {'S', "Cricket", nullptr, "Cricket", "CRICKET"},
    {'S', "Croquet", nullptr, "Double", "CROQUET-DBL"},
    {'S', "Croquet", nullptr, "Individual 1 Ball", "CROQUET-1-BALL"},
    {'S', "Croquet", nullptr, "Individual 2 Balls", "CROQUET-2-BALL"},
    {'S', "Golf", nullptr, "Individual", "GOLF-I"},
    {'S', "Golf", nullptr, "Team", "GOLF-T"},
    {'S', "Jeu de Paume", nullptr, "Individual", "JEU-DE-PAUME"},
    {'S', "Lacrosse", nullptr, "Lacrosse", "LACROSSE"},
    {'S', "Polo", nullptr, "Polo", "POLO"},
    {'S', "Rackets", nullptr, "Individual", "RACKETS-SNGL"},
    {'S', "Rackets", nullptr, "Double", "RACKETS-DBL"},
    {'S', "Roque", nullptr, "Individual", "ROQUE"},
    {'S', "Rugby", nullptr, "Rugby", "RUGBY"},
    {'S', "Tug of War", nullptr, "Tug Of War", "TUG-OF-WAR"},
    {'S', "Tennis", nullptr, "Singles", "TENNIS-SINGLES"},
    {'S', "Tennis", nullptr, "Doubles", "TENNIS-DOUBLES"},
    {'S', "Tennis", nullptr, "Mixed Doubles", "TENNIS-MIXED", kPairs},
    {'S', "Tennis", nullptr, "Singles Indoor", "TENNIS-SNGL-IN"},
    {'S', "Tennis", nullptr, "Doubles Indoor", "TENNIS-DBL-IN"},
    {'S', "Tennis", nullptr, "Mixed Doubles Indoor", "TENNIS-MXD-IN", kPairs},
    {'S', "Water Motorspor", nullptr, "Open Class A", "MOTORBOAT-A"},
    {'S', "Water Motorspor", nullptr, "Class B Up To 60 Feet", "MOTORBOAT-B"},
    {'S', "Water Motorspor", nullptr, "8M Class C", "MOTORBOAT-C"},
    // Handball of 1936 was played outdoors, eleven a side; it is still the handball event.
    {'S', "Handball", nullptr, "Handball", "T-HANDBALL"},

    // Canoeing
    {'S', "Canoe / Kayak F", nullptr, "K-1 500M (Kayak Single)", "500-M*KYK"},
    {'S', "Canoe / Kayak F", nullptr, "K-2 500M (Kayak Double)", "500-M*KYK(2)"},
    {'S', "Canoe / Kayak F", nullptr, "K-4 500M (Kayak Four)", "500-M*KYK(4)"},
    {'S', "Canoe / Kayak F", nullptr, "C-1 500M (Canoe Single)", "500-M*C-KYK"},
    {'S', "Canoe / Kayak F", nullptr, "C-2 500M (Canoe Double)", "500-M*C-KYK(2)"},
    {'S', "Canoe / Kayak F", nullptr, "K-1 1000M (Kayak Single)", "1000-M*KYK"},
    {'S', "Canoe / Kayak F", nullptr, "K-2 1000M (Kayak Double)", "1000-M*KYK(2)"},
    {'S', "Canoe / Kayak F", nullptr, "K-4 1000M (Kayak Four)", "1000-M*KYK(4)"},
    {'S', "Canoe / Kayak F", nullptr, "C-1 1000M (Canoe Single)", "1000-M*C-KYK"},
    {'S', "Canoe / Kayak F", nullptr, "C-2 1000M (Canoe Double)", "1000-M*CKYK(2)"},
    {'S', "Canoe / Kayak F", nullptr, "K-1 10000M", "10K-M*KYK"},
    {'S', "Canoe / Kayak F", nullptr, "K-2 10000M", "10K-M*KYK(2)"},
    {'S', "Canoe / Kayak F", nullptr, "C-1 10000M", "10K-M*C-KYK"},
    {'S', "Canoe / Kayak F", nullptr, "C-2 10000M", "10K-M*C-KYK(2)"},
    {'S', "Canoe / Kayak F", nullptr, "Folding K-1 10000M", "10K-M*F-KYK"},
    {'S', "Canoe / Kayak F", nullptr, "Folding K-2 10000M", "10K-M*FKYK(2)"},
    {'S', "Canoe / Kayak F", nullptr, "K-1 4X500M", "2000-M*KYK-R"},
    {'S', "Canoe / Kayak S", nullptr, "K-1 (Kayak Single)", "WHWTR-KYK"},
    {'S', "Canoe / Kayak S", nullptr, "C-1 (Canoe Single)", "WHWTR-C-KYK"},
    {'S', "Canoe / Kayak S", nullptr, "C-2 (Canoe Double)", "WHWTR-C-KYK(2)"},

    // Bicycling. The road race of 1912 to 1932 was ridden against the clock; the individual
    // pursuit is filed under the pages' one individual pursuit, whatever its distance.
    {'S', "Cycling Track", nullptr, "Sprint Indivual", "1000-M*SPR-SCR"},
    {'S', "Cycling Track", nullptr, "1KM Time Trial", "1000-M*TIME-TR"},
    {'S', "Cycling Track", nullptr, "1KM Pursuit", "1000-M*I-PURS"},
    {'S', "Cycling Track", nullptr, "Individual Pursuit", "1000-M*I-PURS"},
    {'S', "Cycling Track", nullptr, "Team Pursuit (4000M)", "4000-M*T-PURS"},
    {'S', "Cycling Track", nullptr, "Points Race", "IND-PTS-RCE"},
    {'S', "Cycling Road", nullptr, "Individual Road Race", "I-RDRCE"},
    {'S', "Cycling Road", nullptr, "Individual Time Trial", "I-RDRCE", kByGender, 0, 1984},
    {'S', "Cycling Road", nullptr, "Team Time Trial", "T-RDRCE"},
    {'S', "Cycling Track", nullptr, "1980 Yards Pursuit, Team", "1810-M*T-PURS"},
    {'S', "Cycling Track", nullptr, "2000M Tandem", "2000-M*TANDEM"},
    {'S', "Cycling Track", nullptr, "One Lap (660Y) Sprint", "660-Y*SPRINT"},
    {'S', "Cycling Track", nullptr, "1/4 Mile (402.3M)", "QTR-MI*RACE"},
    {'S', "Cycling Track", nullptr, "1/3 Mile (536.5M)", "THIRD-MI*RACE"},
    {'S', "Cycling Track", nullptr, "1/2 Mile (804.7M)", "HALF-MI*RACE"},
    {'S', "Cycling Track", nullptr, "1 Mile (1609.3M)", "1-MI*RACE"},
    {'S', "Cycling Track", nullptr, "2 Miles (3.218KM)", "2-MI*RACE"},
    {'S', "Cycling Track", nullptr, "5 Miles (8.046KM)", "5-MI*RACE"},
    {'S', "Cycling Track", nullptr, "25 Miles (40.232KM)", "25-MI*RACE"},
    {'S', "Cycling Track", nullptr, "5000M", "5000-M*TRACK"},
    {'S', "Cycling Track", nullptr, "10KM", "10-K*TRACK"},
    {'S', "Cycling Track", nullptr, "20KM", "20-K*TRACK"},
    {'S', "Cycling Track", nullptr, "25 Kilometres", "25-K*TRACK"},
    {'S', "Cycling Track", nullptr, "50KM", "50-K*TRACK"},
    {'S', "Cycling Track", nullptr, "100KM", "100-K*TRACK"},
    {'S', "Cycling Track", nullptr, "12-Hour Race", "12-HOUR-RACE"},

    // Equestrian events: men and women ride against each other.
    {'S', "Eventing", nullptr, "Individual", "EQ-3-DAY-I", kBoth},
    {'S', "Eventing", nullptr, "Team", "EQ-3-DAY-T", kBoth},
    {'S', "Jumping", nullptr, "Individual", "EQ-I-JUMP", kBoth},
    {'S', "Jumping", nullptr, "Team", "EQ-T-JUMP", kBoth},
    {'S', "Dressage", nullptr, "Individual", "I-DRESSAGE", kBoth},
    {'S', "Dressage", nullptr, "Team", "T-DRESSAGE", kBoth},
    {'S', "Jumping", nullptr, "High Jump", "EQ-HI-JUMP", kBoth},
    {'S', "Jumping", nullptr, "Long Jump Individual", "EQ-LNG-JUMP", kBoth},
    {'S', "Vaulting", nullptr, "Figure Riding Individual", "EQ-VAULT-I", kBoth},
    {'S', "Vaulting", nullptr, "Figure Riding Team", "EQ-VAULT-T", kBoth},

    // Fencing
    {'S', "Fencing", nullptr, "Foil Individual", "FOIL-I"},
    {'S', "Fencing", nullptr, "Foil Team", "FOIL-T"},
    {'S', "Fencing", nullptr, "Épée Individual", "EPEE-I"},
    {'S', "Fencing", nullptr, "Épée Team", "EPEE-T"},
    {'S', "Fencing", nullptr, "Sabre Individual", "SABRE-I"},
    {'S', "Fencing", nullptr, "Sabre Team", "SABRE-T"},
    {'S', "Fencing", nullptr, "Foil, Masters", "FOIL-MASTERS"},
    {'S', "Fencing", nullptr, "Épée, Masters", "EPEE-MASTERS"},
    {'S', "Fencing", nullptr, "Épée, Amateurs And Masters", "EPEE-AMAT-MAST"},
    {'S', "Fencing", nullptr, "Sabre, Masters", "SABRE-MASTERS"},
    {'S', "Fencing", nullptr, "Stick, Single", "SINGLESTICK"},

    // Gymnastics. The men's team competition is the pages' combined exercises, the women's
    // their team combined exercises; the women's vault is over the side horse.
    {'S', "Artistic G.", nullptr, "Individual All-Round", "ALL-AROUND"},
    {'S', "Artistic G.", nullptr, "Horizontal Bar", "HORIZ-BAR"},
    {'S', "Artistic G.", nullptr, "Parallel Bars", "PARA-BAR"},
    {'S', "Artistic G.", "Men", "Vault", "LO-HORS-VLT"},
    {'S', "Artistic G.", "Women", "Vault", "SIDEHORS-VLT"},
    {'S', "Artistic G.", nullptr, "Sidehorse Vault", "SIDEHORS-VLT"},
    {'S', "Artistic G.", nullptr, "Pommel Horse", "SIDE-HORSE"},
    {'S', "Artistic G.", nullptr, "Rings", "RINGS"},
    {'S', "Artistic G.", nullptr, "Floor Exercises", "FLOOR-EXR"},
    {'S', "Artistic G.", "Men", "Team Competition", "COMB-EXR"},
    {'S', "Artistic G.", "Women", "Team Competition", "T-COMB-EXR"},
    {'S', "Artistic G.", nullptr, "Uneven Bars", "UNEVEN-BARS"},
    {'S', "Artistic G.", nullptr, "Balance Beam", "BALANCE-BEAM"},
    {'S', "Rhythmic G.", nullptr, "Individual All-Round", "RHYTHM-ALRND"},
    {'S', "Artistic G.", nullptr, "Club Swinging", "CLUB-SWINGING"},
    {'S', "Artistic G.", nullptr, "Combined 3 Events", "3-EVENT-COMB"},
    {'S', "Artistic G.", nullptr, "Combined 4 Events", "4-EVENT-COMB"},
    {'S', "Artistic G.", nullptr, "Indian Clubs", "INDIAN-CLUBS"},
    {'S', "Artistic G.", nullptr, "Rope Climbing", "ROPE-CLIMB"},
    {'S', "Artistic G.", nullptr, "Tumbling", "TUMBLING"},
    {'S', "Artistic G.", nullptr, "Team, Horizontal Bar", "T-HRZ-BAR"},
    {'S', "Artistic G.", nullptr, "Team, Parallel Bars", "T-PRL-BARS"},
    {'S', "Artistic G.", nullptr, "Team, Free System", "T-FREE-SYSTEM"},
    {'S', "Artistic G.", nullptr, "Team, Swedish System", "T-SWEDISH-SYS"},
    {'S', "Artistic G.", nullptr, "Team, Portable Apparatus", "T-PORTABLE-APP"},

    // Judo: the weight classes that have no name in the source
    {'S', "Judo", nullptr, "- 60 KG", "J-BANTAMWGT"},
    {'S', "Judo", nullptr, "Open Category", "J-OPEN"},

    // Rowing
    {'S', "Rowing", nullptr, "Single Sculls (1X)", "SNGL-SCULLS"},
    {'S', "Rowing", nullptr, "Double Sculls (2X)", "DBLE-SCULLS"},
    {'S', "Rowing", nullptr, "Quadruple Sculls Without Coxswain (4X)", "QUAD-SCULLS"},
    {'S', "Rowing", nullptr, "Quadruple Sculls With Coxswain (4X)", "QUAD-SCULLS-WC"},
    {'S', "Rowing", nullptr, "Coxless Pair (2-)", "2-OAR-SHELL-WO"},
    {'S', "Rowing", nullptr, "Pair Without Coxswain (2-)", "2-OAR-SHELL-WO"},
    {'S', "Rowing", nullptr, "Pair-Oared Shell With Coxswain (2+)", "2-OAR-SHELL-WC"},
    {'S', "Rowing", nullptr, "Four Without Coxswain (4-)", "4-OAR-SHELL-WO"},
    {'S', "Rowing", nullptr, "Four-Oared Shell With Coxswain (4-)", "4-OAR-SHELL-WC"},
    {'S', "Rowing", nullptr, "Eight With Coxswain (8+)", "8-OAR-SHELL-WC"},
    {'S', "Rowing", nullptr, "Coxed Fours Jugriggers", "4-OAR-INRIGGER"},

    // Shooting
    {'S', "Shooting", nullptr, "25M Rapid Fire Pistol (60 Shots)", "RAPID-PISTOL"},
    {'S', "Shooting", nullptr, "50M Pistol (60 Shots)", "FREE-PISTOL"},
    {'S', "Shooting", nullptr, "50M Rifle Prone (60 Shots)", "SB-RIFLE"},
    {'S', "Shooting", nullptr, "50M Rifle 3 Positions (3X40 Shots)", "SB-RIFLE-3POS"},
    {'S', "Shooting", nullptr, "Trap (125 Targets)", "TRAPSHOOT"},
    {'S', "Shooting", nullptr, "Skeet (125 Targets)", "SKEET-SHOOT"},
    {'S', "Shooting", nullptr, "50M Running Target (30+30 Shots)", "MVNG-TARGET"},
    {'S', "Shooting", nullptr, "10M Air Rifle (60 Shots)", "AIR-RIFLE"},
    {'S', "Shooting", nullptr, "10M Air Rifle (40 Shots)", "AIR-RIFLE"},
    {'S', "Shooting", nullptr, "25M Pistol (30+30 Shots)", "PISTOL-MATCH"},
    {'S', "Shooting", nullptr, "50M Rifle 3 Positions (3X20 Shots)", "STD-RIFLE"},
    {'S', "Shooting", nullptr, "100M Running Deer, Single Shots", "RUN-DEER-SGL"},
    {'S', "Shooting", nullptr, "100M Running Deer, Single Shots, Team", "RUN-DEER-SGL-T"},
    {'S', "Shooting", nullptr, "100M Running Deer, Double Shots", "RUN-DEER-DBL"},
    {'S', "Shooting", nullptr, "100M Running Deer, Double Shots, Team", "RUN-DEER-DBL-T"},
    {'S', "Shooting", nullptr, "100M Running Deer, Single/Double Shots", "RUN-DEER-SG-DB"},
    {'S', "Shooting", nullptr, "25M Army Pistol", "25-M*ARMY-PSTL"},
    {'S', "Shooting", nullptr, "30M Army Pistol, Team", "30-M*ARMY-PS-T"},
    {'S', "Shooting", nullptr, "50M Army Pistol, Team", "50-M*ARMY-PS-T"},
    {'S', "Shooting", nullptr, "50Y Army Pistol, Team", "50-Y*ARMY-PS-T"},
    {'S', "Shooting", nullptr, "25M Small Rifle", "25-M*SB-RFL"},
    {'S', "Shooting", nullptr, "25M Small Bore Rifle, Team", "25-M*SB-RFL-T"},
    {'S', "Shooting", nullptr, "50M Small Bore Rifle, Team", "50-M*SB-RFL-T"},
    {'S', "Shooting", nullptr, "50M Small Bore Rifle, Standing, Individual", "50-M*SB-STAND"},
    {'S', "Shooting", nullptr, "50+100Y Small Bore Rifle, Team", "50+100-Y*SB-T"},
    {'S', "Shooting", nullptr, "25Y Small Bore Rifle, Disappearing Target", "25-Y*DISAP-TGT"},
    {'S', "Shooting", nullptr, "25Y Small Bore Rifle, Moving Target", "25-Y*MOV-TGT"},
    {'S', "Shooting", nullptr, "300M Free Rifle 3 Positions (3X40 Shots)", "300-M*RIFLE-3P"},
    {'S', "Shooting", nullptr, "300M Free Rifle, Prone, Team", "300-M*PRONE-T"},
    {'S', "Shooting", nullptr, "300M Free Rifle, Standing, Team", "300-M*STAND-T"},
    {'S', "Shooting", nullptr, "300+600M Free Rifle, Team, Prone", "300+600-M*PR-T"},
    // The 600 m free rifle, one individual event in each of 1912, 1920 and 1924.
    {'S', "Shooting", nullptr, "600M Free Rifle", "600-M*RIFLE"},
    {'S', "Shooting", nullptr, "600M Free Rifle, Prone", "600-M*RIFLE"},
    {'S', "Shooting", nullptr, "600M Free Rifle, Individual", "600-M*RIFLE"},
    {'S', "Shooting", nullptr, "600M Free Rifle, Team", "600-M*RIFLE-T"},
    {'S', "Shooting", nullptr, "1000Y Free Rifle, Prone", "1000-Y*RIFLE"},
    {'S', "Shooting", nullptr, "Free Rifle, Team", "FREE-RIFLE-T"},
    {'S', "Shooting", nullptr, "400, 600, 800M Free Rifle, Team", "FREE-RIFLE-T"},
    {'S', "Shooting", nullptr, "Rifle, Team", "MIL-RIFLE-T"},
    {'S', "Shooting", nullptr, "Army Rifle, 200M", "200-M*ARMY-RFL"},
    {'S', "Shooting", nullptr, "Army Rifle, 300M", "300-M*ARMY-RFL"},
    {'S', "Shooting", nullptr, "Army Rifle, 300M, 3 Positions", "300-M*ARMY-3P"},
    {'S', "Shooting", nullptr, "Army Rifle, 300M, Kneeling", "300-M*ARMY-KN"},
    {'S', "Shooting", nullptr, "Army Rifle, 300M, Prone", "300-M*ARMY-PR"},
    {'S', "Shooting", nullptr, "Army Rifle, 300M, Standing", "300-M*ARMY-ST"},
    {'S', "Shooting", nullptr, "Clay Pigeons, Team", "CLAY-PIGEON-T"},

    // Weight lifting: the events before weight classes
    {'S', "Weightlifting", nullptr, "Heavyweight - One Hand Lift", "L-1-HAND-LIFT"},
    {'S', "Weightlifting", nullptr, "Heavyweight - Two Hand Lift", "L-2-HAND-LIFT"},
    {'S', "Weightlifting", nullptr, "All-Around Dumbbell Contest", "L-DUMBBELL"},

    // Boxing and wrestling events that the source gives without a class name
    {'S', "Boxing", nullptr, "71-75KG", "MIDDLEWGT"},
    {'S', "Wrestling Gre-R", nullptr, "Open Event", "G-OPEN"},

    // Yachting
    {'S', "Sailing", nullptr, "Single-Handed Dinghy (Finn)", "FINN-CLASS"},
    {'S', "Sailing", nullptr, "Board (Windglider)", "BOARD-SAILING"},
    {'S', "Sailing", nullptr, "Two-Person Keelboat Open (Star)", "STAR-CLASS"},
    {'S', "Sailing", nullptr, "Flying Dutchman", "FLYINGDUTCHMAN"},
    {'S', "Sailing", nullptr, "Tornado - Multihull", "TORNADO-CLASS"},
    {'S', "Sailing", nullptr, "470 - Two Person Dinghy", "470CM-CLASS"},
    {'S', "Sailing", nullptr, "Fleet/Match Race Keelboat Open (Soling)", "SOLING-CLASS"},
    {'S', "Sailing", nullptr, "Dragon", "DRAGON-CLASS"},
    {'S', "Sailing", nullptr, "Tempest", "TEMPEST-CLASS"},
    {'S', "Sailing", nullptr, "Firefly Class", "FIREFLY-CLASS"},
    {'S', "Sailing", nullptr, "Swallow (Golondrina)", "SWALLOW-CLASS"},
    {'S', "Sailing", nullptr, "Sharpie 12M2", "SHARPIE-CLASS"},
    {'S', "Sailing", nullptr, "Olympic Class Monotype", "MONOTYPE-CLASS"},
    {'S', "Sailing", nullptr, "12 Foot Dinghy", "12-FT*DINGHY"},
    {'S', "Sailing", nullptr, "12 Foot Dinghy Individual", "12-FT*DINGHY"},
    {'S', "Sailing", nullptr, "18 Foot Dinghy", "18-FT*DINGHY"},
    {'S', "Sailing", nullptr, "5.5M", "5.5-M*CLASS"},
    {'S', "Sailing", nullptr, "6M", "6-M*CLASS"},
    {'S', "Sailing", nullptr, "7M", "7-M*CLASS"},
    {'S', "Sailing", nullptr, "8M", "8-M*CLASS"},
    {'S', "Sailing", nullptr, "10M", "10-M*CLASS"},
    {'S', "Sailing", nullptr, "12M", "12-M*CLASS"},
    {'S', "Sailing", nullptr, "6M (Rating 1907)", "6-M*RATE-07"},
    {'S', "Sailing", nullptr, "8M (Rating 1907)", "8-M*RATE-07"},
    {'S', "Sailing", nullptr, "10M (Rating 1907)", "10-M*RATE-07"},
    {'S', "Sailing", nullptr, "12M (Rating 1907)", "12-M*RATE-07"},
    {'S', "Sailing", nullptr, "6M (Rating 1919)", "6-M*RATE-19"},
    {'S', "Sailing", nullptr, "6.5M (Rating 1919)", "6.5-M*RATE-19"},
    {'S', "Sailing", nullptr, "8M (Rating 1919)", "8-M*RATE-19"},
    {'S', "Sailing", nullptr, "10M (Rating 1919)", "10-M*RATE-19"},
    {'S', "Sailing", nullptr, "12M (Rating 1919)", "12-M*RATE-19"},
    {'S', "Sailing", nullptr, "30M Sq", "30-SQM*CLASS"},
    {'S', "Sailing", nullptr, "40M Sq", "40-SQM*CLASS"},
    {'S', "Sailing", nullptr, "0.5-1T", "0.5-1T-CLASS"},
    {'S', "Sailing", nullptr, "3-10T", "3-10T-CLASS"},
    {'S', "Sailing", nullptr, "10-20T", "10-20T-CLASS"},
    {'S', "Sailing", nullptr, "Open Class", "OPEN-CLASS"},

    // Figure skating at the Summer Games of 1908 and 1920
    {'S', "Figure skating", nullptr, "Individual", "FIG-SK-SINGLS"},
    {'S', "Figure skating", nullptr, "Pairs", "FIG-SK-PAIRS", kPairs},
    {'S', "Figure skating", nullptr, "Special Figures", "FIG-SK-SPECIAL"},

    // Skating
    {'W', "Speed skating", nullptr, "500M", "500-M*SP-SK"},
    {'W', "Speed skating", nullptr, "1000M", "1000-M*SP-SK"},
    {'W', "Speed skating", nullptr, "1500M", "1500-M*SP-SK"},
    {'W', "Speed skating", nullptr, "3000M", "3000-M*SP-SK"},
    {'W', "Speed skating", nullptr, "5000M", "5000-M*SP-SK"},
    {'W', "Speed skating", nullptr, "10000M", "10K-M*SP-SK"},
    {'W', "Speed skating", nullptr, "Combined (4 Events)", "SP-SK-ALLROUND"},
    {'W', "Figure skating", nullptr, "Individual", "FIG-SK-SINGLS"},
    {'W', "Figure skating", nullptr, "Pairs", "FIG-SK-PAIRS", kPairs},
    {'W', "Figure skating", nullptr, "Ice Dancing", "ICE-DANCING", kPairs},
    {'W', "Ice Hockey", nullptr, "Ice Hockey", "ICE-HOCKEY"},
    {'W', "Curling", nullptr, "Curling", "CURLING"},

    // Nordic skiing. The women's relay is the pages' one women's relay, over three legs
    // until 1972 and four after.
    {'W', "Cross Country Skiing", nullptr, "5KM", "5-K*X-CTRY"},
    {'W', "Cross Country Skiing", nullptr, "10KM", "10-K*X-CTRY"},
    {'W', "Cross Country Skiing", nullptr, "15KM", "15-K*X-CTRY"},
    {'W', "Cross Country Skiing", nullptr, "20KM", "20-K*X-CTRY"},
    {'W', "Cross Country Skiing", nullptr, "30KM Mass Start", "30-K*X-CTRY"},
    {'W', "Cross Country Skiing", nullptr, "50KM", "50-K*X-CTRY"},
    {'W', "Cross Country Skiing", nullptr, "3X5KM Relay", "20-K*X-CTRY-R"},
    {'W', "Cross Country Skiing", nullptr, "4X5KM Relay", "20-K*X-CTRY-R"},
    {'W', "Cross Country Skiing", nullptr, "4X10KM Relay", "40-K*X-CTRY"},
    {'W', "Cross Country Skiing", nullptr, "18KM", "18-K*X-CTRY"},
    {'W', "Nordic Combined", nullptr, "Individual", "X-CTRY-JUMP"},
    {'W', "Ski Jumping", nullptr, "K90 Individual (70M)", "70-M*SKI-JUMP"},
    {'W', "Ski Jumping", nullptr, "K120 Individual (90M)", "90-M*SKI-JUMP"},

    // Alpine skiing, biathlon, sledding
    {'W', "Alpine Skiing", nullptr, "Downhill", "DOWNHILL-SKI"},
    {'W', "Alpine Skiing", nullptr, "Slalom", "SLALOM"},
    {'W', "Alpine Skiing", nullptr, "Giant Slalom", "GIANT-SLALOM"},
    {'W', "Alpine Skiing", nullptr, "Alpine Combined", "ALPINE-COMB"},
    {'W', "Biathlon", nullptr, "10KM", "10-K*BIATHLON"},
    {'W', "Biathlon", nullptr, "20KM", "20-K*BIATHLON"},
    {'W', "Biathlon", nullptr, "4X7.5KM Relay", "40-K*BIATH-R"},
    {'W', "Biathlon", nullptr, "Military Patrol", "MILITARY-PTRL"},
    {'W', "Bobsleigh", nullptr, "Two-Man", "2-MAN*BOBSLED"},
    {'W', "Bobsleigh", nullptr, "Four-Man", "4-MAN*BOBSLED"},
    {'W', "Bobsleigh", nullptr, "Five-Man", "5-MAN*BOBSLED"},
    {'W', "Skeleton", nullptr, "Individual", "SKELETON"},
    {'W', "Luge", nullptr, "Singles", "LUGE-SINGLES"},
    {'W', "Luge", nullptr, "Doubles", "LUGE-DOUBLES"},

    // The Games after 1984, where the source names events anew or adds them. A listed key
    // word is kept wherever it describes the event; the weight classes that have no name since
    // 2000 in weight lifting and wrestling are named by their limit ("F-74KG").
    {'S', "Archery", nullptr, "Individual", "ARCHERY"},
    {'S', "Archery", nullptr, "Individual (Fita Olympic Round - 70M)", "ARCHERY"},
    {'S', "Archery", nullptr, "Team", "TEAM-ROUND"},
    {'S', "Archery", nullptr, "Team (Fita Olympic Round - 70M)", "TEAM-ROUND"},
    {'S', "Athletics", nullptr, "3000M Steeple", "3000-M*STPLCH"},
    {'S', "Athletics", nullptr, "20KM Race Walk", "20-K*WALK"},
    {'S', "Athletics", nullptr, "10000M Walk", "10K-M*WALK"},
    {'S', "BMX", nullptr, "Individual", "BMX-RACE"},
    {'S', "Cycling BMX", nullptr, "Individual", "BMX-RACE"},
    {'S', "Mountain Bike", nullptr, "Cross-Country", "MOUNTAIN-BIKE"},
    {'S', "Badminton", nullptr, "Singles", "BADMINTON-SGL"},
    {'S', "Badminton", nullptr, "Doubles", "BADMINTON-DBL"},
    {'S', "Baseball", nullptr, "Baseball", "BASEBALL"},
    {'S', "Softball", nullptr, "Softball", "SOFTBALL"},
    {'S', "Beach volley.", nullptr, "Beach Volleyball", "BEACH-VOLLEY"},
    {'S', "Beach Volleyball", nullptr, "Beach Volleyball", "BEACH-VOLLEY"},
    {'S', "Table Tennis", nullptr, "Singles", "TABLE-TENN-SGL"},
    {'S', "Table Tennis", nullptr, "Doubles", "TABLE-TENN-DBL"},
    {'S', "Table Tennis", nullptr, "Team", "TABLE-TENN-T"},
    {'S', "Trampoline", nullptr, "Individual", "TRAMPOLINE"},
    {'S', "Triathlon", nullptr, "Individual", "OLY-TRIATHLON"},
    {'S', "Water Polo", nullptr, "Water Polo", "WATER-POLO"},
    {'S', "Modern Pentathlon", nullptr, "Individual", "PENTATHLON-I"},
    {'S', "Boxing", nullptr, "48KG (Light Flywieght)", "LT-FLYWGT"},
    {'S', "Boxing", nullptr, "46 - 49KG", "LT-FLYWGT"},
    {'S', "Boxing", nullptr, "52KG", "FLYWGT"},
    {'S', "Boxing", nullptr, "51 KG", "FLYWGT"},
    {'S', "Boxing", nullptr, "56KG", "BANTAMWGT"},
    {'S', "Boxing", nullptr, "57 - 60KG", "LIGHTWGT"},
    {'S', "Boxing", nullptr, "60 KG", "LIGHTWGT"},
    {'S', "Boxing", nullptr, "60 - 64 KG", "LT-WELTERWGT"},
    {'S', "Boxing", nullptr, "64 - 69 KG", "WELTERWGT"},
    {'S', "Boxing", nullptr, "69 - 75 KG", "MIDDLEWGT"},
    {'S', "Boxing", nullptr, "75 KG", "MIDDLEWGT"},
    {'S', "Boxing", nullptr, "75 - 81KG", "LT-HEAVYWGT"},
    {'S', "Boxing", nullptr, "81 - 91KG", "HEAVYWGT"},
    {'S', "Boxing", nullptr, "+ 91KG", "SUP-HEAVYWGT"},
    {'S', "Canoe Slalom", nullptr, "K-1 (Single)", "WHWTR-KYK"},
    {'S', "Canoe Slalom", nullptr, "C-1 (Single)", "WHWTR-C-KYK"},
    {'S', "Canoe Slalom", nullptr, "C-2 (Double)", "WHWTR-C-KYK(2)"},
    {'S', "Canoe Sprint", nullptr, "K-1 200M", "200-M*KYK"},
    {'S', "Canoe Sprint", nullptr, "K-2 200M", "200-M*KYK(2)"},
    {'S', "Canoe Sprint", nullptr, "C-1 200M", "200-M*C-KYK"},
    {'S', "Canoe Sprint", nullptr, "K-1 500M", "500-M*KYK"},
    {'S', "Canoe Sprint", nullptr, "K-2 500M", "500-M*KYK(2)"},
    {'S', "Canoe Sprint", nullptr, "K-4 500M", "500-M*KYK(4)"},
    {'S', "Canoe Sprint", nullptr, "K-1 1000M", "1000-M*KYK"},
    {'S', "Canoe Sprint", nullptr, "K-2 1000M", "1000-M*KYK(2)"},
    {'S', "Canoe Sprint", nullptr, "K-4 1000M", "1000-M*KYK(4)"},
    {'S', "Canoe Sprint", nullptr, "C-1 1000M", "1000-M*C-KYK"},
    {'S', "Canoe Sprint", nullptr, "C-2 1000M", "1000-M*CKYK(2)"},
    {'S', "Cycling Road", nullptr, "Individual Time Trial", "ROAD-TIME-TR", kByGender, 1988},
    {'S', "Cycling Road", nullptr, "Time Trial", "ROAD-TIME-TR"},
    {'S', "Cycling Road", nullptr, "Individual Road", "I-RDRCE"},
    {'S', "Cycling Track", nullptr, "Sprint", "1000-M*SPR-SCR"},
    {'S', "Cycling Track", nullptr, "500M Time Trial", "500-M*TIME-TR"},
    {'S', "Cycling Track", "Men", "Team Pursuit", "4000-M*T-PURS"},
    {'S', "Cycling Track", "Women", "Team Pursuit", "3000-M*T-PURS"},
    {'S', "Cycling Track", nullptr, "Olympic Sprint", "TEAM-SPRINT"},
    {'S', "Cycling Track", nullptr, "Team Sprint", "TEAM-SPRINT"},
    {'S', "Cycling Track", nullptr, "Keirin", "KEIRIN"},
    {'S', "Cycling Track", nullptr, "Madison", "MADISON"},
    {'S', "Cycling Track", nullptr, "Omnium", "OMNIUM"},
    {'S', "Diving", nullptr, "Synchronized Diving 3M Springboard", "SYNC-SPRBRD"},
    {'S', "Diving", nullptr, "Synchronized 3M", "SYNC-SPRBRD"},
    {'S', "Diving", nullptr, "Synchronized Diving 10M Platform", "SYNC-PLTFRM"},
    {'S', "Diving", nullptr, "Synchronized 10M", "SYNC-PLTFRM"},
    {'S', "Synchronized S.", nullptr, "Team", "SYNCH-SWM-TEAM"},
    {'S', "Synchronized Swimming", nullptr, "Duet", "SYNCH-SWM-DUET"},
    {'S', "Synchronized Swimming", nullptr, "Team", "SYNCH-SWM-TEAM"},
    {'S', "Swimming", nullptr, "50M Freestyle", "50-M*FRSTYL"},
    {'S', "Swimming", nullptr, "200M Medley", "200-M*IND-MED"},
    {'S', "Swimming", nullptr, "400M Medley", "400-M*IND-MED"},
    {'S', "Swimming", nullptr, "4X100M Freestyle", "400-M*FRSTYL-R"},
    {'S', "Swimming", nullptr, "4X200M Freestyle", "800-M*FRSTYL-R"},
    {'S', "Swimming", nullptr, "4X100M Medley", "400-M*MED-RLY"},
    {'S', "Swimming", nullptr, "Marathon 10KM", "10-K*OPEN-SWIM"},
    {'S', "Marathon swimming", nullptr, "10KM", "10-K*OPEN-SWIM"},
    {'S', "Gymnastics Artistic", nullptr, "Individual All-Around", "ALL-AROUND"},
    {'S', "Gymnastics Artistic", nullptr, "Horizontal Bar", "HORIZ-BAR"},
    {'S', "Gymnastics Artistic", nullptr, "Parallel Bars", "PARA-BAR"},
    {'S', "Gymnastics Artistic", "Men", "Vault", "LO-HORS-VLT"},
    {'S', "Gymnastics Artistic", "Women", "Vault", "SIDEHORS-VLT"},
    {'S', "Gymnastics Artistic", nullptr, "Pommel Horse", "SIDE-HORSE"},
    {'S', "Gymnastics Artistic", nullptr, "Rings", "RINGS"},
    {'S', "Gymnastics Artistic", nullptr, "Floor Exercises", "FLOOR-EXR"},
    {'S', "Gymnastics Artistic", "Men", "Team Competition", "COMB-EXR"},
    {'S', "Gymnastics Artistic", "Women", "Team Competition", "T-COMB-EXR"},
    {'S', "Gymnastics Artistic", nullptr, "Uneven Bars", "UNEVEN-BARS"},
    {'S', "Gymnastics Artistic", nullptr, "Beam", "BALANCE-BEAM"},
    {'S', "Gymnastics Rhythmic", nullptr, "Individual All-Around", "RHYTHM-ALRND"},
    {'S', "Gymnastics Rhythmic", nullptr, "Group Competition", "RHYTHM-GROUP"},
    {'S', "Rhythmic G.", nullptr, "Group Competition", "RHYTHM-GROUP"},
    {'S', "Judo", nullptr, "- 48 KG", "J-BANTAMWGT"},
    {'S', "Judo", nullptr, "48 - 52KG", "J-FEATHERWGT"},
    {'S', "Judo", nullptr, "52 - 57KG", "J-LIGHTWGT"},
    {'S', "Judo", nullptr, "57 - 63KG", "J-LT-MIDDLEWGT"},
    {'S', "Judo", nullptr, "63 - 70KG", "J-MIDDLEWGT"},
    {'S', "Judo", nullptr, "70 - 78KG", "J-LT-HEAVYWGT"},
    {'S', "Judo", nullptr, "+ 78KG", "J-HEAVYWGT"},
    {'S', "Judo", nullptr, "60 - 66KG", "J-FEATHERWGT"},
    {'S', "Judo", nullptr, "66 - 73KG", "J-LIGHTWGT"},
    {'S', "Judo", nullptr, "73 - 81KG", "J-LT-MIDDLEWGT"},
    {'S', "Judo", nullptr, "81 - 90KG", "J-MIDDLEWGT"},
    {'S', "Judo", nullptr, "90 - 100KG", "J-LT-HEAVYWGT"},
    {'S', "Judo", nullptr, "+ 100KG", "J-HEAVYWGT"},
    {'S', "Taekwondo", nullptr, "- 49 KG", "TKD-49KG"},
    {'S', "Taekwondo", nullptr, "49 - 57 KG", "TKD-57KG"},
    {'S', "Taekwondo", nullptr, "57 - 67 KG", "TKD-67KG"},
    {'S', "Taekwondo", nullptr, "+ 67 KG", "TKD-OVER-67KG"},
    {'S', "Taekwondo", nullptr, "- 58 KG", "TKD-58KG"},
    {'S', "Taekwondo", nullptr, "58 - 68 KG", "TKD-68KG"},
    {'S', "Taekwondo", nullptr, "68 - 80 KG", "TKD-80KG"},
    {'S', "Taekwondo", nullptr, "+ 80 KG", "TKD-OVER-80KG"},
    {'S', "Rowing", nullptr, "Single Sculls", "SNGL-SCULLS"},
    {'S', "Rowing", nullptr, "Double Sculls", "DBLE-SCULLS"},
    {'S', "Rowing", nullptr, "Quadruple Sculls", "QUAD-SCULLS"},
    {'S', "Rowing", nullptr, "Coxless Pair 2-", "2-OAR-SHELL-WO"},
    {'S', "Rowing", nullptr, "Coxless Four", "4-OAR-SHELL-WO"},
    {'S', "Rowing", nullptr, "Coxless Four (4-)", "4-OAR-SHELL-WO"},
    {'S', "Rowing", nullptr, "Eight With Coxswain", "8-OAR-SHELL-WC"},
    {'S', "Rowing", nullptr, "Lightweight Coxless Four (4-)", "LT-4-OAR-WO"},
    {'S', "Rowing", nullptr, "Lightweight 4", "LT-4-OAR-WO"},
    {'S', "Rowing", nullptr, "Lightweight Double Sculls (2X)", "LT-DBLE-SCULL"},
    {'S', "Rowing", nullptr, "Lightweight Doubles", "LT-DBLE-SCULL"},
    {'S', "Sailing", nullptr, "470", "470CM-CLASS"},
    {'S', "Sailing", nullptr, "49Er - Skiff", "49ER-CLASS"},
    {'S', "Sailing", nullptr, "Board (Division Ii)", "BOARD-SAILING"},
    {'S', "Sailing", nullptr, "Board (Lechner)", "BOARD-SAILING"},
    {'S', "Sailing", nullptr, "Board (Mistral)", "BOARD-SAILING"},
    {'S', "Sailing", nullptr, "Rs:X - Windsurfer", "BOARD-SAILING"},
    {'S', "Sailing", nullptr, "Rs:X", "BOARD-SAILING"},
    {'S', "Sailing", nullptr, "Finn", "FINN-CLASS"},
    {'S', "Sailing", nullptr, "Finn - Heavyweight Dinghy", "FINN-CLASS"},
    {'S', "Sailing", nullptr, "Star", "STAR-CLASS"},
    {'S', "Sailing", nullptr, "Star - Keelboat", "STAR-CLASS"},
    {'S', "Sailing", nullptr, "Laser", "LASER-CLASS"},
    {'S', "Sailing", nullptr, "Laser - One Person Dinghy", "LASER-CLASS"},
    {'S', "Sailing", nullptr, "Single-Handed Dinghy Open (Laser)", "LASER-CLASS"},
    {'S', "Sailing", nullptr, "Laser Radial", "LASER-RADIAL"},
    {'S', "Sailing", nullptr, "Laser Radial - One Person Dinghy", "LASER-RADIAL"},
    {'S', "Sailing", nullptr, "Single-Handed Dinghy (Europe)", "EUROPE-CLASS"},
    {'S', "Sailing", nullptr, "Yngling - Keelboat", "YNGLING-CLASS"},
    {'S', "Sailing", nullptr, "Elliott 6M", "ELLIOTT-CLASS"},
    {'S', "Shooting", nullptr, "10M Air Pistol (60 Shots)", "AIR-PISTOL"},
    {'S', "Shooting", nullptr, "10M Air Pistol (40 Shots)", "AIR-PISTOL"},
    {'S', "Shooting", nullptr, "10M Air Pistol", "AIR-PISTOL"},
    {'S', "Shooting", nullptr, "10M Air Rifle", "AIR-RIFLE"},
    {'S', "Shooting", nullptr, "10M Running Target (30+30 Shots)", "10-M*MVNG-TGT"},
    {'S', "Shooting", nullptr, "25M Rapid Pistol", "RAPID-PISTOL"},
    {'S', "Shooting", nullptr, "25M Pistol", "PISTOL-MATCH"},
    {'S', "Shooting", nullptr, "50M Pistol", "FREE-PISTOL"},
    {'S', "Shooting", nullptr, "50M Rifle Prone", "SB-RIFLE"},
    {'S', "Shooting", "Men", "50M Rifle 3 Positions", "SB-RIFLE-3POS"},
    {'S', "Shooting", "Women", "50M Rifle 3 Positions", "STD-RIFLE"},
    {'S', "Shooting", nullptr, "Trap", "TRAPSHOOT"},
    {'S', "Shooting", nullptr, "Trap (75 Targets)", "TRAPSHOOT"},
    {'S', "Shooting", nullptr, "Skeet", "SKEET-SHOOT"},
    {'S', "Shooting", nullptr, "Skeet (75 Targets)", "SKEET-SHOOT"},
    {'S', "Shooting", nullptr, "Double Trap (150 Targets)", "DOUBLE-TRAP"},
    {'S', "Shooting", nullptr, "Double Trap (120 Targets)", "DOUBLE-TRAP"},
    {'S', "Shooting", nullptr, "Double Trap 150", "DOUBLE-TRAP"},
    // The 56 kg class of 2000 to 2012, which the source names as the bantamweight of
    // 1948-1992 in 2004 and 2008.
    {'S', "Weightlifting", "Men", "- 56KG, Total (Bantamweight)", "L-56KG", kByGender, 2000},
    {'S', "Weightlifting", "Men", "56KG", "L-56KG"},
    {'S', "Weightlifting", "Men", "-56KG", "L-56KG"},
    {'S', "Weightlifting", "Men", "62KG", "L-62KG"},
    {'S', "Weightlifting", "Men", "69KG", "L-69KG"},
    {'S', "Weightlifting", "Men", "77KG", "L-77KG"},
    {'S', "Weightlifting", "Men", "85KG", "L-85KG"},
    {'S', "Weightlifting", "Men", "94KG", "L-94KG"},
    {'S', "Weightlifting", "Men", "105KG", "L-105KG"},
    {'S', "Weightlifting", "Men", "+ 105KG", "L-OVER-105KG"},
    {'S', "Weightlifting", "Men", "+105KG", "L-OVER-105KG"},
    {'S', "Weightlifting", "Women", "48KG", "L-48KG"},
    {'S', "Weightlifting", "Women", "53KG", "L-53KG"},
    {'S', "Weightlifting", "Women", "58KG", "L-58KG"},
    {'S', "Weightlifting", "Women", "63KG", "L-63KG"},
    {'S', "Weightlifting", "Women", "69KG", "L-69KG"},
    {'S', "Weightlifting", "Women", "75KG", "L-75KG"},
    {'S', "Weightlifting", "Women", "+ 75KG", "L-OVER-75KG"},
    {'S', "Weightlifting", "Women", "+75KG", "L-OVER-75KG"},
    {'S', "Wrestling Free.", nullptr, "- 48KG", "F-48KG"},
    {'S', "Wrestling Free.", nullptr, "48 - 54KG", "F-54KG"},
    {'S', "Wrestling Free.", nullptr, "48 - 55KG", "F-55KG"},
    {'S', "Wrestling Free.", nullptr, "- 55KG", "F-55KG"},
    {'S', "Wrestling Free.", nullptr, "54 - 58KG", "F-58KG"},
    {'S', "Wrestling Free.", nullptr, "55 - 60KG", "F-60KG"},
    {'S', "Wrestling Free.", nullptr, "55 - 63KG", "F-63KG"},
    {'S', "Wrestling Free.", nullptr, "58 - 63KG", "F-63KG"},
    {'S', "Wrestling Free.", nullptr, "60 - 66KG", "F-66KG"},
    {'S', "Wrestling Free.", nullptr, "63 - 69KG", "F-69KG"},
    {'S', "Wrestling Free.", nullptr, "63 - 72KG", "F-72KG"},
    {'S', "Wrestling Free.", nullptr, "66 - 74KG", "F-74KG"},
    {'S', "Wrestling Free.", nullptr, "69 - 76KG", "F-76KG"},
    {'S', "Wrestling Free.", nullptr, "74 - 84KG", "F-84KG"},
    {'S', "Wrestling Free.", nullptr, "76 - 85KG", "F-85KG"},
    {'S', "Wrestling Free.", nullptr, "84 - 96KG", "F-96KG"},
    {'S', "Wrestling Free.", nullptr, "85 - 97KG", "F-97KG"},
    {'S', "Wrestling Free.", nullptr, "96 - 120KG", "F-120KG"},
    {'S', "Wrestling Free.", nullptr, "97 - 130KG", "F-130KG"},
    {'S', "Wrestling Freestyle", nullptr, "Wf 48 KG", "F-48KG"},
    {'S', "Wrestling Freestyle", nullptr, "Wf 55 KG", "F-55KG"},
    {'S', "Wrestling Freestyle", nullptr, "Wf 60 KG", "F-60KG"},
    {'S', "Wrestling Freestyle", nullptr, "Wf 63 KG", "F-63KG"},
    {'S', "Wrestling Freestyle", nullptr, "Wf 66 KG", "F-66KG"},
    {'S', "Wrestling Freestyle", nullptr, "Wf 72 KG", "F-72KG"},
    {'S', "Wrestling Freestyle", nullptr, "Wf 74 KG", "F-74KG"},
    {'S', "Wrestling Freestyle", nullptr, "Wf 84 KG", "F-84KG"},
    {'S', "Wrestling Freestyle", nullptr, "Wf 96 KG", "F-96KG"},
    {'S', "Wrestling Freestyle", nullptr, "Wf 120KG", "F-120KG"},
    {'S', "Wrestling Gre-R", nullptr, "48 - 54KG", "G-54KG"},
    {'S', "Wrestling Gre-R", nullptr, "- 55KG", "G-55KG"},
    {'S', "Wrestling Gre-R", nullptr, "54 - 58KG", "G-58KG"},
    {'S', "Wrestling Gre-R", nullptr, "55 - 60KG", "G-60KG"},
    {'S', "Wrestling Gre-R", nullptr, "58 - 63KG", "G-63KG"},
    {'S', "Wrestling Gre-R", nullptr, "60 - 66KG", "G-66KG"},
    {'S', "Wrestling Gre-R", nullptr, "63 - 69KG", "G-69KG"},
    {'S', "Wrestling Gre-R", nullptr, "66 - 74KG", "G-74KG"},
    {'S', "Wrestling Gre-R", nullptr, "69 - 76KG", "G-76KG"},
    {'S', "Wrestling Gre-R", nullptr, "74 - 84KG", "G-84KG"},
    {'S', "Wrestling Gre-R", nullptr, "76 - 85KG", "G-85KG"},
    {'S', "Wrestling Gre-R", nullptr, "84 - 96KG", "G-96KG"},
    {'S', "Wrestling Gre-R", nullptr, "85 - 97KG", "G-97KG"},
    {'S', "Wrestling Gre-R", nullptr, "96 - 120KG", "G-120KG"},
    {'S', "Wrestling Gre-R", nullptr, "97 - 130KG", "G-130KG"},
    // Greco-Roman wrestling of 2012, which the source files under freestyle ("Wg").
    {'S', "Wrestling Freestyle", nullptr, "Wg 55 KG", "G-55KG"},
    {'S', "Wrestling Freestyle", nullptr, "Wg 60 KG", "G-60KG"},
    {'S', "Wrestling Freestyle", nullptr, "Wg 66 KG", "G-66KG"},
    {'S', "Wrestling Freestyle", nullptr, "Wg 74 KG", "G-74KG"},
    {'S', "Wrestling Freestyle", nullptr, "Wg 84 KG", "G-84KG"},
    {'S', "Wrestling Freestyle", nullptr, "Wg 96 KG", "G-96KG"},
    {'S', "Wrestling Freestyle", nullptr, "Wg 120 KG", "G-120KG"},
    {'W', "Alpine Skiing", nullptr, "Super-G", "SUPER-G"},
    {'W', "Alpine Skiing", nullptr, "Super Combined", "SUPER-COMB"},
    {'W', "Biathlon", nullptr, "7.5KM", "7.5-K*BIATHLON"},
    {'W', "Biathlon", nullptr, "15KM", "15-K*BIATHLON"},
    {'W', "Biathlon", nullptr, "10KM Pursuit", "10-K*BIATH-P"},
    {'W', "Biathlon", nullptr, "12.5Km Pursuit", "12.5-K*BIATH-P"},
    {'W', "Biathlon", nullptr, "12.5KM Mass Start", "12.5K*BIATH-MS"},
    {'W', "Biathlon", nullptr, "15KM Mass Start", "15-K*BIATH-MS"},
    {'W', "Biathlon", nullptr, "4X6KM Relay", "24-K*BIATH-R"},
    {'W', "Biathlon", nullptr, "Relay Mix", "MIX-BIATH-R", kBoth},
    {'W', "Bobsleigh", nullptr, "Two-Woman", "2-MAN*BOBSLED"},
    {'W', "Cross Country Skiing", nullptr, "15KM Mass Start", "15-K*X-CTRY"},
    {'W', "Cross Country Skiing", nullptr, "30KM", "30-K*X-CTRY"},
    {'W', "Cross Country Skiing", nullptr, "5Km Pursuit", "5-K*XC-PURS"},
    {'W', "Cross Country Skiing", nullptr, "10KM Pursuit", "10-K*XC-PURS"},
    {'W', "Cross Country Skiing", nullptr, "Combined 5KM + 10KM Pursuit", "15-K*XC-PURS"},
    {'W', "Cross Country Skiing", nullptr, "Combined 10KM + 15KM Pursuit", "25-K*XC-PURS"},
    {'W', "Cross Country Skiing", nullptr, "Combined 7.5 + 7.5Km Mass Start", "15-K*SKIATHLON"},
    {'W', "Cross Country Skiing", nullptr, "Combined7.5+7.5", "15-K*SKIATHLON"},
    {'W', "Cross Country Skiing", nullptr, "Combined 15 + 15KM Mass Start", "30-K*SKIATHLON"},
    {'W', "Cross Country Skiing", nullptr, "Combined 15+15K", "30-K*SKIATHLON"},
    {'W', "Cross Country Skiing", nullptr, "Sprint 1.5KM", "XC-SPRINT"},
    {'W', "Cross Country Skiing", nullptr, "Team Sprint", "XC-TEAM-SPRINT"},
    {'W', "Figure skating", nullptr, "Team", "FIG-SK-TEAM", kBoth},
    {'W', "Freestyle Skiing", nullptr, "Aerials", "AERIALS"},
    {'W', "Freestyle Skiing", nullptr, "Moguls", "MOGULS"},
    {'W', "Freestyle Skiing", nullptr, "Ski Cross", "SKI-CROSS"},
    {'W', "Freestyle Skiing", nullptr, "Ski Halfpipe", "SKI-HALFPIPE"},
    {'W', "Freestyle Skiing", nullptr, "Ski Slopestyle", "SKI-SLOPESTYLE"},
    {'W', "Luge", nullptr, "Mixed Relay", "LUGE-RELAY", kBoth},
    {'W', "Nordic Combined", nullptr, "Ind. K90 (70M)", "X-CTRY-JUMP"},
    {'W', "Nordic Combined", nullptr, "Individual, Ski Jumping K90 (70M)", "X-CTRY-JUMP"},
    {'W', "Nordic Combined", nullptr, "Sprint", "NORDIC-COMB-SP"},
    {'W', "Nordic Combined", nullptr, "Individual Sprint", "NORDIC-COMB-SP"},
    {'W', "Nordic Combined", nullptr, "Sprint K120", "NORDIC-COMB-SP"},
    {'W', "Nordic Combined", nullptr, "Team", "NORDIC-COMB-T"},
    {'W', "Nordic Combined", nullptr, "Team, 4X5 KM", "NORDIC-COMB-T"},
    {'W', "Short Track Speed Skating", nullptr, "500M", "500-M*SH-TRK"},
    {'W', "Short Track Speed Skating", nullptr, "1000M", "1000-M*SH-TRK"},
    {'W', "Short Track Speed Skating", nullptr, "1500M", "1500-M*SH-TRK"},
    {'W', "Short Track Speed Skating", nullptr, "3000M Relay", "3000-M*SH-TR-R"},
    {'W', "Short Track Speed Skating", nullptr, "5000M Relay", "5000-M*SH-TR-R"},
    {'W', "Ski Jumping", nullptr, "Normal Hill", "70-M*SKI-JUMP"},
    {'W', "Ski Jumping", nullptr, "K90 Individual", "70-M*SKI-JUMP"},
    {'W', "Ski Jumping", nullptr, "Large Hill", "90-M*SKI-JUMP"},
    {'W', "Ski Jumping", nullptr, "K120 Team (90M)", "SKI-JUMP-TEAM"},
    {'W', "Ski Jumping", nullptr, "Teams", "SKI-JUMP-TEAM"},
    {'W', "Snowboard", nullptr, "Giant-Slalom", "SNOWBOARD-GS"},
    {'W', "Snowboard", nullptr, "Giant Parallel Slalom", "SNOWBOARD-PGS"},
    {'W', "Snowboard", nullptr, "Giant Parall.S.", "SNOWBOARD-PGS"},
    {'W', "Snowboard", nullptr, "Parallel Slalom", "SNOWBOARD-PSL"},
    {'W', "Snowboard", nullptr, "Half-Pipe", "SNOWBOARD-PIPE"},
    {'W', "Snowboard", nullptr, "Slopestyle", "SNOWBOARD-SLP"},
    {'W', "Snowboard", nullptr, "Snowboard Cross", "SNOWBOARD-X"},
    {'W', "Speed skating", nullptr, "Team Pursuit", "SP-SK-T-PURS"},
};

// Open events: men and women in one field, one podium. The source gives each medallist's own
// gender, so without this a woman's medal would be filed apart from her event's podium (the
// gold of the 8 m class of 1928 under -W-, its silver and bronze under -M-). Every sailing
// class up to 1984 was open; so were these shooting events until women had events of their
// own in 1984 (and trap and skeet after that too).
struct OpenEvent {
  // The rows below are all Summer ones, but the season is compared all the same, so that a Winter
  // discipline of the same name would not be taken for open.
  char season;
  // Spelled as in kRules: both tables are compared with the same source text, and a different
  // spelling would leave the events of the discipline paired by gender.
  const char* discipline;
  // A named event must repeat the text of its kRules row exactly, shot or target count included.
  // "Trap (125 Targets)" is listed and can be open, while "Trap (75 Targets)" and plain "Trap" are
  // other names to this table and stay paired by gender whatever the year.
  const char* event;  // nullptr: every event of the discipline
  // Inclusive, and there is no first year: a sailing event of 1928 or of 1984 is open, one of 1988
  // is not. For "Skeet (125 Targets)" the limit of 1992 means that 1988 and 1992 still count as
  // open.
  int last_year;      // the last Games at which it was open
};

// Since 1988 the sailing classes are each for men, for women or open to both, and the
// source files each under the gender of its field.
constexpr OpenEvent kOpenEvents[] = {
    {'S', "Sailing", nullptr, 1984},
    {'S', "Shooting", "25M Rapid Fire Pistol (60 Shots)", 1984},
    {'S', "Shooting", "50M Pistol (60 Shots)", 1984},
    {'S', "Shooting", "50M Rifle Prone (60 Shots)", 1984},
    {'S', "Shooting", "50M Rifle 3 Positions (3X40 Shots)", 1984},
    {'S', "Shooting", "300M Free Rifle 3 Positions (3X40 Shots)", 1984},
    {'S', "Shooting", "Trap (125 Targets)", 1992},
    {'S', "Shooting", "Skeet (125 Targets)", 1992},
    {'S', "Shooting", "50M Running Target (30+30 Shots)", 1984},
};

// Says whether men and women shared one field in this event in that year, by looking for any row
// of kOpenEvents that covers it. The gender in `source` is deliberately left out of the test: the
// woman and the man on one podium must get the same answer, or their medals would be filed apart.
// The result matters only for an event that a rule has already matched, since MapSourceEvent asks
// from inside that branch.
bool IsOpenEvent(const SourceEvent& source, int year) {
  // The rows are independent of each other and any one of them is enough, so their order does not
  // matter here, unlike that of kRules.
  for (const OpenEvent& open : kOpenEvents) {
    // The null test has to come first, because comparing a string with a null character pointer is
    // undefined. The inner parentheses make the year limit hold for both kinds of row, the one for
    // a whole discipline and those for a single event. Without them a null event would accept a
    // sailing race of any year.
    if (open.season == source.season && source.discipline == open.discipline &&
        (open.event == nullptr || source.event == open.event) && year <= open.last_year) {
      return true;
    }
  }
  return false;
}

// Weight classes: the source names the class in parentheses at the end of the event
// ("51 - 54KG (Bantamweight)"), and the limits change over the years while the class stays.
struct WeightClass {
  // Needed in the match because sports share class names. "Bantamweight" is "BANTAMWGT" for
  // "Boxing", "L-BANTAMWGT" for "Weightlifting", "F-BANTAMWGT" for "Wrestling Free." and
  // "G-BANTAMWGT" for "Wrestling Gre-R". "Wrestling Freestyle" has no rows here: its events are
  // listed in kRules by name, such as "Wf 74 KG".
  const char* discipline;
  // Compared whole with what WeightClassName cuts out, without the parentheses. "Heavyweight"
  // therefore does not catch "Super Heavyweight", and no row needs to stand before another for the
  // match to come out right. Capitals and hyphens count: "Light-Heavyweight" and "Light
  // Heavyweight" would be two names.
  const char* class_name;
  // The same key word may also stand in kRules for events that come with a bare limit. In Judo the
  // class "Extra-Lightweight" and the rule for "- 60 KG" both lead to "J-BANTAMWGT", so a change
  // to one spelling has to be made in both tables.
  const char* keyword;
};

// The rows have no season, gender or years. They are meant for Summer events, and both functions
// that read the table test for 'S' themselves before they do. The order of the rows shows only in
// DisciplineKeywords, which adds their key words after those of the rules.
constexpr WeightClass kWeightClasses[] = {
    {"Boxing", "Light-Flyweight", "LT-FLYWGT"},
    {"Boxing", "Light Flywieght", "LT-FLYWGT"},  // as the source spells it in 2004 and 2008
    {"Boxing", "Flyweight", "FLYWGT"},
    {"Boxing", "Bantamweight", "BANTAMWGT"},
    {"Boxing", "Featherweight", "FEATHERWGT"},
    {"Boxing", "Lightweight", "LIGHTWGT"},
    {"Boxing", "Light-Welterweight", "LT-WELTERWGT"},
    {"Boxing", "Welterweight", "WELTERWGT"},
    {"Boxing", "Light-Middleweight", "LT-MIDDLEWGT"},
    {"Boxing", "Middleweight", "MIDDLEWGT"},
    {"Boxing", "Light-Heavyweight", "LT-HEAVYWGT"},
    {"Boxing", "Heavyweight", "HEAVYWGT"},
    {"Boxing", "Super Heavyweight", "SUP-HEAVYWGT"},
    // Judo's "half" classes are the pages' "light" ones, and its lightest class (below
    // 60 kg, "extra-lightweight") their bantamweight.
    {"Judo", "Extra-Lightweight", "J-BANTAMWGT"},
    {"Judo", "Half-Lightweight", "J-FEATHERWGT"},
    {"Judo", "Lightweight", "J-LIGHTWGT"},
    {"Judo", "Half-Middleweight", "J-LT-MIDDLEWGT"},
    {"Judo", "Middleweight", "J-MIDDLEWGT"},
    {"Judo", "Half-Heavyweight", "J-LT-HEAVYWGT"},
    {"Judo", "Heavyweight", "J-HEAVYWGT"},
    {"Weightlifting", "Flyweight", "L-FLYWGT"},
    {"Weightlifting", "Bantamweight", "L-BANTAMWGT"},
    {"Weightlifting", "Featherweight", "L-FEATHERWGT"},
    {"Weightlifting", "Lightweight", "L-LIGHTWGT"},
    {"Weightlifting", "Middleweight", "L-MIDDLEWGT"},
    {"Weightlifting", "Light-Heavyweight", "L-LT-HEAVYWGT"},
    {"Weightlifting", "Middle-Heavyweight", "L-MID-HEAVYWGT"},
    {"Weightlifting", "First-Heavyweight", "L-100KG"},
    {"Weightlifting", "Heavyweight", "L- HEAVYWGT"},
    {"Weightlifting", "Super Heavyweight", "L-SUP-HEAVYWGT"},
    {"Wrestling Free.", "Light-Flyweight", "F-LT-FLYWGT"},
    {"Wrestling Free.", "Flyweight", "F-FLYWGT"},
    {"Wrestling Free.", "Bantamweight", "F-BANTAMWGT"},
    {"Wrestling Free.", "Featherweight", "F-FEATHERWGT"},
    {"Wrestling Free.", "Lightweight", "F-LIGHTWGT"},
    {"Wrestling Free.", "Welterweight", "F-WELTERWGT"},
    {"Wrestling Free.", "Middleweight", "F-MIDDLEWGT"},
    {"Wrestling Free.", "Light-Heavyweight", "F-LT-HEAVYWGT"},
    {"Wrestling Free.", "Heavyweight", "F-HEAVYWGT"},
    {"Wrestling Free.", "Super Heavyweight", "F-SUP-HEAVYWGT"},
    {"Wrestling Gre-R", "Light-Flyweight", "G-LT-FLYWGT"},
    {"Wrestling Gre-R", "Flyweight", "G-FLYWGT"},
    {"Wrestling Gre-R", "Bantamweight", "G-BANTAMWGT"},
    {"Wrestling Gre-R", "Featherweight", "G-FEATHERWGT"},
    {"Wrestling Gre-R", "Lightweight", "G-LIGHTWGT"},
    {"Wrestling Gre-R", "Welterweight", "G-WELTERWGT"},
    {"Wrestling Gre-R", "Middleweight", "G-MIDDLEWGT"},
    {"Wrestling Gre-R", "Light-Heavyweight", "G-LT-HEAVYWGT"},
    {"Wrestling Gre-R", "Heavyweight", "G-HEAVYWGT"},
    {"Wrestling Gre-R", "Super Heavyweight", "G-SUP-HEAVYWGT"},
};

// A pair of season and discipline stands here once at most, so the order of the rows has no effect
// on the heading found.
struct Section {
  // Keeps the Winter "Figure skating" and "Ice Hockey", which belong to "Winter Games - Skating",
  // apart from the Summer events of the same disciplines. Those have no row and so end up under
  // kOtherSummerSports.
  char season;
  // Takes the same spellings as kRules, old and new alike. "Canoe / Kayak F" and "Canoe Sprint"
  // each have a row that leads to the canoeing heading.
  const char* discipline;
  // Disciplines that share a section repeat its heading, and the text must be the same in each of
  // their rows, since nothing else ties them together. SectionHeadingFor hands out this pointer
  // itself, not a copy.
  const char* heading;
};

// A Summer discipline needs a row only if it has a section of its own; "Tennis" and "Archery" have
// none and fall under the general heading. A Winter discipline without a row, such as "Curling" or
// "Snowboard", gets no heading at all, so leaving one out has a different effect in each season.
constexpr Section kSections[] = {
    {'S', "Cycling Road", "Summer Games - Bicycling"},
    {'S', "Cycling Track", "Summer Games - Bicycling"},
    {'S', "Cycling BMX", "Summer Games - Bicycling"},
    {'S', "BMX", "Summer Games - Bicycling"},
    {'S', "Mountain Bike", "Summer Games - Bicycling"},
    {'S', "Boxing", "Summer Games - Boxing"},
    {'S', "Canoe / Kayak F", "Summer Games - Canoeing"},
    {'S', "Canoe / Kayak S", "Summer Games - Canoeing"},
    {'S', "Canoe Sprint", "Summer Games - Canoeing"},
    {'S', "Canoe Slalom", "Summer Games - Canoeing"},
    {'S', "Dressage", "Summer Games - Equestrian Events"},
    {'S', "Eventing", "Summer Games - Equestrian Events"},
    {'S', "Jumping", "Summer Games - Equestrian Events"},
    {'S', "Vaulting", "Summer Games - Equestrian Events"},
    {'S', "Fencing", "Summer Games - Fencing"},
    {'S', "Artistic G.", "Summer Games - Gymnastics"},
    {'S', "Gymnastics Artistic", "Summer Games - Gymnastics"},
    {'S', "Rhythmic G.", "Summer Games - Gymnastics"},
    {'S', "Gymnastics Rhythmic", "Summer Games - Gymnastics"},
    {'S', "Trampoline", "Summer Games - Gymnastics"},
    {'S', "Judo", "Summer Games - Judo"},
    {'S', "Rowing", "Summer Games - Rowing"},
    {'S', "Shooting", "Summer Games - Shooting"},
    {'S', "Swimming", "Summer Games - Swimming and Diving"},
    {'S', "Diving", "Summer Games - Swimming and Diving"},
    {'S', "Synchronized S.", "Summer Games - Swimming and Diving"},
    {'S', "Water polo", "Summer Games - Swimming and Diving"},
    {'S', "Water Polo", "Summer Games - Swimming and Diving"},
    {'S', "Synchronized Swimming", "Summer Games - Swimming and Diving"},
    {'S', "Marathon swimming", "Summer Games - Swimming and Diving"},
    {'S', "Athletics", "Summer Games - Track and Field"},
    {'S', "Weightlifting", "Summer Games - Weight Lifting"},
    {'S', "Wrestling Free.", "Summer Games - Wrestling, Freestyle"},
    {'S', "Wrestling Freestyle", "Summer Games - Wrestling, Freestyle"},
    {'S', "Wrestling Gre-R", "Summer Games - Wrestling, Greco-Roman"},
    {'S', "Sailing", "Summer Games - Yachting"},
    {'W', "Speed skating", "Winter Games - Skating"},
    {'W', "Figure skating", "Winter Games - Skating"},
    {'W', "Ice Hockey", "Winter Games - Skating"},
    {'W', "Short Track Speed Skating", "Winter Games - Skating"},
    {'W', "Cross Country Skiing", "Winter Games - Nordic Skiing"},
    {'W', "Nordic Combined", "Winter Games - Nordic Skiing"},
    {'W', "Ski Jumping", "Winter Games - Nordic Skiing"},
    {'W', "Alpine Skiing", "Winter Games - Alpine Skiing"},
    {'W', "Biathlon", "Winter Games - Biathlon"},
    {'W', "Bobsleigh", "Winter Games - Sledding"},
    {'W', "Skeleton", "Winter Games - Sledding"},
    {'W', "Luge", "Winter Games - Sledding"},
};

// Every other Summer sport is on the pages' "Other" page; the Winter Games have no such page.
constexpr const char* kOtherSummerSports = "Summer Games - Other";

// The class name in the parentheses that end an event name, or "".
std::string_view WeightClassName(std::string_view event) {
  // Most of what this rejects is an ordinary name without a class, such as "Marathon". The test
  // for an empty name has to come first, because back() on an empty view is undefined.
  if (event.empty() || event.back() != ')') return {};
  // The last opening parenthesis is the one that belongs to the final ")", so a pair of
  // parentheses earlier in the name does not disturb the result.
  size_t open = event.rfind('(');
  // A name that ends in ")" but has no "(" gives no class; without this test npos would go into
  // the arithmetic below.
  if (open == std::string_view::npos) return {};
  // The 2 taken off stands for the two parentheses. In "51 - 54KG (Bantamweight)" the size is 24
  // and `open` is 10, so this is substr(11, 12), which is "Bantamweight"; "()" gives an empty
  // view. The content is not checked: "Trap (125 Targets)" yields "125 Targets", which simply
  // matches no class. The result points into `event` and must not outlive it.
  return event.substr(open + 1, event.size() - open - 2);
}

}  // namespace

// Finds the key word in two passes: a row of kRules that names the event exactly, then, for
// Summer, the class named in the parentheses at the end of the event. The exact rules come first
// so that they can overrule a class name. The men's "- 56KG, Total (Bantamweight)" has a rule from
// 2000 on, so 2004 gives "L-56KG"; for 1988 that rule does not hold, and the class gives
// "L-BANTAMWGT". An event that neither pass knows gives an empty optional, not a guess.
std::optional<EventMapping> MapSourceEvent(const SourceEvent& source, int year) {
  // A plain scan from the top that stops at the first match. Rows are not grouped strictly by
  // discipline, since the Games after 1984 have a part of their own further down, so the loop
  // cannot stop early when the discipline changes.
  for (const Rule& rule : kRules) {
    // The text is compared exactly here, not through ComparableName, because signs and blanks can
    // carry the meaning: "+ 75KG" and "75KG" in weight lifting are different classes. A null
    // gender accepts any gender and is tested before the comparison, which must not be given a
    // null pointer. A gender that is neither "Men" nor "Women" can match only the rows without
    // one.
    if (rule.season == source.season && source.discipline == rule.discipline &&
        source.event == rule.event && (rule.gender == nullptr || source.gender == rule.gender) &&
        year >= rule.first_year && year <= rule.last_year) {
      // Copied out because the table is constant and the pairing may still change for this year.
      Pairing pairing = rule.pairing;
      // A rule does not say that its event was open; that depends on the year. "8M" of "Sailing"
      // has one row with kByGender: for 1928 the pairing becomes kOpen, and for 1988 it would stay
      // kByGender. Rows with kPairs or kBoth already say how men and women belong together, so
      // they are left alone and the second table is not searched for them.
      if (pairing == Pairing::kByGender && IsOpenEvent(source, year)) pairing = Pairing::kOpen;
      // Returning from inside the loop is what makes the first match win; later rows and the
      // weight classes are not looked at any more.
      return EventMapping{rule.keyword, pairing};
    }
  }
  // The class table has no season column, so this test keeps a Winter event whose name happens to
  // end in parentheses from being compared with it.
  if (source.season == 'S') {
    // Stays valid through the loop because it points into source.event, which the caller keeps
    // alive during the call. It is empty when the event names no class, and as no row has an empty
    // class name, the loop then finds nothing.
    std::string_view class_name = WeightClassName(source.event);
    for (const WeightClass& weight : kWeightClasses) {
      // The limits in front of the class are ignored, which lets one row serve all the years in
      // which they moved. Any "Boxing" event ending in "(Flyweight)" gives "FLYWGT", whatever
      // kilograms it states. Gender and year are not asked either; an event that needs them must
      // have a rule in kRules.
      if (source.discipline == weight.discipline && class_name == weight.class_name) {
        // The pairing can be given outright: kOpenEvents lists only "Sailing" and "Shooting", and
        // neither discipline has weight classes. If a discipline of this table were ever added
        // there, this branch would have to ask IsOpenEvent as the rules do.
        return EventMapping{weight.keyword, Pairing::kByGender};
      }
    }
  }
  // Reached by unknown names, and also by a known name outside the years of its rows: "Individual
  // Time Trial" of "Cycling Road" for 1986 falls between two rules and has no class in
  // parentheses.
  return std::nullopt;
}

namespace {

// Adds a key word unless the list has it already, and so keeps the place of its first appearance.
// Both list functions rely on this, as many rows of kRules repeat a key word. The list must not be
// null, and neither must the key word.
void AddOnce(const char* keyword, std::vector<std::string>* keywords) {
  // The comparison is between a std::string and a C string and so goes by content, not by address;
  // equal literals in different rows count as the same key word. A linear search keeps the order
  // of the list, which a set would not.
  if (std::find(keywords->begin(), keywords->end(), keyword) == keywords->end()) {
    keywords->emplace_back(keyword);
  }
}

}  // namespace

// Reduces a name to its lower-case ASCII letters and its digits, so that names typed in different
// ways can be compared. "100M Freestyle" and "100-m freestyle" both become "100mfreestyle". Signs
// and points vanish as well: "+ 75KG" and "75KG" both become "75kg", and "6.5M" becomes "65m". The
// result is therefore good for a search that may return several events, but not for telling one
// event from another, and MapSourceEvent does not use it.
std::string ComparableName(std::string_view name) {
  std::string comparable;
  for (char c : name) {
    // Done by hand on the ASCII range, so the result does not depend on the locale, and characters
    // outside ASCII are not passed to a library function that may not accept them. `c` is a copy;
    // the name itself is not changed.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Runs after the change to lower case, so capitals need no range of their own here. Bytes
    // outside ASCII are dropped with the punctuation: "Au Cordon Doré, 33M" becomes
    // "aucordondor33m". A name made of nothing but signs and blanks becomes the empty string,
    // which callers have to expect.
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) comparable.push_back(c);
  }
  return comparable;
}

// Collects the key words a discipline can lead to over all its years and both genders, without
// repeats: first those of the rules in table order, then those that only a weight class adds.
// "Cycling Road" has six rules but gives three key words: "I-RDRCE", "T-RDRCE" and "ROAD-TIME-TR".
// The spelling must be exactly the source's; an unknown discipline gives an empty list.
std::vector<std::string> DisciplineKeywords(char season, std::string_view discipline) {
  std::vector<std::string> keywords;
  for (const Rule& rule : kRules) {
    // Years and gender are left out on purpose, so the list holds key words from different Games
    // side by side. `discipline` stands on the left as a string_view, which makes this a
    // comparison of text and not of pointers.
    if (rule.season == season && discipline == rule.discipline) AddOnce(rule.keyword, &keywords);
  }
  // The same season test as in MapSourceEvent, for the same reason: the classes carry no season,
  // so a Winter discipline must not reach them.
  if (season == 'S') {
    for (const WeightClass& weight : kWeightClasses) {
      // For "Boxing" the rules already give ten key words, and the classes add only "FEATHERWGT"
      // and "LT-MIDDLEWGT", which no rule mentions. For "Judo" the classes add nothing. Leaving
      // this pass out would therefore lose key words in some sports and go unnoticed in others.
      if (discipline == weight.discipline) AddOnce(weight.keyword, &keywords);
    }
  }
  return keywords;
}

// Finds the key words of the events that go by a name as a person might write it, in any
// discipline and either season. A name with a digit may also be just the first word of an event,
// so "1500M" gives the swimming, running, speed skating and short track events. A name without
// digits must be the whole event name and is refused if too many disciplines use it. Weight
// classes are not searched, so "Bantamweight" alone finds nothing. An empty list can mean either
// unknown or too common.
std::vector<std::string> KeywordsOfEventsNamed(std::string_view name) {
  // Reduced once before the loop; the event names are reduced again for each row, on each call.
  const std::string wanted = ComparableName(name);
  std::vector<std::string> keywords;
  // A name such as "-" has no letter or digit left and names no event, so the table is not
  // searched for it.
  if (wanted.empty()) return keywords;
  // The test is only for a digit, so weights and boat classes count as well as distances. "470"
  // finds "470 - Two Person Dinghy", and "60" finds the boxing events "60 KG" and "60 - 64 KG".
  // The flag does two things below: it allows a match on the first word, and it lifts the limit on
  // the number of disciplines.
  const bool distance = wanted.find_first_of("0123456789") != std::string::npos;
  // Holds the different disciplines among the matches, needed only for their number at the end.
  // Views are enough, as they point to the string literals of kRules.
  std::vector<std::string_view> disciplines;
  for (const Rule& rule : kRules) {
    // Made a view so that the first word can be cut off below without a copy.
    std::string_view event = rule.event;
    // Two ways to match. The whole name always counts. For a name with a digit the text before the
    // first blank counts too, so "100M" finds "100M Backstroke" as well as the plain "100M" of
    // "Athletics". If there is no blank, find gives npos and substr returns the whole name, which
    // does no harm. Names without a digit get no such help: "Marathon" finds "MARATHON" but not
    // the swimming event "Marathon 10KM".
    bool named = ComparableName(event) == wanted ||
                 (distance && ComparableName(event.substr(0, event.find(' '))) == wanted);
    if (!named) continue;
    // The key word is taken before it is known whether the name is too common; the list is emptied
    // at the end if it is. Rows for men and women both count, so "Vault" gives "LO-HORS-VLT" and
    // "SIDEHORS-VLT".
    AddOnce(rule.keyword, &keywords);
    // Counts disciplines, not rows or key words, since one sport may use a name in many rows. The
    // count goes by spelling: "Artistic G." and "Gymnastics Artistic" are two, while "Figure
    // skating" of Summer and Winter is one.
    if (std::find(disciplines.begin(), disciplines.end(), rule.discipline) == disciplines.end()) {
      disciplines.emplace_back(rule.discipline);
    }
  }
  // "Individual", "Team", "Singles": a word that many sports name an event with names none.
  constexpr size_t kMostSports = 3;
  // Exactly three disciplines still pass. "Team Competition" is used by "Modern Pentath.",
  // "Artistic G." and "Gymnastics Artistic", so its key words stay; "Singles" is used by "Tennis",
  // "Luge", "Badminton" and "Table Tennis", and its list is emptied. A name with a digit is
  // spared, because a distance says something even when many sports share it: "10KM" occurs in
  // four disciplines and keeps its six key words. Adding a discipline to kRules under a new
  // spelling can push a name over the limit.
  if (!distance && disciplines.size() > kMostSports) keywords.clear();
  return keywords;
}

// Gives the heading of the section that holds a discipline. The table is asked first, and the
// season decides only what happens when it has no row. The pointer is to a string literal, so the
// caller must not free it and may keep it; it must be tested for null before use, because Winter
// disciplines can come back without a heading.
const char* SectionHeadingFor(char season, std::string_view discipline) {
  for (const Section& section : kSections) {
    // The season is compared with the discipline: "Figure skating" with 'W' finds "Winter Games -
    // Skating", while with 'S' it runs through the whole table and takes the general heading.
    if (section.season == season && discipline == section.discipline) return section.heading;
  }
  // For Summer this also covers names that no table knows, so a heading is no proof that the
  // discipline exists. Any season other than 'S' gives null here, which happens for "Curling",
  // "Snowboard" and "Freestyle Skiing" although kRules has events for them.
  return season == 'S' ? kOtherSummerSports : nullptr;
}

}  // namespace mdx
