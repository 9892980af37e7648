// One file searched in chunks on several threads against the same file searched on one: the
// same bytes on both streams, written in the same pieces, with the same exit status. The
// chunks here are one to three passes long, so that a file of a megabyte has dozens of seams,
// and the texts put what matters at and around them. Where output goes to a file, the
// searching threads hand over their lines formatted (with line numbers, all but the number
// and what goes before it); where it reaches the screen, the writer formats them: the cases
// hold all three ways.
#include "finder/threads/chunked_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "finder/base/bounds.h"
#include "finder/testing/same_run.h"
#include "finder/testing/short_of_memory.h"
#include "finder/testing/test_platform.h"
#include "finder/threads/document_span_record.h"

namespace sft {
namespace {

using Strings = std::vector<std::string>;

// Where the scan of pass k (k >= 1) most often begins, as an offset of the file: the scan end
// of the pass before.
std::size_t SeamOffset(std::size_t pass) {
  return pass * kRefillBytes + kScanBufferSize - kScanEndMargin - kRefillBytes;
}

struct TextStyle {
  const char* what;
  const char* line_end;  // between lines; "" for a random mix
  std::size_t shortest, longest;
  bool blanks;
};

const TextStyle kStyles[] = {
    {"short lines, LF", "\n", 1, 90, true},
    {"short lines, CR LF", "\r\n", 1, 90, true},
    {"short lines, CR only", "\r", 1, 90, true},
    {"lines near the break limit, LF", "\n", 90, 110, true},
    {"long lines with blanks, mixed ends", "", 100, 400, true},
    {"long lines without blanks, LF", "\n", 150, 900, false},
    {"lines of every length, mixed ends", "", 0, 3000, true},
};

// A text of about `size` bytes in the given style, with the key words planted now and then
// (where `planted`), NULs and bytes with the eighth bit set among them.
std::string StyledText(std::mt19937& random, const TextStyle& style, std::size_t size,
                       bool planted = true) {
  static const char* const kWords[] = {"the", "of", "runner", "and", "race", "track", "won"};
  // With option h, 0x8A prints as a line feed, which the output makes CR LF, and 0x8D as CR.
  static const char* const kPlanted[] = {"gold",   "Record", "GOLD",        "g0ld",
                                         "record", "gol",    "\x8agold\x8d"};
  static const char* const kEnds[] = {"\n", "\r\n", "\r", "\n\n", "\r\n\r\n", "\n\r", "\r\r\n"};
  std::string text;
  while (text.size() < size) {
    const std::size_t length = style.shortest + random() % (style.longest - style.shortest + 1);
    std::string line;
    while (line.size() < length) {
      const unsigned r = random() % 1000;
      if (r < 15) {
        line += planted ? kPlanted[random() % std::size(kPlanted)] : "runner";
      } else if (r < 17) {
        line += '\0';
      } else if (r < 19) {
        line += static_cast<char>(0x80 | (random() % 128));
      } else {
        line += kWords[random() % std::size(kWords)];
      }
      if (style.blanks) line += ' ';
    }
    line.resize(length);
    text += line;
    text += *style.line_end != '\0' ? style.line_end : kEnds[random() % std::size(kEnds)];
  }
  text.resize(size);
  for (std::size_t i = 0; i < 512 && i < text.size(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch < 9 || ch >= 128) text[i] = 'x';
  }
  return text;
}

// Puts at the seam of every pass, in turn, one of the things that may keep the scan after
// the seam from the state a chunk's lead-in finds: a line end right before, at or after it,
// a CR LF astride it, a find whose line copy reaches past it, a long line over it, a NUL or a
// blank just past it, a CR LF about it before a line whose 100th and 108th characters are
// blanks (where the next pass's break limit counts from shows in where it breaks).
void MarkSeams(std::mt19937& random, std::string& text) {
  static const std::string kBreakAfterPair = std::string(60, 'y') + "\n" + std::string(63, 'p') +
                                             "\r\n" + std::string(99, 'x') +
                                             " xxxxxxx xxxxxxxxxx gold";
  static const std::string kMarks[] = {"\n",
                                       "\r\n",
                                       "\r",
                                       "gold\n",
                                       "gold record gold",
                                       "GOLD " + std::string(120, 'x'),
                                       "\n\n",
                                       std::string(1, '\0'),
                                       " ",
                                       "  ",
                                       "\r\n\r\n",
                                       std::string(300, 'y') + " gold",
                                       kBreakAfterPair};
  for (std::size_t pass = 1; SeamOffset(pass) + 400 < text.size(); ++pass) {
    const std::string& mark = kMarks[random() % std::size(kMarks)];
    const long shift = static_cast<long>(random() % 9) - 4 - static_cast<long>(mark.size() / 2);
    const std::size_t at = static_cast<std::size_t>(static_cast<long>(SeamOffset(pass)) + shift);
    text.replace(at, mark.size(), mark);
  }
}

using Setting = OutputSetting;

const Setting kSettings[] = {
    {"output to a file"},
    {"output to the screen, paged", false, true},
    {"output to a file, copied to the paged screen", true, true},
    {"output that cannot be written", true, false, true},
};

struct ChunkRunResult {
  FinderRun result;
  std::size_t bytes_read;
};

ChunkRunResult RunOn(const std::string& text, const Strings& arguments, const Setting& setting,
                     int threads, ChunkSpacing spacing, int ctrl_c_at_wait = 0, bool maps = false) {
  FakeSystem system;
  system.files.files["d/big.txt"] = text;
  system.files.maps = maps;
  system.search_threads = threads;
  system.chunk_spacing = spacing;
  SetOutput(system, setting, ctrl_c_at_wait);
  Strings with_file = arguments;
  with_file.push_back("d/big.txt");
  ChunkRunResult run{system.Run(with_file), 0};
  run.bytes_read = system.files.bytes_read();
  return run;
}

std::string Describe(const Strings& arguments, const char* style, const char* setting,
                     ChunkSpacing spacing) {
  std::string what;
  for (const auto& a : arguments) what += a + " ";
  return what + "; " + style + "; " + setting + "; chunks of " + std::to_string(spacing.passes) +
         " passes (" + std::to_string(spacing.sparse_passes) + " where sparse)" +
         (spacing.lead_in ? "" : " without lead-in");
}

// Seams at every pass, where the chunks begin at their guess and so often disagree; seams at
// every other pass, with the lead-in.
// Where the first chunk holds few finds, the chunks after it are longer: two and three passes.
const ChunkSpacing kGuessEveryPass{1, 0, false, 2};
const ChunkSpacing kLeadInEveryOtherPass{2, 0, true, 3};

TEST(ChunkedSearch, SameOutputAsOneThread) {
  const Strings argument_sets[] = {
      {"gold"},
      {"-l", "gold", "record"},
      {"-a", "gold", "record"},
      {"-a", "-l", "-u", "g.ld/rec", "the"},
      {"-f", "-l", "record"},
      {"-w", "-l", "gold"},
      {"-h", "-l", "-c", "gold", "Record"},
      {"-t", "-l", "gold"},
      {"-b", "-a", "-l", "gold", "o"},
      {"-3", "-l", "gold", "record"},
      {"-a", "-7", "-u", "-l", "gold", "the"},
      {"-15", "g.ld", "race"},
      {"-h", "-u", "gold", "record"},
      {"-u", "-5", "gold", "the"},
      // A term in no line: every seam is crossed with the finds of the others.
      {"-d", "-l", "gold", "zqxjv"},
      {"-d", "-h", "-w", "-u", "record/g.ld", "zqxjv"},
  };
  std::mt19937 random(2026);
  bool cut = false;
  for (const auto& style : kStyles) {
    std::string text = StyledText(random, style, 600 * 1024 + random() % 50000);
    MarkSeams(random, text);
    for (const auto& arguments : argument_sets) {
      for (const ChunkSpacing& spacing : {kGuessEveryPass, kLeadInEveryOtherPass}) {
        const Setting& setting = kSettings[random() % std::size(kSettings)];
        // Read on one thread; in chunks, now and then with the file mapped, which the writer
        // copies from where it scans a chunk itself (the chunks' threads read it).
        const bool maps = random() % 2 == 0;
        const ChunkRunResult one = RunOn(text, arguments, setting, 1, spacing);
        const ChunkRunResult many = RunOn(text, arguments, setting, 4, spacing, 0, maps);
        ExpectSameRun(
            one.result, many.result,
            Describe(arguments, style.what, setting.what, spacing) + (maps ? "; mapped" : ""));
        // The lead-ins read some passes twice: the file was searched in chunks.
        cut = cut || many.bytes_read > text.size();
      }
    }
  }
  EXPECT_TRUE(cut);
}

// Every way of writing, with and without line numbers, on a file of some 200 seams, every one
// of them marked.
TEST(ChunkedSearch, SameOutputForEveryWayOfWriting) {
  std::mt19937 random(1896);
  std::string text = StyledText(random, kStyles[4], 5 * 1024 * 1024);
  MarkSeams(random, text);
  const Strings argument_sets[] = {
      {"-l", "gold"}, {"-a", "-l", "gold", "record"}, {"gold"}, {"-a", "-u", "gold", "record"}};
  const ChunkSpacing spacings[] = {kGuessEveryPass, kLeadInEveryOtherPass};
  for (std::size_t i = 0; i < std::size(kSettings); ++i) {
    for (const std::size_t numbered : {0, 2}) {
      const Strings& arguments = argument_sets[i % 2 + numbered];
      const ChunkSpacing& spacing = spacings[i / 2 % 2];
      ExpectSameRun(RunOn(text, arguments, kSettings[i], 1, spacing).result,
                    RunOn(text, arguments, kSettings[i], 5, spacing).result,
                    Describe(arguments, "long lines", kSettings[i].what, spacing));
    }
  }
}

// Words of a document search planted into a text that holds none of them: each at an offset
// from the seam of a pass (SeamOffset), from the file's start (pass 0) or from its end.
struct Planted {
  std::size_t pass;
  long shift;
  std::string word;
};
constexpr std::size_t kFileEnd = static_cast<std::size_t>(-1);

std::string WithPlanted(std::string text, const std::vector<Planted>& words) {
  for (const Planted& w : words) {
    const long from = w.pass == 0          ? 0
                      : w.pass == kFileEnd ? static_cast<long>(text.size())
                                           : static_cast<long>(SeamOffset(w.pass));
    text.replace(static_cast<std::size_t>(from + w.shift), w.word.size(), w.word);
  }
  return text;
}

// The alternatives of four terms, 16 patterns, found now and then over the whole file, the
// last missing one late: the store is full when the search ends.
std::vector<Planted> EveryPatternOfFourTerms() {
  std::vector<Planted> words;
  for (std::size_t pass = 1; pass <= 20; ++pass) {
    const char term = "abc"[pass % 3];
    words.push_back({pass, static_cast<long>(pass * 37 % 900),
                     std::string(1, term) + "z" + static_cast<char>('1' + pass % 4)});
    words.push_back({pass, -static_cast<long>(pass * 53 % 700),
                     std::string(1, term) + "z" + static_cast<char>('1' + (pass + 1) % 4)});
  }
  words.push_back({21, 5, "dz3"});
  words.push_back({21, 40, "dz1 dz2 dz4"});
  return words;
}

// A document search is the one whose output rests on every find since the file's start. On a
// text of some 25 passes whose planted words fall in chunks of every kind, astride seams, in
// the first chunk and the last, the chunks' records take the search to the same end as one
// thread, whether the writer goes on over them or scans a chunk itself where a seam disagrees.
TEST(ChunkedSearch, DocumentSpanOverChunksAsOneThread) {
  std::mt19937 random(1900);
  const std::string quiet = StyledText(random, kStyles[1], 600 * 1024, false);
  const std::string quiet_long = StyledText(random, kStyles[4], 600 * 1024, false);
  struct Case {
    const char* what;
    Strings arguments;
    std::vector<Planted> words;
    const std::string* text = nullptr;
  };
  const Case cases[] = {
      {"terms in the first and the last chunk",
       {"-d", "-l", "alpha", "omega"},
       {{0, 700, "alpha"}, {kFileEnd, -300, "omega"}}},
      {"terms over several chunks, the first one found again",
       {"-d", "-l", "alpha", "omega", "delta"},
       {{3, 500, "alpha"},
        {6, 40, "delta"},
        {9, -700, "alpha"},
        {14, 90, "omega"},
        {17, 0, "alpha"}}},
      {"terms astride seams",
       {"-d", "-l", "alpha", "omega"},
       {{4, -2, "alpha"}, {5, -3, "alpha"}, {8, -4, "omega"}, {11, -1, "alpha"}}},
      {"terms at a seam, long lines",
       {"-d", "-l", "alpha", "omega"},
       {{6, 0, "alpha"}, {9, -1, "omega"}, {12, 1, "alpha"}},
       &quiet_long},
      {"both terms in one line of a later chunk",
       {"-d", "-l", "alpha", "omega"},
       {{7, 100, "alpha omega"}}},
      {"terms found only in the first chunk",
       {"-d", "-l", "alpha", "omega"},
       {{0, 900, "omega"}, {0, 9000, "alpha"}, {3, 0, "alpha"}}},
      {"one term absent", {"-d", "-l", "alpha", "zqxjv"}, {{2, 10, "alpha"}, {19, 10, "alpha"}}},
      {"no term found", {"-d", "alpha", "omega"}, {}},
      {"a term in most lines and a rare one", {"-d", "-l", "the", "omega"}, {{12, 30, "omega"}}},
      {"alternatives of one term found in other chunks",
       {"-d", "-l", "alpha/beta", "omega"},
       {{2, 10, "beta"}, {5, 10, "alpha"}, {8, 10, "beta"}, {13, 10, "omega"}}},
      {"the store filling",
       {"-d", "-l", "az1/az2/az3/az4", "bz1/bz2/bz3/bz4", "cz1/cz2/cz3/cz4", "dz1/dz2/dz3/dz4"},
       EveryPatternOfFourTerms()},
      {"option f changes nothing, option u",
       {"-d", "-f", "-u", "alpha", "omega"},
       {{3, 0, "omega"}, {10, 5, "alpha"}, {16, 5, "omega"}}},
      {"option w",
       {"-d", "-w", "-l", "alpha", "omega"},
       {{2, 10, "alphabet"},
        {5, 10, "xalpha"},
        {8, 10, " alpha "},
        {12, 10, "omegas"},
        {15, -2, " omega "}}},
      {"option c",
       {"-d", "-c", "-l", "Alpha", "omega"},
       {{2, 10, "alpha"}, {5, 10, "Alpha"}, {9, 10, "OMEGA"}, {11, 10, "omega"}}},
  };
  bool cut = false;
  for (const Case& c : cases) {
    const std::string text = WithPlanted(c.text != nullptr ? *c.text : quiet, c.words);
    for (const ChunkSpacing& spacing : {kGuessEveryPass, kLeadInEveryOtherPass}) {
      for (const Setting& setting : kSettings) {
        const ChunkRunResult one = RunOn(text, c.arguments, setting, 1, spacing);
        const ChunkRunResult many = RunOn(text, c.arguments, setting, 4, spacing);
        ExpectSameRun(one.result, many.result,
                      Describe(c.arguments, c.what, setting.what, spacing));
        cut = cut || many.bytes_read > text.size();
      }
    }
  }
  EXPECT_TRUE(cut);
}

// A read that fails in the pass where every term is found leaves the group printed and the
// failure reported; one that fails only after it is never made; one before it ends the search
// with nothing printed.
TEST(ChunkedSearch, DocumentSpanAndAFailedRead) {
  std::mt19937 random(1904);
  const std::string quiet = StyledText(random, kStyles[0], 600 * 1024, false);
  // The read of pass 11, which holds the bytes up to SeamOffset(12), fails at these; in chunks
  // of two passes, pass 10 is the first of its chunk.
  const std::size_t fails_at = SeamOffset(12) + 3;
  const std::vector<Planted> ends[] = {
      {{5, 0, "omega"}},          // in an earlier chunk
      {{10, 1000, "omega"}},      // in an earlier pass of the same chunk
      {{12, -2000, "omega"}},     // in the pass of the failure, before it
      {{12, 500, "omega"}},       // past the failure
      {{kFileEnd, -9, "omega"}},  // in the last chunk
  };
  for (const std::vector<Planted>& end : ends) {
    std::vector<Planted> words = end;
    words.push_back({2, 10, "alpha"});
    const std::string text = WithPlanted(quiet, words);
    for (const ChunkSpacing& spacing : {kGuessEveryPass, kLeadInEveryOtherPass}) {
      FinderRun runs[2];
      for (const int threads : {1, 4}) {
        FakeSystem system;
        system.files.files["d/big.txt"] = text;
        system.files.read_fails_at["d/big.txt"] = fails_at;
        system.search_threads = threads;
        system.chunk_spacing = spacing;
        runs[threads == 4] = system.Run({"-d", "-l", "alpha", "omega", "d/big.txt"});
      }
      ExpectSameRun(runs[0], runs[1],
                    "omega at pass " + std::to_string(end[0].pass) + std::to_string(end[0].shift));
    }
  }
}

// The writer short of memory for what only a search in chunks needs (the record of a chunk's
// finds in a document search, the tables the run shares with its threads): the file is
// searched as on one thread, which needs none of it.
TEST(ChunkedSearch, WriterShortOfMemoryForTheRunAsOneThread) {
  std::mt19937 random(1908);
  const std::string text = WithPlanted(StyledText(random, kStyles[0], 600 * 1024, false),
                                       {{3, 10, "alpha"}, {9, 10, "omega"}});
  for (const Strings& arguments :
       {Strings{"-d", "-l", "alpha", "omega", "d/big.txt"}, Strings{"-l", "the", "d/big.txt"}}) {
    FakeSystem plain;
    plain.files.files["d/big.txt"] = text;
    const FinderRun one = plain.Run(arguments);
    for (const std::size_t failing : {sizeof(DocumentSpanRecord), ShortOfMemory::kArrays}) {
      for (const ChunkSpacing& spacing : {kGuessEveryPass, kLeadInEveryOtherPass}) {
        FakeSystem system;
        system.files.files["d/big.txt"] = text;
        system.search_threads = 4;
        system.chunk_spacing = spacing;
        FinderRun many;
        {
          const ShortOfMemory short_of_memory(failing);
          EXPECT_NO_THROW(many = system.Run(arguments));
        }
        ExpectSameRun(
            one, many,
            Describe(arguments, failing == 0 ? "no arrays" : "no record", "file", spacing));
      }
    }
  }
}

TEST(ChunkedSearch, CtrlCAtAPauseEndsAtTheSamePoint) {
  std::mt19937 random(1936);
  std::string text = StyledText(random, kStyles[0], 500 * 1024);
  MarkSeams(random, text);
  const Setting screen{"screen", false, true};
  for (const int pause : {1, 3, 9, 17}) {
    const Strings arguments = {"-l", "gold"};
    const FinderRun one = RunOn(text, arguments, screen, 1, kGuessEveryPass, pause).result;
    EXPECT_EQ(one.status, 1) << "pause " << pause << " of " << Lines(one.out).size() / 24;
    ExpectSameRun(one, RunOn(text, arguments, screen, 4, kGuessEveryPass, pause).result,
                  "Ctrl-C at pause " + std::to_string(pause));
  }
}

// A file that grew since its size was looked at is read on to its end; one that shrank ends
// where its data does.
TEST(ChunkedSearch, FileThatGrewOrShrank) {
  std::mt19937 random(1948);
  const std::string text = StyledText(random, kStyles[1], 300 * 1024);
  for (const std::int64_t told : {std::int64_t{100 * 1024}, std::int64_t{2 * 1024 * 1024},
                                  static_cast<std::int64_t>(text.size()) + 1}) {
    for (const int threads : {1, 4}) {
      FakeSystem system;
      system.files.files["d/big.txt"] = text;
      system.files.told_size["d/big.txt"] = told;
      // Mapped as large as its open found it: copies stop where the file's bytes end.
      system.files.maps = true;
      system.search_threads = threads;
      system.chunk_spacing = kGuessEveryPass;
      FakeSystem plain;
      plain.files.files["d/big.txt"] = text;
      for (const Strings& arguments :
           {Strings{"-l", "gold", "d/big.txt"}, Strings{"gold", "d/big.txt"}}) {
        ExpectSameRun(plain.Run(arguments), system.Run(arguments),
                      "told size " + std::to_string(told));
      }
    }
  }
}

// A file mostly out of the page cache is read once, from start to end, on one thread; one
// mostly in it, or whose share cannot be told, in chunks. The output is the same every way.
TEST(ChunkedSearch, FileOutOfThePageCacheOnOneThread) {
  std::mt19937 random(1956);
  const std::string text = StyledText(random, kStyles[0], 400 * 1024);
  FakeSystem plain;
  plain.files.files["d/big.txt"] = text;
  const Strings arguments{"-l", "gold", "record", "d/big.txt"};
  const FinderRun one = plain.Run(arguments);
  const struct {
    int cached_percent;
    bool cut;
  } cases[] = {{0, false},
               {kLeastCachedPercentForChunks - 1, false},
               {kLeastCachedPercentForChunks, true},
               {100, true},
               {-1, true}};
  for (const auto& c : cases) {
    FakeSystem system;
    system.files.files["d/big.txt"] = text;
    system.files.cached_percent = c.cached_percent;
    system.search_threads = 4;
    system.chunk_spacing = kLeadInEveryOtherPass;
    const std::string what = "cached " + std::to_string(c.cached_percent) + "%";
    ExpectSameRun(one, system.Run(arguments), what);
    // The lead-ins read some passes twice.
    EXPECT_EQ(system.files.bytes_read() > text.size(), c.cut) << what;
  }
}

// A read that fails, a thread short of memory or of descriptors: the output stands as with one
// thread, up to the same byte.
TEST(ChunkedSearch, FailuresOnTheWayAsOneThread) {
  std::mt19937 random(1952);
  std::string text = StyledText(random, kStyles[0], 500 * 1024);
  MarkSeams(random, text);
  // The last missing term of a document span, which one thread finds at the file's end.
  text = WithPlanted(text, {{kFileEnd, -200, "zqxjv"}});
  struct Case {
    const char* what;
    std::size_t read_fails_at;
    std::size_t short_of_memory_at;
    std::size_t most_open;
  };
  const std::size_t kNever = static_cast<std::size_t>(-1);
  const Case cases[] = {
      {"a read fails past the middle", SeamOffset(11) + 3, kNever, kNever},
      {"a read fails at a seam", SeamOffset(4) + kCarriedBytes - 3096, kNever, kNever},
      {"no memory on the searching threads", kNever, 200 * 1024, kNever},
      {"no memory at their start", kNever, 0, kNever},
      {"one file open at once at most", kNever, kNever, 1},
      {"two files open at once at most", kNever, kNever, 2},
  };
  for (const auto& c : cases) {
    for (const Strings& arguments : {Strings{"-l", "gold"}, Strings{"-a", "-t", "gold", "the"},
                                     Strings{"-u", "gold"}, Strings{"-d", "-l", "gold", "zqxjv"}}) {
      FakeSystem plain;
      plain.files.files["d/big.txt"] = text;
      plain.keyboard.present = true;
      FakeSystem system;
      system.files.files["d/big.txt"] = text;
      system.keyboard.present = true;
      system.search_threads = 4;
      system.chunk_spacing = kGuessEveryPass;
      for (FakeSystem* s : {&plain, &system}) {
        if (c.read_fails_at != kNever) s->files.read_fails_at["d/big.txt"] = c.read_fails_at;
        s->files.most_open = c.most_open;
      }
      if (c.short_of_memory_at != kNever) {
        system.files.short_of_memory_at["d/big.txt"] = c.short_of_memory_at;
      }
      Strings with_file = arguments;
      with_file.push_back("d/big.txt");
      ExpectSameRun(plain.Run(with_file), system.Run(with_file), c.what);
    }
  }
}

// A searching thread that runs short of memory half-way through a chunk whose lines it has
// begun to hand over: the writer scans the chunk again itself and skips exactly the lines
// written already, whether they came formatted, formatted but for the number, or as events.
TEST(ChunkedSearch, ShortOfMemoryInTheMiddleOfAChunkWithLinesHandedOver) {
  std::mt19937 random(1960);
  // "the" stands in most lines, so that a chunk of eight passes hands over its lines in many
  // pieces before the thread's second block read, where it runs short.
  const std::string text = StyledText(random, kStyles[0], 700 * 1024);
  const ChunkSpacing spacing{8, 0, true, 8};
  const Strings argument_sets[] = {
      {"the"}, {"-u", "the"}, {"-l", "the"}, {"-a", "-l", "the", "of"}};
  for (const Setting& setting : kSettings) {
    for (const Strings& arguments : argument_sets) {
      FinderRun runs[2];
      for (const int threads : {1, 4}) {
        FakeSystem system;
        system.files.files["d/big.txt"] = text;
        system.search_threads = threads;
        system.chunk_spacing = spacing;
        system.files.short_of_memory_at["d/big.txt"] = 10 * kRefillBytes;
        SetOutput(system, setting);
        Strings with_file = arguments;
        with_file.push_back("d/big.txt");
        runs[threads == 4] = system.Run(with_file);
      }
      ExpectSameRun(runs[0], runs[1], Describe(arguments, "dense", setting.what, spacing));
    }
  }
}

// Ctrl-C during the scan ends it where the scans had come to: what is written is what one
// thread would have written had the Ctrl-C come at some point of its scan.
TEST(ChunkedSearch, CtrlCDuringTheScanKeepsWhatWasFound) {
  std::mt19937 random(1956);
  std::string text = StyledText(random, kStyles[0], 500 * 1024);
  MarkSeams(random, text);
  // A document search that one thread ends at its last pass.
  const std::string document_text = WithPlanted(text, {{kFileEnd, -200, "zqxjv"}});
  for (const Strings& arguments :
       {Strings{"-l", "gold", "d/big.txt"}, Strings{"-u", "gold", "d/big.txt"},
        Strings{"-d", "-l", "gold", "zqxjv", "d/big.txt"}}) {
    const std::string& searched = arguments[0] == "-d" ? document_text : text;
    FakeSystem plain;
    plain.files.files["d/big.txt"] = searched;
    const FinderRun whole = plain.Run(arguments);
    for (const std::size_t pass : {1, 2, 7, 15}) {
      FakeSystem system;
      system.files.files["d/big.txt"] = searched;
      system.files.interrupt_at["d/big.txt"] = SeamOffset(pass) + pass % 3;
      system.search_threads = 4;
      system.chunk_spacing = kLeadInEveryOtherPass;
      const FinderRun run = system.Run(arguments);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "");
      ASSERT_LE(run.out.size(), whole.out.size());
      EXPECT_TRUE(whole.out.compare(0, run.out.size(), run.out) == 0)
          << arguments[0] << ", Ctrl-C at pass " << pass;
      EXPECT_TRUE(run.out.empty() || run.out.ends_with("\r\n"));
    }
  }
}

TEST(ChunkedSearch, SeamsCompareWhatTheRestOfTheScanReads) {
  PassSeam a;
  a.pass = 5;
  a.cursor.pos = 3096;
  a.cursor.line_start = 3000;
  for (std::size_t i = 0; i < kCarriedBytes; ++i) a.carried[i] = static_cast<unsigned char>(i);
  PassSeam b = a;
  b.cursor.line_number = 77;  // counted from another start
  b.carried[2998] ^= 1;       // before the byte before the line
  EXPECT_TRUE(SameCourse(a, b, false));
  b.carried[2999] ^= 1;  // the byte before the line: a whole-word test reads it
  EXPECT_FALSE(SameCourse(a, b, false));
  b = a;
  b.carried[kCarriedBytes - 1] = ' ';
  EXPECT_FALSE(SameCourse(a, b, false));
  b = a;
  b.cursor.pos = 3097;
  EXPECT_FALSE(SameCourse(a, b, false));
  b = a;
  b.cursor.line_start = 2000;
  EXPECT_FALSE(SameCourse(a, b, false));
  b = a;
  b.pass = 6;
  EXPECT_FALSE(SameCourse(a, b, false));

  // In a window search the ring is part of the seam, and its oldest line is read from.
  a.cursor.line_number = 40;
  a.windows.ring[kRingSlots - 2] = RingSlot{2000, 1, 39, true};
  a.windows.ring[kRingSlots - 1] = RingSlot{3000, 2, 40, false};
  b = a;
  b.cursor.line_number = 7;
  b.windows.ring[kRingSlots - 2].line_number = 6;
  b.windows.ring[kRingSlots - 1].line_number = 7;
  EXPECT_TRUE(SameCourse(a, b, true));
  b.carried[2500] ^= 1;
  EXPECT_TRUE(SameCourse(a, b, false));
  EXPECT_FALSE(SameCourse(a, b, true));
  b = a;
  b.windows.ring[kRingSlots - 2].shown = false;
  EXPECT_FALSE(SameCourse(a, b, true));
  b = a;
  b.windows.ring[kRingSlots - 1].mask = 3;
  EXPECT_FALSE(SameCourse(a, b, true));
  b = a;
  b.windows.pending = true;
  EXPECT_FALSE(SameCourse(a, b, true));
  EXPECT_TRUE(SameCourse(a, b, false));
}

}  // namespace
}  // namespace sft
