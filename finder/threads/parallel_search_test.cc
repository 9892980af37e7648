#include "finder/threads/parallel_search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <new>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "finder/base/bounds.h"
#include "finder/scan/fast_scanner.h"
#include "finder/scan/plain_scanner.h"
#include "finder/testing/same_run.h"
#include "finder/testing/short_of_memory.h"
#include "finder/testing/test_platform.h"
#include "finder/threads/ordered_output.h"

namespace sft {
namespace {

using Strings = std::vector<std::string>;

// Lines of words, some of them planted key words, `count` lines in all.
std::string Text(std::mt19937& random, int count, int planted_per_mille) {
  static const char* const kWords[] = {"the", "of", "runner", "and", "race",  "track",
                                       "won", "a",  "in",     "at",  "field", "throw"};
  static const char* const kPlanted[] = {"gold", "Record", "GOLD", "g0ld", "record"};
  std::string text;
  for (int line = 0; line < count; ++line) {
    const int words = 1 + static_cast<int>(random() % 14);
    for (int w = 0; w < words; ++w) {
      if (w > 0) text += ' ';
      if (static_cast<int>(random() % 1000) < planted_per_mille) {
        text += kPlanted[random() % 5];
      } else {
        text += kWords[random() % 12];
      }
    }
    text += random() % 4 == 0 ? "\r\n" : "\n";
  }
  return text;
}

// A folder of every kind of file a run meets; "d/m-locked.txt" cannot be opened and
// "d/n-fifo.txt" is not a regular file.
void FillFolder(FakeSystem& system) {
  static const std::map<std::string, std::string> kFiles = [] {
    std::map<std::string, std::string> files;
    std::mt19937 random(1984);
    files["d/a-empty.txt"] = "";
    std::string binary = "gold\n";
    for (int i = 0; i < 40; ++i) binary += static_cast<char>(i % 8);
    files["d/b-binary.txt"] = binary + "gold record\n";
    files["d/c-long-lines.txt"] = std::string(150, 'x') + " gold " + std::string(300, 'y') +
                                  "\ngold " + std::string(120, 'z') + " record " +
                                  std::string(200, 'w') + "\n";
    files["d/d-no-finds.txt"] = Text(random, 3000, 0);
    // Several pieces of output each.
    files["d/e-many-finds.txt"] = Text(random, 8000, 300);
    files["d/f-many-finds.txt"] = Text(random, 8000, 300);
    for (int i = 0; i < 30; ++i) {
      files["d/g-" + std::to_string(100 + i) + ".txt"] = Text(random, 20 + 10 * i, 20);
    }
    // Read in several blocks.
    files["d/h-large.txt"] = Text(random, 12000, 5);
    files["d/p-after-the-locked.txt"] = Text(random, 100, 100);
    return files;
  }();
  system.files.files = kFiles;
  system.files.unopenable = {"d/m-locked.txt"};
  system.files.special = {"d/n-fifo.txt"};
}

using Setting = OutputSetting;

FinderRun RunWith(const Setting& setting, const Strings& arguments, int threads,
                  int ctrl_c_at_wait = 0, bool maps = false) {
  FakeSystem system;
  FillFolder(system);
  system.search_threads = threads;
  system.files.maps = maps;
  SetOutput(system, setting, ctrl_c_at_wait);
  return system.Run(arguments);
}

void ExpectSameFor(const Strings& arguments, const Setting& setting) {
  std::string what;
  for (const auto& a : arguments) what += a + " ";
  const FinderRun one = RunWith(setting, arguments, 1);
  ExpectSameRun(one, RunWith(setting, arguments, 7), what + "; " + setting.what);
  // The searching threads copying the files from their maps, as the system's large ones are.
  ExpectSameRun(one, RunWith(setting, arguments, 7, 0, true),
                what + "; " + setting.what + "; mapped");
}

TEST(ParallelSearch, SameOutputAsOneThread) {
  const Strings option_sets[] = {{},
                                 {"-l"},
                                 {"-u", "-l"},
                                 {"-a"},
                                 {"-w"},
                                 {"-c"},
                                 {"-h", "-l"},
                                 {"-b"},
                                 {"-f"},
                                 {"-3"},
                                 {"-d"},
                                 {"-t", "-l"},
                                 {"-l", "-4", "-u"}};
  const Strings keyword_sets[] = {{"gold"}, {"gold", "record"}, {"g.ld/rec", "zzz"}};
  const Setting settings[] = {
      {"output to a file"},
      {"output to the screen, paged", false, true},
      {"output to a file, copied to the paged screen", true, true},
      {"output that cannot be written", true, false, true},
  };
  // "d/*" ends at the file that cannot be opened; "d/*.txt" too, and "d/[a-h]*" never meets it.
  for (const auto& options : option_sets) {
    for (const auto& keywords : keyword_sets) {
      for (const auto& setting : settings) {
        Strings arguments = options;
        arguments.insert(arguments.end(), keywords.begin(), keywords.end());
        arguments.push_back("d/*");
        ExpectSameFor(arguments, setting);
      }
    }
  }
  for (const char* wildcard : {"d/*.txt", "d/g-1*", "d/?-*", "d/nothing*", "d/h-large.txt"}) {
    for (const auto& setting : settings) ExpectSameFor({"-l", "gold", "record", wildcard}, setting);
  }
}

TEST(ParallelSearch, CtrlCAtAPauseEndsAtTheSamePoint) {
  const Setting screen{"screen", false, true};
  for (const int pause : {1, 2, 40, 300}) {
    const Strings arguments = {"-l", "gold", "d/*"};
    const FinderRun one = RunWith(screen, arguments, 1, pause);
    EXPECT_EQ(one.status, 1);
    ExpectSameRun(one, RunWith(screen, arguments, 7, pause),
                  "Ctrl-C at pause " + std::to_string(pause));
  }
}

// What one thread could do, many do as well: a thread that finds no room for another open
// file, or no memory on the way through a file, leaves its file to the writer, which goes on
// from the last byte written.
TEST(ParallelSearch, ShortOfDescriptorsOrMemoryAsOneThread) {
  struct Case {
    const char* what;
    std::size_t most_open;
    const char* short_of_memory_in;
    std::size_t short_of_memory_at;
  };
  const Case cases[] = {
      {"two files open at once at most", 2, nullptr, 0},
      {"one file open at once at most", 1, nullptr, 0},
      {"no memory far into a file of many pieces", static_cast<std::size_t>(-1),
       "d/e-many-finds.txt", 200 * 1024},
      {"no memory at the start of a file", static_cast<std::size_t>(-1), "d/e-many-finds.txt", 0},
      {"no memory in the second block of a large file", static_cast<std::size_t>(-1),
       "d/h-large.txt", 130 * 1024},
  };
  const Strings argument_sets[] = {{"-l", "gold", "record", "d/*"},
                                   {"-a", "-u", "gold", "record", "d/[e-z]*"},
                                   {"-t", "gold", "d/*"}};
  for (const auto& c : cases) {
    for (const auto& arguments : argument_sets) {
      for (const int threads : {1, 7}) {
        FakeSystem system;
        FillFolder(system);
        system.search_threads = threads;
        system.keyboard.present = true;
        system.files.most_open = c.most_open;
        if (c.short_of_memory_in != nullptr) {
          system.files.short_of_memory_at[c.short_of_memory_in] = c.short_of_memory_at;
        }
        const FinderRun run = system.Run(arguments);
        FakeSystem plain;
        FillFolder(plain);
        plain.keyboard.present = true;
        ExpectSameRun(
            plain.Run(arguments), run,
            std::string(c.what) + ", " + std::to_string(threads) + " threads, " + arguments[0]);
      }
    }
  }
}

// The writer short of memory for the tables the run shares with its threads, before any
// starts: the files are searched as on one thread, which needs none of them, and in the
// memory one thread needs: where the writer has room for one scanner only, had once, the
// search in turn has it.
TEST(ParallelSearch, WriterShortOfMemoryForTheRunAsOneThread) {
  const Strings arguments{"-l", "gold", "record", "d/*"};
  struct Case {
    const char* what;
    std::size_t scanners;  // the writer's room for scanners; kNoLimit: room for all
  };
  constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);
  const Case cases[] = {
      {"no memory for the run's arrays", kNoLimit},
      {"no memory for the run's arrays, room for one scanner", 1},
  };
  for (const Case& c : cases) {
    for (const ScanMethod method : {ScanMethod::kFast, ScanMethod::kByteByByte}) {
      const std::size_t scanner_size =
          method == ScanMethod::kFast ? sizeof(FastScanner) : sizeof(PlainScanner);
      FakeSystem plain;
      FillFolder(plain);
      plain.scan_method = method;
      FinderRun one;
      if (c.scanners == kNoLimit) {
        one = plain.Run(arguments);
      } else {
        const ShortOfMemory room(scanner_size, c.scanners);
        EXPECT_NO_THROW(one = plain.Run(arguments)) << c.what;
      }
      EXPECT_GT(Lines(one.out).size(), 1000u);
      FakeSystem system;
      FillFolder(system);
      system.scan_method = method;
      system.search_threads = 7;
      FinderRun many;
      {
        const ShortOfMemory short_of_memory(ShortOfMemory::kArrays);
        std::optional<ShortOfMemory> room;
        if (c.scanners != kNoLimit) room.emplace(scanner_size, c.scanners);
        EXPECT_NO_THROW(many = system.Run(arguments)) << c.what;
      }
      ExpectSameRun(one, many, c.what);
    }
  }
}

// Ctrl-C while a file is searched: what was found in it up to there is written, with as many
// threads as with one.
TEST(ParallelSearch, CtrlCDuringASearchKeepsWhatWasFound) {
  for (const auto& arguments : {Strings{"-l", "gold", "d/?-many-finds.txt"},
                                Strings{"-a", "gold", "record", "d/?-many-finds.txt"}}) {
    FinderRun runs[2];
    // Three threads for two files leave none to read ahead on, so the file is read at the same
    // points of its scan as on one thread, and Ctrl-C comes at the same point.
    for (const int threads : {1, 3}) {
      FakeSystem system;
      FillFolder(system);
      system.search_threads = threads;
      system.files.interrupt_at["d/e-many-finds.txt"] = 150 * 1024;
      runs[threads == 1 ? 0 : 1] = system.Run(arguments);
    }
    EXPECT_EQ(runs[0].status, 1);
    EXPECT_GT(Lines(runs[0].out).size(), 1000u) << "the lines found before Ctrl-C are written";
    ExpectSameRun(runs[0], runs[1], "Ctrl-C in the first file, " + arguments[1]);
  }
}

// Ctrl-C is seen within a pass or two even where no line end, NUL or possible match start
// comes: in one file or many, scanned fast or byte by byte.
TEST(ParallelSearch, CtrlCInALongStretchWithoutLineEnds) {
  constexpr std::size_t kStretch = 32 * 1024 * 1024;
  for (const ScanMethod method : {ScanMethod::kFast, ScanMethod::kByteByByte}) {
    for (const char* wildcard : {"d/x1.txt", "d/x*.txt"}) {
      for (const int threads : {1, 7}) {
        FakeSystem system;
        system.files.files["d/x1.txt"] = std::string(kStretch, 'x');
        system.files.files["d/x2.txt"] = std::string(kStretch, 'x');
        system.scan_method = method;
        system.search_threads = threads;
        // On many threads copied from the files' maps: a copy, as a read, finds the end once
        // the run is ending.
        system.files.maps = threads > 1;
        system.interrupt_requested = 1;
        const FinderRun run = system.Run({"gold", wildcard});
        EXPECT_EQ(run.status, 1);
        EXPECT_LT(system.files.bytes_read(), kStretch / 8)
            << wildcard << ", " << threads << " threads";
      }
    }
  }
}

TEST(ParallelSearch, ThreadCount) {
  struct Case {
    const char* setting;
    int processors;
    int expected;
  };
  const Case cases[] = {
      {nullptr, 4, 4},
      {"", 4, 4},
      {"1", 8, 1},
      {"3", 8, 3},
      {"0", 8, 8},
      {"-2", 8, 8},
      {"x", 8, 8},
      {"2x", 8, 8},
      {"999", 8, kMaxSearchThreads},
      {nullptr, 64, kMaxSearchThreads},
      {nullptr, 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SearchThreadCount(c.setting, c.processors), c.expected)
        << (c.setting ? c.setting : "unset") << ", " << c.processors << " processors";
  }
}

std::string PieceHead(std::size_t file, int number) {
  return std::to_string(file) + "/" + std::to_string(number) + ":";
}

// A thread whose file is not yet being written stops handing over output once the held
// output passes its bound, and an early end releases it.
TEST(OrderedOutput, OutputAheadIsBounded) {
  OrderedOutput ordered(2);
  ASSERT_EQ(ordered.TakeFile(), 0u);
  ASSERT_EQ(ordered.TakeFile(), 1u);
  std::atomic<std::size_t> handed{0};
  std::atomic<bool> released{false};
  std::thread ahead([&] {
    while (ordered.Hand(1, std::string(kOutputPieceBytes, 'x'))) handed += kOutputPieceBytes;
    released = true;
  });
  // A thread that never stopped would pass the bound and run on; ctest's time limit ends a
  // test whose thread never comes to wait.
  while (ordered.waiting_for_room() == 0) std::this_thread::yield();
  EXPECT_LE(handed.load(), kHeldOutputBytes + kOutputPieceBytes);
  EXPECT_GE(handed.load(), kHeldOutputBytes - kOutputPieceBytes) << "it went on up to the bound";
  ordered.Stop();
  ahead.join();
  EXPECT_TRUE(released);
}

// The writer gives back the room of every piece it has written without allocating, however
// many it gives back: more than are kept are freed, and those kept are handed out again.
TEST(OrderedOutput, RoomsAreGivenBackWithoutAllocating) {
  OrderedOutput ordered(2);
  constexpr std::size_t kRooms = 4 * (kHeldOutputBytes / kOutputPieceBytes + kMaxSearchThreads);
  std::vector<std::string> rooms(kRooms);
  std::set<const char*> given;
  for (std::string& room : rooms) {
    room = ordered.TakeRoom();
    given.insert(room.data());
  }
  bool threw = false;
  {
    const ShortOfMemory short_of_memory(ShortOfMemory::kEverything);
    try {
      for (std::string& room : rooms) ordered.GiveBack(std::move(room));
    } catch (const std::bad_alloc&) {
      threw = true;
    }
  }
  EXPECT_FALSE(threw) << "giving back a room allocated";
  EXPECT_EQ(given.count(ordered.TakeRoom().data()), 1u) << "a room given back is used again";
}

// The lines the thread of the file being written hands over one by one are bounded by the
// writer's lag behind that file alone: they take nothing from the room of the files ahead.
TEST(OrderedOutput, LinesOfTheFileBeingWrittenLeaveTheRoomAhead) {
  OrderedOutput ordered(2);
  ASSERT_EQ(ordered.TakeFile(), 0u);
  ASSERT_EQ(ordered.TakeFile(), 1u);
  ASSERT_TRUE(ordered.IsTurn(0));
  const std::string line(100, 'l');
  for (std::size_t held = 0; held + line.size() <= kTurnHeldBytes; held += line.size()) {
    ASSERT_TRUE(ordered.HandNow(0, line));
  }
  std::atomic<std::size_t> handed{0};
  std::thread ahead([&] {
    while (ordered.Hand(1, std::string(kOutputPieceBytes, 'x'))) handed += kOutputPieceBytes;
  });
  while (ordered.waiting_for_room() == 0) std::this_thread::yield();
  EXPECT_GE(handed.load(), kHeldOutputBytes - kOutputPieceBytes)
      << "the lines of the file being written were counted with the output held ahead";
  ordered.Stop();
  ahead.join();
}

// With the held output shared out by nearness to the turn, a file far ahead stops at its
// share, and a file nearer the turn goes on handing over output up to the whole bound.
TEST(OrderedOutput, FilesNearerTheTurnHaveMoreOfTheRoomAhead) {
  constexpr std::size_t kBound = 16 * kOutputPieceBytes;
  HeldOutputLimits limits;
  limits.held_bytes = kBound;
  limits.graded_files = 4;
  OrderedOutput ordered(4, limits);
  for (std::size_t file = 0; file < 4; ++file) ASSERT_EQ(ordered.TakeFile(), file);
  std::atomic<std::size_t> far_handed{0};
  std::atomic<std::size_t> near_handed{0};
  const auto hand = [&](std::size_t file, std::atomic<std::size_t>* handed) {
    while (ordered.Hand(file, std::string(kOutputPieceBytes, 'x'))) *handed += kOutputPieceBytes;
  };
  // File 3 stands 3 files after the turn: 2 of 4 shares. The piece it waits with is held too.
  std::thread far(hand, 3, &far_handed);
  while (ordered.waiting_for_room() < 1) std::this_thread::yield();
  EXPECT_LE(far_handed.load(), kBound / 2);
  EXPECT_GE(far_handed.load(), kBound / 2 - kOutputPieceBytes);
  std::thread near(hand, 1, &near_handed);
  while (ordered.waiting_for_room() < 2) std::this_thread::yield();
  const std::size_t both = far_handed.load() + near_handed.load();
  EXPECT_LE(both, kBound);
  EXPECT_GE(both, kBound - 2 * kOutputPieceBytes)
      << "the file next in turn had no more room than the one far ahead";
  ordered.Stop();
  far.join();
  near.join();
}

// Threads that take files from `ordered` and hand each one's output over with `search` until
// none is left; stopped and joined however the test ends.
class TakingThreads {
 public:
  template <typename Search>
  TakingThreads(OrderedOutput& ordered, int count, const Search& search) : ordered_(ordered) {
    for (int t = 0; t < count; ++t) {
      ordered.CountIn();
      threads_.emplace_back([&ordered, search] {
        for (std::size_t file; (file = ordered.TakeFile()) != OrderedOutput::kNoFile;) {
          search(file);
        }
        ordered.CountOut();
      });
    }
  }
  ~TakingThreads() {
    ordered_.Stop();
    for (auto& thread : threads_) thread.join();
  }
  TakingThreads(const TakingThreads&) = delete;
  TakingThreads& operator=(const TakingThreads&) = delete;

