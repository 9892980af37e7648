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
  void ReadOptions(const char* const* arguments, int count);
  void AddKeyword(std::string_view argument);
  void SearchFiles(std::string_view argument);

  FinderIo io_;
  ScanMethod method_;
  OptionSet options_;
  QueryTables tables_;
  Printer printer_;
  std::unique_ptr<Scanner> scanner_;
};

}  // namespace sft
