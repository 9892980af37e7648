#include "finder/threads/parallel_search.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <optional>

#include "finder/base/bounds.h"
#include "finder/scan/make_scanner.h"
#include "finder/scan/scanner.h"
#include "finder/threads/ordered_output.h"
#include "finder/threads/searching_threads.h"

namespace sft {

namespace {

// A searching thread ran short of what searching one file at a time needs less of: a
// descriptor (others hold theirs) or memory for its pieces. Its file is searched by the writer.
struct NoRoomToSearchAhead {};

// The files as a searching thread sees them: once the run is ending, every read finds the end
// of the file, so that a long scan stops soon; an open for which the system has no room is not
// the file's failure.
class SearchingThreadFiles : public ForwardingFileSystem {
 public:
  SearchingThreadFiles(FileSystem& files, const OrderedOutput& output)
      : ForwardingFileSystem(files), output_(output) {}
  int Open(const std::string& path) override {
    const int handle = ForwardingFileSystem::Open(path);
    if (handle == kOpenNoRoom) throw NoRoomToSearchAhead{};
    return handle;
  }
  long Read(int handle, unsigned char* buffer, std::size_t size) override {
    return output_.stopping() ? 0 : ForwardingFileSystem::Read(handle, buffer, size);
  }

 private:
  const OrderedOutput& output_;
};

// A stream's device on a searching thread: what is written to it joins the file's output
// through `record`: as error text for the error stream, as finished lines for standard output
// whose lines are written as they are, with no rows counted.
class RecordedSink : public Sink {
 public:
  using Record = void (FileRecorder::*)(std::string_view bytes);
  RecordedSink(FileRecorder& recorder, Record record) : recorder_(recorder), record_(record) {}
  bool Write(const char* data, std::size_t size) override {
    (recorder_.*record_)(std::string_view(data, size));
    return true;
  }
  bool IsTerminal() const override { return false; }

 private:
  FileRecorder& recorder_;
  const Record record_;
};

// Writes an event of a file's output through the run's Output.
void WriteEvent(OutputEvent kind, std::string_view text, Output& output, Stream& err) {
  if (kind == OutputEvent::kFinishedLines) {
    output.WriteFinishedLines(text);
  } else if (kind == OutputEvent::kLine) {
    output.PrintLine(text);
  } else {
    err.WriteTranslated(text);
  }
}

void WriteEvents(std::string_view piece, Output& output, Stream& err) {
  ForEachEvent(
      piece, [&](OutputEvent kind, std::string_view text) { WriteEvent(kind, text, output, err); });
}

struct SearchJob {
  SearchQuery query;
  const std::string& prefix;
  const std::vector<std::string>& names;
  bool line_by_line;
};

// Searches one file at a time and hands its output, in pieces, to a PieceTaker: what a
// searching thread runs, and what the writer runs for a file it must search itself. The same
// file gives the same pieces either way.
class FileSearch {
 public:
  FileSearch(const SearchJob& job, PieceTaker& taker, FileSystem& files)
      : recorder_(taker, job.line_by_line),
        err_sink_(recorder_, &FileRecorder::RecordErrorText),
        err_(err_sink_),
        lines_sink_(recorder_, &FileRecorder::RecordFinishedLines),
        lines_(lines_sink_),
        output_of_lines_(lines_, err_, job.query.interrupt),
        recording_(recorder_, job.query.interrupt),
        output_(job.line_by_line ? recording_ : output_of_lines_),
        scanner_(MakeScanner(ScannerSetup{job.query, output_, err_, files})),
        job_(job) {
    recorder_.FlushFirst(err_);
    // Where no rows are counted, the lines go to a stream of this search's own, as the
    // writer's Output would write them, and the writer copies the stream's bytes as they are.
    if (!job.line_by_line) recorder_.FlushLinesFirst(lines_);
    output_.Configure(job.query.options, true);
  }

  // Searches the file and hands over all of its output; the exception that ended its search,
  // or null. Throws NoRoomToSearchAhead or std::bad_alloc when it ran short on the way, once
  // what it has not handed over is forgotten.
  std::exception_ptr Search(std::size_t file) {
    recorder_.Start(file);
    std::exception_ptr ending;
    try {
      try {
        scanner_->ScanFile(job_.prefix, job_.names[file]);
      } catch (const OutputNotWanted&) {
        throw;
      } catch (const NoRoomToSearchAhead&) {
        throw;
      } catch (const std::bad_alloc&) {
        throw;
      } catch (...) {
        ending = std::current_exception();
      }
      recorder_.Finish(ending);
    } catch (const OutputNotWanted&) {
      throw;
    } catch (...) {
      recorder_.Drop();
      throw;
    }
    return ending;
  }