 private:
  OrderedOutput& ordered_;
  std::vector<std::thread> threads_;
};

// Seven threads handing over 40 files of pieces, past the bound every few files, and the
// writer taking them: every piece arrives once, file after file, in order.
void ThreadsPastTheBound(const HeldOutputLimits& limits) {
  constexpr std::size_t kFiles = 40;
  constexpr int kPiecesPerFile = 24;  // past kHeldOutputBytes every few files
  OrderedOutput ordered(kFiles, limits);
  const auto piece_of = [](std::size_t file, int number) {
    std::string piece = PieceHead(file, number);
    piece.resize(kOutputPieceBytes, static_cast<char>('a' + file % 26));
    return piece;
  };
  const TakingThreads searching(ordered, 7, [&](std::size_t file) {
    for (int number = 0; number < kPiecesPerFile; ++number) {
      if (!ordered.Hand(file, piece_of(file, number))) break;
    }
    ordered.Finish(file, piece_of(file, kPiecesPerFile), {});
  });
  std::size_t file = 0;
  int number = 0;
  OrderedOutput::Piece piece;
  while (!ordered.done()) {
    ordered.TakePiece(piece);
    ASSERT_FALSE(piece.orphaned);
    ASSERT_LT(file, kFiles);
    ASSERT_TRUE(piece.bytes == piece_of(file, number)) << "file " << file << ", piece " << number;
    ++number;
    ordered.GiveBack(std::move(piece.bytes));
    if (piece.last) {
      EXPECT_EQ(number, kPiecesPerFile + 1) << "file " << file;
      ++file;
      number = 0;
    }
  }
  EXPECT_EQ(file, kFiles);
}

// Many threads far past the bound on held output: each is woken again as the writer drains
// the files before its own; so too where the held output is shared out by nearness to the
// turn.
TEST(OrderedOutput, ThreadsPastTheBoundGoOnInTurn) {
  HeldOutputLimits graded;
  graded.graded_files = 9;
  graded.near_files = 9;
  graded.files_ahead = 36;
  for (const HeldOutputLimits& limits : {HeldOutputLimits{}, graded}) {
    SCOPED_TRACE(limits.graded_files);
    ThreadsPastTheBound(limits);
  }
}

// Threads far ahead of a writer that keeps pausing (as at "-- More --"), longer than a waiting
// thread watches the turn, and then writes files faster than they are searched: the threads
// waiting for a file to take are woken by the one watching, or by the writer where none
// watches, and every file's output arrives once, in order. A wake-up lost between the two
// would leave the run waiting for ever, which ctest's time limit ends.
TEST(OrderedOutput, ThreadsWaitingForAFileToTakeAreWokenWhoeverWatches) {
  constexpr std::size_t kFiles = 3000;
  HeldOutputLimits limits;
  limits.files_ahead = 16;
  limits.near_files = 16;
  OrderedOutput ordered(kFiles, limits);
  const TakingThreads searching(
      ordered, 8, [&](std::size_t file) { ordered.Finish(file, std::to_string(file), {}); });
  std::size_t file = 0;
  OrderedOutput::Piece piece;
  while (!ordered.done()) {
    if (file % 500 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(4 * kWatchMicroseconds));
    }
    ordered.TakePiece(piece);
    ASSERT_FALSE(piece.orphaned);
    ASSERT_TRUE(piece.last);
    ASSERT_EQ(piece.bytes, std::to_string(file));
    ordered.GiveBack(std::move(piece.bytes));
    ++file;
  }
  EXPECT_EQ(file, kFiles);
}

}  // namespace
}  // namespace sft
