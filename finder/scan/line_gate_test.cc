// Where the line gate serves. Behind it or not, the output is the same (scan_diff_test.cc
// holds the fast scan to the byte-by-byte scan either way), so only here would a gate that no
// longer serves the searches it can speed up, or serves one whose text it would misread, show.
#include "finder/scan/line_gate.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "finder/query/keywords.h"
#include "finder/scan/stop_finder.h"

namespace sft {
namespace {

struct GateCase {
  const char* why;
  std::vector<std::string> terms;
  bool all_terms;  // option a
  bool strip;      // option h
  bool serves;
};

TEST(LineGate, ServesTheLineAndSearchesItCannotChange) {
  const GateCase cases[] = {
      {"a line-AND search", {"gold", "record"}, true, false, true},
      {"alternatives and periods", {"gold", "run/ran", "r.cord"}, true, false, true},
      {"any term: no line test to pass", {"gold", "record"}, false, false, false},
      // Trying a match with option h changes the text the gate has stepped over.
      {"option h", {"gold", "record"}, true, true, false},
      // The line test sees a TAB as a blank; the stop search sees a TAB.
      {"a key word with a blank", {"gold", "world record"}, true, false, false},
  };
  for (const GateCase& c : cases) {
    OptionSet options;
    options.all_terms = c.all_terms ? 1 : 0;
    options.strip_eighth_bit = c.strip ? 1 : 0;
    QueryTables tables;
    for (const std::string& term : c.terms) {
      Alternatives alternatives;
      ASSERT_EQ(SplitAlternatives(term, kMaxPatterns - tables.pattern_count, alternatives),
                SplitResult::kOk);
      const int first = tables.pattern_count;
      for (int i = 0; i < alternatives.count; ++i) {
        tables.AddPattern(alternatives.text[i], false, c.strip);
      }
      tables.GroupTerm(first);
    }
    tables.ComputeAllTermsMask();
    tables.MarkLineEnds();
    StopFinder stops;
    stops.Configure(tables, options, VectorIsa::kBaseline);
    const volatile std::sig_atomic_t never = 0;
    LineGate gate{Interrupt{never}};
    gate.Configure(tables, options, stops);
    EXPECT_EQ(gate.serves(), c.serves) << c.why;
  }
}

}  // namespace
}  // namespace sft
