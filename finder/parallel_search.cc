#include "parallel_search.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <thread>

#include "bounds.h"
#include "ordered_output.h"
#include "run_signals.h"
#include "scanner.h"

namespace sft {

namespace {

// How often the writer, waiting for output, looks at the interrupt flag.
constexpr std::chrono::milliseconds kInterruptPoll{20};

// The files as a searching thread sees them: once the run is ending, every read finds the end
// of the file, so that a long scan stops soon.
class StoppableFiles : public FileSystem {
 public:
  StoppableFiles(FileSystem& files, const OrderedOutput& output) : files_(files), output_(output) {}
  bool ListDirectory(const std::string& directory, std::vector<DirectoryEntry>& entries) override {
    return files_.ListDirectory(directory, entries);
  }
  Entry Look(const std::string& path) override { return files_.Look(path); }
  int Open(const std::string& path) override { return files_.Open(path); }
  long Read(int handle, unsigned char* buffer, std::size_t size) override {
    return output_.stopping() ? 0 : files_.Read(handle, buffer, size);
  }
  void Close(int handle) override { files_.Close(handle); }

 private:
  FileSystem& files_;
  const OrderedOutput& output_;
};

// The error stream of a searching thread: what is written to it joins the file's output.
class RecordedErrorText : public Sink {
 public:
  explicit RecordedErrorText(FileRecorder& recorder) : recorder_(recorder) {}
  bool Write(const char* data, std::size_t size) override {
    recorder_.RecordErrorText(std::string_view(data, size));
    return true;
  }
  bool IsTerminal() const override { return false; }

 private:
  FileRecorder& recorder_;
};

// Standard output of a searching thread whose lines are written as they are, with no rows
// counted: the stream's bytes join the file's output.
class RecordedLines : public Sink {
 public:
  explicit RecordedLines(FileRecorder& recorder) : recorder_(recorder) {}
  bool Write(const char* data, std::size_t size) override {
    recorder_.RecordFinishedLines(std::string_view(data, size));
    return true;
  }
  bool IsTerminal() const override { return false; }

 private:
  FileRecorder& recorder_;
};

struct SearchJob {
  const QueryTables& tables;
  const OptionSet& options;
  FileSystem& files;
  Interrupt interrupt;
  ScanMethod method;
  bool read_on_own_thread;
  const std::string& prefix;
  const std::vector<std::string>& names;
  OrderedOutput& ordered;
  bool line_by_line;
};

// One searching thread: takes the next file in order, searches it, hands over its output.
void SearchFilesInTurn(const SearchJob& job) {
  StoppableFiles files(job.files, job.ordered);
  FileRecorder recorder(job.ordered, job.line_by_line);
  RecordedErrorText err_sink(recorder);
  auto err = std::make_unique<Stream>(err_sink);
  recorder.FlushFirst(*err);
  // Where no rows are counted, the thread's Output writes its lines to a stream of its own,
  // as the writer's Output would, and the writer copies the stream's bytes as they are.
  RecordedLines lines_sink(recorder);
  std::unique_ptr<Stream> lines;
  std::unique_ptr<Output> output_of_lines;
  if (!job.line_by_line) {
    lines = std::make_unique<Stream>(lines_sink);
    recorder.FlushLinesFirst(*lines);
    output_of_lines = std::make_unique<Output>(*lines, *err, job.interrupt);
  }
  Output recording(recorder, job.interrupt);
  Output& output = output_of_lines != nullptr ? *output_of_lines : recording;
  output.Configure(job.options, true);
  auto scanner =
      std::make_unique<Scanner>(ScannerSetup{job.tables, job.options, output, *err, files,
                                             job.interrupt, job.method, job.read_on_own_thread});
  for (;;) {
    const std::size_t file = job.ordered.TakeFile();
    if (file == OrderedOutput::kNoFile) return;
    recorder.Start(file);
    std::exception_ptr ending;
    try {
      scanner->ScanFile(job.prefix, job.names[file]);
    } catch (const OutputNotWanted&) {
      return;
    } catch (...) {
      ending = std::current_exception();
    }
    recorder.Finish(ending);
  }
}

void SearchThread(const SearchJob& job) {
  try {
    SearchFilesInTurn(job);
  } catch (const OutputNotWanted&) {
  } catch (...) {
    job.ordered.Fail(std::current_exception());
  }
}

// Writes each piece of output as it comes, in turn.
void WriteInTurn(OrderedOutput& ordered, Output& output, Stream& err, Interrupt interrupt) {
  OrderedOutput::Piece piece;
  while (!ordered.done()) {
    if (interrupt.Requested()) throw ExitRequest{1};
    if (!ordered.TakePiece(piece, kInterruptPoll)) continue;
    ForEachEvent(piece.bytes, [&](OutputEvent kind, std::string_view text) {
      if (interrupt.Requested()) throw ExitRequest{1};
      if (kind == OutputEvent::kFinishedLines) {
        output.WriteFinishedLines(text);
      } else if (kind == OutputEvent::kLine) {
        output.PrintLine(text);
      } else {
        err.WriteTranslated(text);
      }
    });
    if (piece.ending) std::rethrow_exception(piece.ending);
    ordered.GiveBack(std::move(piece.bytes));
  }
}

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

bool ParallelSearch::Run(const std::string& prefix, const std::vector<std::string>& names,
                         int threads, Output& output, Stream& err) {
  OrderedOutput ordered(names.size());
  const std::size_t wanted = static_cast<std::size_t>(threads) < names.size()
                                 ? static_cast<std::size_t>(threads)
                                 : names.size();
  // Processors left over read each searching thread's next block meanwhile.
  const bool read_on_own_thread = static_cast<std::size_t>(threads) >= 2 * wanted;
  const SearchJob job{tables_, options_, files_,  interrupt_,          method_, read_on_own_thread,
                      prefix,  names,    ordered, output.counts_rows()};
  std::vector<std::thread> searching;
  // Every way out, an early end included, stops the threads and waits for them.
  struct Joiner {
    OrderedOutput& ordered;
    std::vector<std::thread>& threads;
    ~Joiner() {
      ordered.Stop();
      for (auto& thread : threads) thread.join();
    }
  } joiner{ordered, searching};
  {
    const RunSignalsHeld held;
    try {
      while (searching.size() < wanted) searching.emplace_back(SearchThread, std::cref(job));
    } catch (const std::system_error&) {
      // Fewer threads than asked still give the same output.
    }
  }
  if (searching.empty()) return false;
  WriteInTurn(ordered, output, err, interrupt_);
  return true;
}

}  // namespace sft
