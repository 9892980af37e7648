// The vocabulary tables. Every cell is listed in page order, row by row, left to right, exactly
// as the browser's page shows it.
#include "vocabulary/vocabulary_tables.h"

namespace mdx {
namespace {

// A cell has exactly one designator string, so an event held for men and for women under the same
// key word takes the joined kMW instead of two cells.
constexpr const char* kM = "-M-";
constexpr const char* kW = "-W-";
constexpr const char* kMW = "-M-/-W-";
// Differs from kMW: here men and women compete in the same event, as the legend in kDesignators
// says. Only the equestrian cells use it.
constexpr const char* kB = "-B-";
constexpr const char* kP = "-P-";
// The one six-column designator, on the luge singles cell.
constexpr const char* kMWShort = "-M-/-W";

// MEN_S1
constexpr KeywordCell kBicycling[] = {
    {kM, "1000-M*SPR-SCR"}, {kM, "1000-M*TIME-TR"}, {kM, "1000-M*I-PURS"}, {kM, "4000-M*T-PURS"},
    {kMW, "I-RDRCE"},       {kM, "T-RDRCE"},        {kM, "IND-PTS-RCE"},
};
// The boxing weight classes stand bare, while judo, weight lifting and the two wrestling styles
// put J-, L-, F- or G- in front. Without the prefix, "FLYWGT" under kM would occur several times,
// and a designator with its key word must name one cell.
constexpr KeywordCell kBoxing[] = {
    {kM, "LT-FLYWGT"}, {kM, "FLYWGT"},       {kM, "BANTAMWGT"}, {kM, "FEATHERWGT"},
    {kM, "LIGHTWGT"},  {kM, "LT-WELTERWGT"}, {kM, "WELTERWGT"}, {kM, "LT-MIDDLEWGT"},
    {kM, "MIDDLEWGT"}, {kM, "LT-HEAVYWGT"},  {kM, "HEAVYWGT"},  {kM, "SUP-HEAVYWGT"},
};

// MEN_S2
constexpr KeywordCell kCanoeing[] = {
    {kMW, "500-M*KYK"},     {kMW, "500-M*KYK(2)"},  {kW, "500-M*KYK(4)"},  {kM, "500-M*C-KYK"},
    {kM, "500-M*C-KYK(2)"}, {kM, "1000-M*KYK"},     {kM, "1000-M*KYK(2)"}, {kM, "1000-M*KYK(4)"},
    {kM, "1000-M*C-KYK"},   {kM, "1000-M*CKYK(2)"},
};
constexpr KeywordCell kEquestrian[] = {
    {kB, "EQ-3-DAY-I"}, {kB, "EQ-3-DAY-T"}, {kB, "EQ-I-JUMP"},
    {kB, "EQ-T-JUMP"},  {kB, "I-DRESSAGE"}, {kB, "T-DRESSAGE"},
};

// MEN_S3. Individual epee is filed under EPEE-I, matching FOIL-I and SABRE-I.
constexpr KeywordCell kFencing[] = {
    {kMW, "FOIL-I"}, {kMW, "FOIL-T"}, {kM, "EPEE-I"},
    {kM, "EPEE-T"},  {kM, "SABRE-I"}, {kM, "SABRE-T"},
};
// Shared and men's cells come first and the five women's cells last. The vaults have a key word
// each, "LO-HORS-VLT" for men and "SIDEHORS-VLT" for women, so they cannot be merged into one kMW
// cell.
constexpr KeywordCell kGymnastics[] = {
    {kMW, "ALL-AROUND"},  {kM, "HORIZ-BAR"},   {kM, "PARA-BAR"},     {kM, "LO-HORS-VLT"},
    {kM, "SIDE-HORSE"},   {kM, "RINGS"},       {kMW, "FLOOR-EXR"},   {kM, "COMB-EXR"},
    {kW, "SIDEHORS-VLT"}, {kW, "UNEVEN-BARS"}, {kW, "BALANCE-BEAM"}, {kW, "T-COMB-EXR"},
    {kW, "RHYTHM-ALRND"},
};

// MEN_S4
constexpr KeywordCell kJudo[] = {
    {kM, "J-BANTAMWGT"}, {kM, "J-FEATHERWGT"},  {kM, "J-LIGHTWGT"}, {kM, "J-LT-MIDDLEWGT"},
    {kM, "J-MIDDLEWGT"}, {kM, "J-LT-HEAVYWGT"}, {kM, "J-HEAVYWGT"}, {kM, "J-OPEN"},
};
// The quadruple sculls take two cells because the key words differ: "QUAD-SCULLS" under kM and
// "QUAD-SCULLS-WC" under kW. The latter is 14 characters long, the most that the table test
// accepts.
constexpr KeywordCell kRowing[] = {
    {kMW, "SNGL-SCULLS"},   {kMW, "DBLE-SCULLS"},    {kM, "QUAD-SCULLS"},
    {kW, "QUAD-SCULLS-WC"}, {kMW, "2-OAR-SHELL-WO"}, {kMW, "2-OAR-SHELL-WC"},
    {kM, "4-OAR-SHELL-WO"}, {kMW, "4-OAR-SHELL-WC"}, {kMW, "8-OAR-SHELL-WC"},
};

// MEN_S5
constexpr KeywordCell kShooting[] = {
    {kM, "RAPID-PISTOL"}, {kM, "FREE-PISTOL"}, {kM, "SB-RIFLE"},    {kM, "SB-RIFLE-3POS"},
    {kM, "TRAPSHOOT"},    {kM, "SKEET-SHOOT"}, {kM, "MVNG-TARGET"}, {kMW, "AIR-RIFLE"},
    {kW, "PISTOL-MATCH"}, {kW, "STD-RIFLE"},
};
// A trailing -R tells a relay from the single event over the same distance: "400-M*FRSTYL" and
// "400-M*FRSTYL-R" are two cells. For 800 metres the designators differ as well, kW for the single
// event and kM for the relay.
constexpr KeywordCell kSwimming[] = {
    {kMW, "100-M*FRSTYL"},  {kMW, "200-M*FRSTYL"},   {kMW, "400-M*FRSTYL"},  {kW, "800-M*FRSTYL"},
    {kM, "1500-M*FRSTYL"},  {kMW, "100-M*BKSTRK"},   {kMW, "200-M*BKSTRK"},  {kMW, "100-M*BRSTRK"},
    {kMW, "200-M*BRSTRK"},  {kMW, "100-M*BTRFLY"},   {kMW, "200-M*BTRFLY"},  {kMW, "400-M*IND-MED"},
    {kMW, "400-M*MED-RLY"}, {kMW, "400-M*FRSTYL-R"}, {kM, "800-M*FRSTYL-R"}, {kMW, "SPRBRD-DIVE"},
    {kMW, "PLTFRM-DIVE"},
};

// MEN_S6
constexpr KeywordCell kTrackAndField[] = {
    {kMW, "100-M*DASH"},   {kMW, "200-M*DASH"},    {kMW, "400-M*DASH"},  {kMW, "800-M*RUN"},
    {kM, "1500-M*RUN"},    {kW, "3000-M*RUN"},     {kM, "5000-M*RUN"},   {kM, "10K-M*RUN"},
    {kMW, "MARATHON"},     {kMW, "400-M*RELAY"},   {kM, "20-K*WALK"},    {kM, "50-K*WALK"},
    {kW, "PENTATHLON"},    {kM, "3000-M*STPLCH"},  {kW, "80-M*HURDLES"}, {kW, "100-M*HURDLES"},
    {kM, "110-M*HURDLES"}, {kMW, "400-M*HURDLES"}, {kMW, "LONG-JUMP"},   {kM, "TRIPLE-JUMP"},
    {kW, "HIGH-JUMP"},     {kMW, "1600-M*RELAY"},  {kM, "POLE-VAULT"},   {kM, "HAMMER-THROW"},
    {kMW, "DISCUS-THROW"}, {kW, "SHOT-PUT"},       {kM, "SHOT-PUT"},     {kMW, "JAVELIN-THROW"},
    {kM, "DECATHLON"},
};

// MEN_S7
constexpr KeywordCell kWeightLifting[] = {
    {kM, "L-FLYWGT"},       {kM, "L-BANTAMWGT"},   {kM, "L-FEATHERWGT"},   {kM, "L-LIGHTWGT"},
    {kM, "L-MIDDLEWGT"},    {kM, "L-LT-HEAVYWGT"}, {kM, "L-MID-HEAVYWGT"}, {kM, "L- HEAVYWGT"},
    {kM, "L-SUP-HEAVYWGT"}, {kM, "L-100KG"},
};
// The same ten classes in the same order as kGrecoRoman, with F- in place of G-; a class added to
// one list does not appear in the other by itself.
constexpr KeywordCell kFreestyle[] = {
    {kM, "F-LT-FLYWGT"}, {kM, "F-FLYWGT"},       {kM, "F-BANTAMWGT"}, {kM, "F-FEATHERWGT"},
    {kM, "F-LIGHTWGT"},  {kM, "F-WELTERWGT"},    {kM, "F-MIDDLEWGT"}, {kM, "F-LT-HEAVYWGT"},
    {kM, "F-HEAVYWGT"},  {kM, "F-SUP-HEAVYWGT"},
};

// MEN_S8
constexpr KeywordCell kGrecoRoman[] = {
    {kM, "G-LT-FLYWGT"}, {kM, "G-FLYWGT"},       {kM, "G-BANTAMWGT"}, {kM, "G-FEATHERWGT"},
    {kM, "G-LIGHTWGT"},  {kM, "G-WELTERWGT"},    {kM, "G-MIDDLEWGT"}, {kM, "G-LT-HEAVYWGT"},
    {kM, "G-HEAVYWGT"},  {kM, "G-SUP-HEAVYWGT"},
};
// "FLYINGDUTCHMAN" is written without the hyphen its neighbours have: it already fills 14
// characters, and a hyphen would make 15.
constexpr KeywordCell kYachting[] = {
    {kM, "FINN-CLASS"},     {kM, "BOARD-SAILING"}, {kM, "STAR-CLASS"},
    {kM, "FLYINGDUTCHMAN"}, {kM, "TORNADO-CLASS"}, {kM, "470CM-CLASS"},
};

// MEN_S9
constexpr KeywordCell kOther[] = {
    {kMW, "ARCHERY"},     {kMW, "BASKETBALL"},  {kW, "FLD-HOCKEY"},  {kM, "SOCCER"},
    {kM, "PENTATHLON-I"}, {kM, "PENTATHLON-T"}, {kMW, "T-HANDBALL"}, {kMW, "VOLLEYBALL"},
};

// MEN_W1
constexpr KeywordCell kSkating[] = {
    {kMW, "500-M*SP-SK"}, {kMW, "1000-M*SP-SK"}, {kMW, "1500-M*SP-SK"},  {kW, "3000-M*SP-SK"},
    {kM, "5000-M*SP-SK"}, {kM, "10K-M*SP-SK"},   {kMW, "FIG-SK-SINGLS"}, {kP, "FIG-SK-PAIRS"},
    {kP, "ICE-DANCING"},  {kM, "ICE-HOCKEY"},
};
// The distances do not simply rise: "40-K*X-CTRY" follows "50-K*X-CTRY" and the women's relay.
// Sorting the cells would break the page order that the table promises.
constexpr KeywordCell kNordic[] = {
    {kW, "5-K*X-CTRY"},  {kW, "10-K*X-CTRY"},   {kM, "15-K*X-CTRY"},   {kW, "20-K*X-CTRY"},
    {kM, "30-K*X-CTRY"}, {kM, "50-K*X-CTRY"},   {kW, "20-K*X-CTRY-R"}, {kM, "40-K*X-CTRY"},
    {kM, "X-CTRY-JUMP"}, {kM, "70-M*SKI-JUMP"}, {kM, "90-M*SKI-JUMP"},
};

// MEN_W2
constexpr KeywordCell kAlpine[] = {
    {kMW, "DOWNHILL-SKI"},
    {kMW, "SLALOM"},
    {kMW, "GIANT-SLALOM"},
};
// The relay shortens the word to BIATH because "40-K*BIATHLON-R" would take 15 characters, one
// more than the limit of 14.
constexpr KeywordCell kBiathlon[] = {
    {kM, "10-K*BIATHLON"},
    {kM, "20-K*BIATHLON"},
    {kM, "40-K*BIATH-R"},
};
// The luge singles cell is the one that an exact comparison with "-M-/-W-" misses, so code that
// looks for men's or women's events has to accept the six-column form too.
constexpr KeywordCell kSledding[] = {
    {kM, "2-MAN*BOBSLED"},
    {kM, "4-MAN*BOBSLED"},
    {kMWShort, "LUGE-SINGLES"},
    {kM, "LUGE-DOUBLES"},
};

// Each section holds a span over one of the arrays above and takes the length from the array's
// type. A cell added to kBicycling therefore shows up here with no count to change.
constexpr KeywordSection kS1[] = {
    {"Summer Games - Bicycling", kBicycling},
    {"Summer Games - Boxing", kBoxing},
};
constexpr KeywordSection kS2[] = {
    {"Summer Games - Canoeing", kCanoeing},
    {"Summer Games - Equestrian Events", kEquestrian},
};
constexpr KeywordSection kS3[] = {
    {"Summer Games - Fencing", kFencing},
    {"Summer Games - Gymnastics", kGymnastics},
};
constexpr KeywordSection kS4[] = {
    {"Summer Games - Judo", kJudo},
    {"Summer Games - Rowing", kRowing},
};
constexpr KeywordSection kS5[] = {
    {"Summer Games - Shooting", kShooting},
    {"Summer Games - Swimming and Diving", kSwimming},
};
// A page may hold a single section; track and field fills this one with 29 cells.
constexpr KeywordSection kS6[] = {
    {"Summer Games - Track and Field", kTrackAndField},
};
constexpr KeywordSection kS7[] = {
    {"Summer Games - Weight Lifting", kWeightLifting},
    {"Summer Games - Wrestling, Freestyle", kFreestyle},
};
constexpr KeywordSection kS8[] = {
    {"Summer Games - Wrestling, Greco-Roman", kGrecoRoman},
    {"Summer Games - Yachting", kYachting},
};
// This page gathers the sports that have only one or two cells each, so its heading names no sport
// and the key word itself does, as in "ARCHERY".
constexpr KeywordSection kS9[] = {
    {"Summer Games - Other", kOther},
};
constexpr KeywordSection kW1[] = {
    {"Winter Games - Skating", kSkating},
    {"Winter Games - Nordic Skiing", kNordic},
};
constexpr KeywordSection kW2[] = {
    {"Winter Games - Alpine Skiing", kAlpine},
    {"Winter Games - Biathlon", kBiathlon},
    {"Winter Games - Sledding", kSledding},
};

// The array order is the paging order, with the two winter pages at indexes 9 and 10. The season
// repeats the fifth character of the label, 'S' in "MEN_S1" and 'W' in "MEN_W1", and the two must
// agree.
constexpr KeywordPage kEventPages[] = {
    {"MEN_S1", 'S', kS1}, {"MEN_S2", 'S', kS2}, {"MEN_S3", 'S', kS3}, {"MEN_S4", 'S', kS4},
    {"MEN_S5", 'S', kS5}, {"MEN_S6", 'S', kS6}, {"MEN_S7", 'S', kS7}, {"MEN_S8", 'S', kS8},
    {"MEN_S9", 'S', kS9}, {"MEN_W1", 'W', kW1}, {"MEN_W2", 'W', kW2},
};

// MEN_C1 holds the first 36 cells (twelve full rows), MEN_C2 the remaining 23.
constexpr CountryCell kCountries[] = {
    // MEN_C1
    {"Argentina", "ARG"},
    {"Australia", "AUS"},
    {"Austria", "AUT"},
    {"Bahamas", "BAH"},
    {"Belgium", "BEL"},
    {"Brazil", "BRA"},
    {"Bulgaria", "BUL"},
    {"Canada", "CAN"},
    {"China", "CHN"},
    {"Cuba", "CUB"},
    {"Czechoslovakia", "CZE"},
    {"Denmark", "DEN"},
    {"East Germany", "GDR"},
    {"Egypt", "EGY"},
    {"Estonia", "EST"},
    {"Ethiopia", "ETH"},
    {"Finland", "FIN"},
    {"France", "FRA"},
    {"Germany", "GER"},
    {"Great Britain", "GBR"},
    {"Greece", "GRE"},
    {"Holland", "HOL"},
    {"Hungary", "HUN"},
    {"India", "IND"},
    {"Iran", "IRN"},
    {"Ireland", "IRL"},
    {"Italy", "ITA"},
    {"Ivory Coast", "CIV"},
    {"Jamaica", "JAM"},
    {"Japan", "JPN"},
    {"Kenya", "KEN"},
    {"Liechtenstein", "LIE"},
    {"Luxembourg", "LUX"},
    {"Mexico", "MEX"},
    {"Morocco", "MOR"},
    {"Netherlands", "HOL"},
    // MEN_C2
    {"North Korea", "PRK"},
    {"Norway", "NOR"},
    {"New Zealand", "NZL"},
    {"Pakistan", "PAK"},
    {"Peru", "PER"},
    {"Poland", "POL"},
    {"Portugal", "POR"},
    {"Romania", "ROM"},
    {"South Africa", "SAF"},
    {"South Korea", "KOR"},
    {"Spain", "SPN"},
    {"Sweden", "SWE"},
    {"Switzerland", "SUI"},
    {"Trinidad-Tobago", "TRI"},
    {"Tunis", "TUN"},
    {"Turkey", "TUR"},
    {"Uganda", "UGA"},
    {"Uruguay", "URU"},
    {"U.S.A", "USA"},
    {"U.S.S.R", "URS"},
    {"West Germany", "FRG"},
    {"Yugoslavia", "YUG"},
    {"Zimbabwe", "ZIM"},
};

// A span over the whole array gives the page table below first() and subspan(), so both pages view
// the same cells and nothing is copied.
constexpr std::span<const CountryCell> kAllCountries(kCountries);

// The split is by position: indexes 0 to 35 end with "Netherlands", and index 36, "North Korea",
// opens MEN_C2 with the other 23 of the 59 cells. A country inserted before that point pushes
// "Netherlands" onto the second page unless both 36s change together.
constexpr CountryPage kCountryPages[] = {
    {"MEN_C1", kAllCountries.first(36)},
    {"MEN_C2", kAllCountries.subspan(36)},
};

// The Games the source counts, and the Intercalated Games of 1906, which the primary key-word
// page lists although the source holds no records of them.
constexpr int kOlympicYears[] = {1896, 1900, 1904, 1906, 1908, 1912, 1920, 1924, 1928, 1932, 1936,
                                 1948, 1952, 1956, 1960, 1964, 1968, 1972, 1976, 1980, 1984};

// Lists only the single designators; the joined "-M-/-W-" and its short form are combinations of
// two entries and have no line of their own.
constexpr DesignatorWord kDesignators[] = {
    {"(S)", "Summer"},
    {"(W)", "Winter"},
    {"-M-", "Men"},
    {"-W-", "Women"},
    {"-P-", "Pairs (Woman/Man Team)"},
    {"-B-", "Both (Men and Women compete)"},
};

}  // namespace

// The accessors below return views of constant arrays with static storage, so a caller may keep a
// span for the life of the program and never frees it.
std::span<const KeywordPage> EventPages() {
  return kEventPages;
}

// Returns one entry per name, not per code: "Holland" and "Netherlands" both give "HOL", so a
// lookup by code can match two cells.
std::span<const CountryCell> CountryCells() {
  return kCountries;
}

std::span<const CountryPage> CountryPages() {
  return kCountryPages;
}

// The gaps are uneven, 1904, 1906, 1908 and later 1936 to 1948, so a year has to be looked up here
// and cannot be computed in steps of four.
std::span<const int> OlympicYears() {
  return kOlympicYears;
}

std::span<const DesignatorWord> Designators() {
  return kDesignators;
}

// Returned by value, but both pointers lead to string literals, so they stay valid after the
// temporary is gone.
MedalistExample PrimaryExampleMedalist() {
  return {"Al", "Oerter"};
}

}  // namespace mdx
