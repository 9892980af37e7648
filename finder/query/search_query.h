// What every scan of one run reads and none changes, handed whole to each search that makes
// scanners: the file-by-file search, the threads of many files and the chunks of one.
#pragma once

#include "finder/base/interrupt.h"
#include "finder/base/terminal_charset.h"
#include "finder/query/options.h"
#include "finder/query/query_tables.h"
#include "finder/query/scan_method.h"

namespace sft {

struct SearchQuery {
  const QueryTables& tables;
  const OptionSet& options;
  Interrupt interrupt;
  ScanMethod method = ScanMethod::kFast;
  // How file names are shown (printable_name.h).
  TerminalCharset charset = TerminalCharset::kEightBit;
};

}  // namespace sft
