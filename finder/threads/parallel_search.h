// The files of one run searched on several threads at once, each with a scanner of its own,
// and their output written through the run's one Printer in the order of the names: byte for
// byte what one thread searching them in turn writes, with every pause, interrupt and early
// end at the same point of the output.
#pragma once

#include <string>
#include <vector>

#include "finder/base/platform.h"
#include "finder/output/printer.h"
#include "finder/query/search_query.h"

namespace sft {

// The number of searching threads: the value of `setting` (SFT_THREADS) when it is a whole
// number from 1 on, else the processor count; at most kMaxSearchThreads either way.
int SearchThreadCount(const char* setting, int processors);

class ParallelSearch {
 public:
  ParallelSearch(const SearchQuery& query, FileSystem& files, ThreadStarts& starts)
      : query_(query), files_(files), starts_(starts) {}

  // Searches prefix + name for every name on up to `threads` threads. Ends as the search of
  // the same files in turn would: normally, or by throwing what it would have thrown, once the
  // output up to that point is written. Returns the number of the first file it left for the
  // caller to search in turn: 0 when no thread could be started, and after a thread ran short
  // of descriptors or memory, the file after the one where it did.
  std::size_t Run(const std::string& prefix, const std::vector<std::string>& names, int threads,
                  Printer& printer);

 private:
  const SearchQuery query_;
  FileSystem& files_;
  ThreadStarts& starts_;
};

}  // namespace sft
