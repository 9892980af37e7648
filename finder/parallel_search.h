// The files of one run searched on several threads at once, each with a scanner of its own,
// and their output written through the run's one Output in the order of the names: byte for
// byte what one thread searching them in turn writes, with every pause, interrupt and early
// end at the same point of the output.
#pragma once

#include <string>
#include <vector>

#include "finder/interrupt.h"
#include "finder/options.h"
#include "finder/output.h"
#include "finder/platform.h"
#include "finder/query_tables.h"
#include "finder/scan_method.h"
#include "finder/stream.h"

namespace sft {

// The number of searching threads: the value of `setting` (SFT_THREADS) when it is a whole
// number from 1 on, else the processor count; at most kMaxSearchThreads either way.
int SearchThreadCount(const char* setting, int processors);

class ParallelSearch {
 public:
  ParallelSearch(const QueryTables& tables, const OptionSet& options, FileSystem& files,
                 Interrupt interrupt, ScanMethod method)
      : tables_(tables), options_(options), files_(files), interrupt_(interrupt), method_(method) {}

  // Searches prefix + name for every name on up to `threads` threads. Ends as the search of
  // the same files in turn would: normally, or by throwing what it would have thrown, once the
  // output up to that point is written. Returns the number of the first file it left for the
  // caller to search in turn: 0 when no thread could be started, and after a thread ran short
  // of descriptors or memory, the file after the one where it did.
  std::size_t Run(const std::string& prefix, const std::vector<std::string>& names, int threads,
                  Output& output, Stream& err);

 private:
  const QueryTables& tables_;
  const OptionSet& options_;
  FileSystem& files_;
  const Interrupt interrupt_;
  const ScanMethod method_;
};

}  // namespace sft
