// The finder's run: the command line read into options and query tables, the search header,
// then every matching file searched.
#pragma once

#include <memory>
#include <string_view>

#include "finder/base/interrupt.h"
#include "finder/base/platform.h"
#include "finder/base/terminal_charset.h"
#include "finder/output/printer.h"
#include "finder/output/stream.h"
#include "finder/query/options.h"
#include "finder/query/query_tables.h"
#include "finder/scan/scanner.h"
#include "finder/threads/chunked_search.h"

namespace sft {

struct FinderIo {
  Stream& out;
  Stream& err;
  Keyboard& keyboard;
  FileSystem& files;
  ThreadStarts& thread_starts;
  Interrupt interrupt;
  bool stdout_is_file;
  // Files searched at once; 1 searches them in turn on the calling thread.
  int search_threads = 1;
  // Where a large file is cut into chunks searched at once (with 3 threads or more).
  ChunkSpacing chunk_spacing = {};
  // How the terminal shows file names' bytes.
  TerminalCharset charset = TerminalCharset::kEightBit;
};

class Finder {
 public:
  explicit Finder(FinderIo io, ScanMethod method = ScanMethod::kFast);
  Finder(const Finder&) = delete;
  Finder& operator=(const Finder&) = delete;

  // Runs the whole search and returns the exit status; both streams are written out.
  int Run(int argc, const char* const* argv);

 private:
  void FinderMain(int argc, const char* const* argv);
  [[noreturn]] void ShowUsage();
  [[noreturn]] void Refuse(std::string_view message);
  // The query, built whole before any scan reads it: the options as the arguments give them,
  // then as the run allows them (option t only where standard output is a file, windows within
  // kMaxWindowSize), then the key words' tables, which the options shape.
  OptionSet ReadOptions(const char* const* arguments, int count);
  void FinishOptions(OptionSet& options) const;
  QueryTables BuildTables(const char* const* keywords, int count, const OptionSet& options);
  void AddKeyword(std::string_view argument, const OptionSet& options, QueryTables& tables);
  void SearchFiles(std::string_view argument, const SearchQuery& query);

  FinderIo io_;
  ScanMethod method_;
  Printer printer_;
};

}  // namespace sft
