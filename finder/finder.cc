#include "finder/finder.h"

#include <cstring>
#include <string>

#include "finder/base/bounds.h"
#include "finder/files/matching_files.h"
#include "finder/query/keywords.h"
#include "finder/query/usage.h"
#include "finder/scan/make_scanner.h"
#include "finder/threads/parallel_search.h"

namespace sft {

Finder::Finder(FinderIo io, ScanMethod method)
    : io_(io), method_(method), printer_(io.out, io.err, &io.keyboard, io.interrupt, io.charset) {}

int Finder::Run(int argc, const char* const* argv) {
  int status = 0;
  try {
    FinderMain(argc, argv);
  } catch (const ExitRequest& exit) {
    status = exit.status;
  }
  io_.out.Flush();
  // Write errors do not stop the search, but a run whose results were lost must not end as
  // if it had delivered them. After Ctrl-C the user has chosen to stop, and no message comes.
  if (io_.out.lost_output() && !io_.interrupt.Requested()) {
    io_.err.Write(kOutputLost);
    if (status == 0) status = 1;
  }
  io_.err.Flush();
  return status;
}

void Finder::ShowUsage() {
  io_.err.Write(UsageText());
  throw ExitRequest{1};
}

void Finder::Refuse(std::string_view message) {
  io_.err.Write(Refusal(message));
  ShowUsage();
}

OptionSet Finder::ReadOptions(const char* const* arguments, int count) {
  OptionSet options;
  for (int i = 0; i < count; ++i) {
    if (!ApplyOptionArgument(arguments[i], options)) {
      io_.err.Write(kUnknownOption);
      ShowUsage();
    }
  }
  return options;
}

void Finder::FinishOptions(OptionSet& options) const {
  if (!io_.stdout_is_file) options.copy_to_screen = 0;
  if (options.window_size > kMaxWindowSize) options.window_size = kMaxWindowSize;
}

QueryTables Finder::BuildTables(const char* const* keywords, int count, const OptionSet& options) {
  QueryTables tables;
  if (options.whole_words) tables.BuildWordChars(options.strip_eighth_bit != 0);
  for (int i = 0; i < count; ++i) AddKeyword(keywords[i], options, tables);
  tables.MarkNul();
  tables.ComputeAllTermsMask();
  tables.MarkLineEnds();
  return tables;
}

void Finder::AddKeyword(std::string_view argument, const OptionSet& options, QueryTables& tables) {
  Alternatives alternatives;
  switch (SplitKeyword(argument, kMaxPatterns - tables.pattern_count, alternatives)) {
    case SplitResult::kOk:
      break;
    case SplitResult::kPatternTooLong:
      Refuse(PatternTooLong());
    case SplitResult::kTooManyPatterns:
      Refuse(TooManyPatterns());
  }
  const int first = tables.pattern_count;
  for (int i = 0; i < alternatives.count; ++i) {
    tables.AddPattern(std::string_view(alternatives.text[i], alternatives.lengths[i]),
                      options.case_sensitive != 0, options.strip_eighth_bit != 0);
  }
  tables.GroupTerm(first);
}

void Finder::FinderMain(int argc, const char* const* argv) {
  if (argc < 3) ShowUsage();
  if (argc > kMaxArgumentCount) {
    io_.err.Write(kExcessiveParameters);
    ShowUsage();
  }
  const char* file_name = argv[argc - 1];
  // Options run up to the first argument without a leading '-'; key words follow them up to
  // the last argument, which is always the file name.
  int options_end = 1;
  while (options_end < argc && argv[options_end][0] == '-') ++options_end;
  OptionSet read = ReadOptions(argv + 1, options_end - 1);
  const int first_keyword = options_end < argc - 1 ? options_end : argc - 1;
  if (std::strlen(file_name) > kMaxPathLength) {
    Refuse(PathTooLong());
  }
  FinishOptions(read);
  // The query is whole before anything reads it: the options, then the tables, which the
  // options shape; neither changes from here on.
  const OptionSet options = read;
  printer_.Configure(options, io_.stdout_is_file);
  const int keyword_count = argc - 1 - first_keyword;
  const QueryTables tables = BuildTables(argv + first_keyword, keyword_count, options);
  if (keyword_count > 1 && !options.unix_output) {
    printer_.PrintLine(
        SearchHeader(argv + first_keyword, keyword_count, options.all_terms != 0, io_.charset));
  }
  if (keyword_count == 0) ShowUsage();
  SearchFiles(file_name, SearchQuery{tables, options, io_.interrupt, method_, io_.charset});
}

void Finder::SearchFiles(std::string_view argument, const SearchQuery& query) {
  const std::string prefix(PathPrefix(argument));
  const auto names = FindMatchingFiles(argument, io_.files);
  if (names.empty()) {
    printer_.PrintLine(kNoMatchingFiles);
    return;
  }
  // The scanner of the files searched in turn comes first, as on one thread, so that where the
  // searching threads find no room the search goes on in turn without allocating again: what
  // they had and gave back may not be had again where memory is short (the allocator may need
  // more of it for a block of the size they freed).
  ChunkedSearch chunks(query, io_.files, io_.thread_starts, printer_, io_.search_threads,
                       io_.chunk_spacing);
  Scanner::RestOfFile* const rest = ChunkedSearch::Suits(io_.search_threads) ? &chunks : nullptr;
  const std::unique_ptr<Scanner> scanner = MakeScanner(ScannerSetup{query, printer_, io_.files});
  std::size_t first = 0;
  if (io_.search_threads > 1 && names.size() > 1) {
    ParallelSearch search(query, io_.files, io_.thread_starts);
    first = search.Run(prefix, names, io_.search_threads, printer_);
    if (first == names.size()) return;
  }
  for (std::size_t i = first; i < names.size(); ++i) {
    EndAsOneThread(scanner->ScanFile(prefix, names[i], rest));
  }
}

}  // namespace sft