 private:
  FileRecorder recorder_;
  RecordedSink err_sink_;
  Stream err_;
  RecordedSink lines_sink_;
  Stream lines_;
  Output output_of_lines_;
  Output recording_;
  Output& output_;
  std::unique_ptr<Scanner> scanner_;
  const SearchJob& job_;
};

// One searching thread: takes the next file in order, searches it, hands over its output.
void SearchFilesInTurn(const SearchJob& job, FileSystem& files, OrderedOutput& ordered) {
  files.OwnOpenFiles();
  SearchingThreadFiles own_files(files, ordered);
  const auto search = std::make_unique<FileSearch>(job, ordered, own_files);
  for (;;) {
    const std::size_t file = ordered.TakeFile();
    if (file == OrderedOutput::kNoFile) return;
    try {
      search->Search(file);
    } catch (const NoRoomToSearchAhead&) {
      ordered.GiveUp(file);
      return;
    } catch (const std::bad_alloc&) {
      ordered.GiveUp(file);
      return;
    }
  }
}

void SearchThread(const SearchJob& job, FileSystem& files, OrderedOutput& ordered) {
  try {
    SearchFilesInTurn(job, files, ordered);
  } catch (...) {
    // The run has ended early, or this thread could not get what it needs to search: the
    // files it would have taken are taken by the others, or by the writer.
  }
}

// Where the writer goes on on its own: the file, and how much of its output (in bytes of
// pieces) is written already.
struct TakeOver {
  std::size_t file;
  std::size_t written;
};

// Writes each piece of output as it comes, in turn, until every file is written or a file's
// search was given up or never taken: then it says where it must go on itself.
std::optional<TakeOver> WriteInTurn(OrderedOutput& ordered, Output& output, Stream& err) {
  OrderedOutput::Piece piece;
  std::size_t written = 0;
  while (!ordered.done()) {
    ordered.TakePiece(piece);
    if (piece.orphaned) return TakeOver{piece.file, written};
    WriteEvents(piece.bytes, output, err);
    written += piece.bytes.size();
    if (piece.last) {
      if (piece.given_up) return TakeOver{piece.file, written};
      if (piece.ending) std::rethrow_exception(piece.ending);
      written = 0;
    }
    ordered.GiveBack(std::move(piece.bytes));
  }
  return std::nullopt;
}

// The pieces of a file that the writer searches itself, written as they come, but for the
// first `skip` bytes: those were written already from the pieces of a thread that gave up.
class WrittenAtOnce : public PieceTaker {
 public:
  WrittenAtOnce(Output& output, Stream& err) : output_(output), err_(err) {}
  void Skip(std::size_t bytes) { skip_ = bytes; }
  void Hand(std::size_t, std::string&& piece) override { Write(piece); }
  void HandEvent(std::size_t, OutputEvent kind, std::string_view text) override {
    const std::size_t size = kEventHeadBytes + text.size();
    if (skip_ >= size) {
      skip_ -= size;
      return;
    }
    skip_ = 0;
    WriteEvent(kind, text, output_, err_);
  }
  void Finish(std::size_t, std::string&& piece, std::exception_ptr) override { Write(piece); }
  std::string TakeRoom() override { return std::move(room_); }

 private:
  void Write(std::string& piece) {
    std::string_view rest(piece);
    const std::size_t skipped = rest.size() < skip_ ? rest.size() : skip_;
    rest.remove_prefix(skipped);
    skip_ -= skipped;
    WriteEvents(rest, output_, err_);
    piece.clear();
    room_ = std::move(piece);
  }

  Output& output_;
  Stream& err_;
  std::size_t skip_ = 0;
  std::string room_;
};

}  // namespace

int SearchThreadCount(const char* setting, int processors) {
  int count = processors;
  if (setting != nullptr && *setting != '\0') {
    char* end = nullptr;
    const long asked = std::strtol(setting, &end, 10);
    if (*end == '\0' && asked >= 1)
      count = asked < kMaxSearchThreads ? static_cast<int>(asked) : kMaxSearchThreads;
  }
  if (count < 1) count = 1;
  return count < kMaxSearchThreads ? count : kMaxSearchThreads;
}

std::size_t ParallelSearch::Run(const std::string& prefix, const std::vector<std::string>& names,
                                int threads, Output& output, Stream& err) {
  const std::size_t wanted = static_cast<std::size_t>(threads) < names.size()
                                 ? static_cast<std::size_t>(threads)
                                 : names.size();
  const SearchJob job{query_, prefix, names, output.counts_rows()};
  // Made before any thread starts, so that the writer can always search a file itself.
  std::unique_ptr<WrittenAtOnce> at_once;
  std::unique_ptr<FileSearch> own_search;
  try {
    at_once = std::make_unique<WrittenAtOnce>(output, err);
    own_search = std::make_unique<FileSearch>(job, *at_once, files_);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  OrderedOutput ordered(names.size());
  SearchingThreads searching(ordered);
  FileSystem& files = files_;
  if (!searching.Start(wanted, [&job, &files, &ordered] { SearchThread(job, files, ordered); })) {
    return 0;
  }
  const std::optional<TakeOver> take_over = WriteInTurn(ordered, output, err);
  if (!take_over) return names.size();
  // From here on the files are searched one after the other on this thread: the first one's
  // output goes on from where the pieces handed over for it end.
  searching.StopAndJoin();
  at_once->Skip(take_over->written);
  if (const std::exception_ptr ending = own_search->Search(take_over->file)) {
    std::rethrow_exception(ending);
  }
  return take_over->file + 1;
}

}  // namespace sft
