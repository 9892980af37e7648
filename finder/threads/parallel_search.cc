#include "finder/threads/parallel_search.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <optional>

#include "finder/base/bounds.h"
#include "finder/output/hand_off_recorder.h"
#include "finder/scan/make_scanner.h"
#include "finder/scan/scanner.h"
#include "finder/threads/ordered_output.h"
#include "finder/threads/searching_threads.h"

namespace sft {

namespace {

// The files as a searching thread sees them: once the run is ending, every read (or copy from
// a map) finds the end of the file, so that a long scan stops soon; at every read, lines
// recorded before the file's turn came are handed over (HandIfTurn).
class SearchingThreadFiles : public ForwardingFileSystem {
 public:
  SearchingThreadFiles(FileSystem& files, const OrderedOutput& output)
      : ForwardingFileSystem(files), output_(output) {}
  void Watch(HandOffRecorder& recorder) { recorder_ = &recorder; }
  long Read(int handle, unsigned char* buffer, std::size_t size) override {
    if (output_.stopping()) return 0;
    if (recorder_ != nullptr) recorder_->HandIfTurn();
    return ForwardingFileSystem::Read(handle, buffer, size);
  }
  MapCopy CopyMapped(int handle, const FileMap& map, std::uint64_t offset, unsigned char* into,
                     std::size_t size) override {
    if (output_.stopping()) return {};
    if (recorder_ != nullptr) recorder_->HandIfTurn();
    return ForwardingFileSystem::CopyMapped(handle, map, offset, into, size);
  }

 private:
  const OrderedOutput& output_;
  HandOffRecorder* recorder_ = nullptr;
};

struct SearchJob {
  SearchQuery query;
  const std::string& prefix;
  const std::vector<std::string>& names;
  // How the writer wants the lines: its form and format.
  HitForm form;
  HitFormat format;
};

// Searches one file at a time and hands its output, in pieces, to a PieceTaker: what a
// searching thread runs, and what the writer runs for a file it must search itself. The same
// file gives the same events either way.
class FileSearch {
 public:
  FileSearch(const SearchJob& job, PieceTaker& taker, FileSystem& files, bool ahead_of_writer)
      : recorder_(taker, job.form, job.format, job.query.options.unix_output != 0,
                  job.query.charset),
        scanner_(MakeScanner(ScannerSetup{job.query, recorder_, files, ahead_of_writer})),
        job_(job) {}

  // Searches the file and hands over all of its output; how its search ended. Where it ran
  // short on the way, what it has not handed over is forgotten.
  HandOffRecorder& recorder() { return recorder_; }

  SearchEnding Search(std::size_t file) {
    recorder_.Start(file);
    SearchEnding ending = scanner_->ScanFile(job_.prefix, job_.names[file]);
    if (ending.kind != SearchEnding::Kind::kShortOfRoom && !recorder_.Finish(ending)) {
      ending = SearchEnding::ShortOfRoom();
    }
    if (ending.kind == SearchEnding::Kind::kShortOfRoom) recorder_.Drop();
    return ending;
  }

 private:
  HandOffRecorder recorder_;
  std::unique_ptr<Scanner> scanner_;
  const SearchJob& job_;
};

// One searching thread: takes the next file in order, searches it, hands over its output.
// Where it cannot get what it needs to search, the files it would have taken are taken by the
// others, or by the writer.
void SearchThread(const SearchJob& job, FileSystem& files, OrderedOutput& ordered) {
  files.OwnOpenFiles();
  SearchingThreadFiles own_files(files, ordered);
  std::unique_ptr<FileSearch> search;
  try {
    search = std::make_unique<FileSearch>(job, ordered, own_files, true);
  } catch (const std::bad_alloc&) {
    return;
  }
  own_files.Watch(search->recorder());
  for (;;) {
    const std::size_t file = ordered.TakeFile();
    if (file == OrderedOutput::kNoFile) return;
    if (search->Search(file).kind == SearchEnding::Kind::kShortOfRoom) {
      ordered.GiveUp(file);
      return;
    }
  }
}

// Where the writer goes on on its own: the file, and how much of its output (in bytes of
// pieces) is written already.
struct TakeOver {
  std::size_t file;
  std::size_t written;
};

// Writes each piece of output as it comes, in turn, until every file is written or a file's
// search was given up or never taken: then it says where it must go on itself. A file whose
// search ended the run ends it here, once its output is written.
std::optional<TakeOver> WriteInTurn(OrderedOutput& ordered, Printer& printer) {
  OrderedOutput::Piece piece;
  std::size_t written = 0;
  while (!ordered.done()) {
    ordered.TakePiece(piece);
    if (piece.orphaned) return TakeOver{piece.file, written};
    ReplayLines(piece.bytes, printer);
    written += piece.bytes.size();
    if (piece.last) {
      if (piece.ending.kind == SearchEnding::Kind::kShortOfRoom) {
        return TakeOver{piece.file, written};
      }
      EndAsOneThread(piece.ending);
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
  explicit WrittenAtOnce(Printer& printer) : printer_(printer) {}
  void Skip(std::size_t bytes) { skip_ = bytes; }
  bool Hand(std::size_t, std::string&& piece) override {
    Write(piece);
    room_ = std::move(piece);
    return true;
  }
  bool IsTurn(std::size_t) const override { return true; }
  bool HandNow(std::size_t, std::string_view events) override {
    Write(events);
    return true;
  }
  void Finish(std::size_t, std::string&& piece, SearchEnding) override { Write(piece); }
  std::string TakeRoom() override {
    room_.clear();
    return std::move(room_);
  }

 private:
  void Write(std::string_view piece) {
    const std::size_t skipped = piece.size() < skip_ ? piece.size() : skip_;
    piece.remove_prefix(skipped);
    skip_ -= skipped;
    ReplayLines(piece, printer_);
  }

  Printer& printer_;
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
                                int threads, Printer& printer) {
  const std::size_t wanted = static_cast<std::size_t>(threads) < names.size()
                                 ? static_cast<std::size_t>(threads)
                                 : names.size();
  const SearchJob job{query_, prefix, names, HitFormFor(printer, false), printer.format()};
  // Made before any thread starts, so that the writer can always search a file itself; where
  // there is no room for them or for the run's tables, it searches every file itself.
  std::unique_ptr<WrittenAtOnce> at_once;
  std::unique_ptr<FileSearch> own_search;
  std::unique_ptr<OrderedOutput> shared;
  try {
    at_once = std::make_unique<WrittenAtOnce>(printer);
    own_search = std::make_unique<FileSearch>(job, *at_once, files_, false);
    shared = std::make_unique<OrderedOutput>(names.size());
  } catch (const std::bad_alloc&) {
    return 0;
  }
  OrderedOutput& ordered = *shared;
  SearchingThreads searching(ordered, starts_);
  FileSystem& files = files_;
  if (!searching.Start(wanted, [&job, &files, &ordered] { SearchThread(job, files, ordered); })) {
    return 0;
  }
  const std::optional<TakeOver> take_over = WriteInTurn(ordered, printer);
  if (!take_over) return names.size();
  // From here on the files are searched one after the other on this thread: the first one's
  // output goes on from where the pieces handed over for it end.
  searching.StopAndJoin();
  at_once->Skip(take_over->written);
  EndAsOneThread(own_search->Search(take_over->file));
  return take_over->file + 1;
}

}  // namespace sft
