// The fast scan's set-up and its reads.
#include "finder/scan/fast_scanner.h"

#include <string_view>

namespace sft {

namespace {

VectorIsa IsaFor(ScanMethod method) {
  const VectorIsa best = BestVectorIsa();
  if (method == ScanMethod::kFastBaseline) return VectorIsa::kBaseline;
  if (method == ScanMethod::kFastAvx2 && best == VectorIsa::kAvx512) return VectorIsa::kAvx2;
  return best;
}

// Whether the long lines of a search need no breaking but where the scan stops (see
// FastScanner::lazy_breaks_): a blank and a carriage return look the same to every tried
// pattern, to the word test and to the char classes, in which a blank starts no pattern.
bool BreaksMayWait(const QueryTables& tables, const OptionSet& options) {
  const SearchMode mode = ModeOf(options);
  if ((mode != SearchMode::kAnyTerm && mode != SearchMode::kDocument) || options.line_numbers ||
      options.strip_eighth_bit) {
    return false;
  }
  const auto blank = static_cast<unsigned char>(' ');
  const auto ret = static_cast<unsigned char>('\r');
  if (tables.char_class[blank] != kOrdinary || tables.word_char[blank] != tables.word_char[ret]) {
    return false;
  }
  for (int k = 0; k < tables.TriedPatternCount(); ++k) {
    const std::string_view pattern(tables.patterns[k], tables.pattern_lengths[k]);
    if (pattern.find_first_of(" \r") != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

FastScanner::FastScanner(const ScannerSetup& setup)
    : ScanSteps(setup),
      isa_(IsaFor(setup.query.method)),
      file_(setup.files),
      gate_(setup.query.interrupt) {
  // The query is whole before any scanner is made, so one set-up serves every file.
  stops_.Configure(tables_, options_, isa_);
  gate_.Configure(tables_, options_, stops_);
  lazy_breaks_ = BreaksMayWait(tables_, options_);
}

void FastScanner::PrepareFile(int handle, std::uint64_t offset) {
  file_.Start(handle, offset);
  finds_in_pass_ = 0;
}

// The read-ahead hands out the bytes a read of the file itself would give.
ReadResult FastScanner::ReadFully(int, unsigned char* into, std::size_t size) {
  return file_.Read(into, size);
}

}  // namespace sft
