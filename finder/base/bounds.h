// Every fixed size of the finder, in one place: what each bounds, and why it has its value.
// Several of them (the buffer, the break limit, the look-ahead, the hit reach) decide where
// long lines are broken or cut, and so which line numbers and texts are printed: they are
// part of the output, and changing one changes what a search shows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sft {

// Command line.
// Arguments counted with argument 0: options, key words and the file name take at most 14
// after the program name; a longer list is refused before anything is searched.
inline constexpr int kMaxArgumentCount = 15;
// Patterns in all, over every key word and alternative: one bit each in the 16-bit term masks.
inline constexpr int kMaxPatterns = 16;
// Characters of one pattern: a table entry of 32 bytes with its NUL.
inline constexpr int kMaxPatternLength = 31;
// Lines of the largest window (the current line and the 14 before it); larger window numbers
// mean this one. The window ring (kRingSlots) holds it.
inline constexpr int kMaxWindowSize = 15;
// Longest file-name argument accepted: the platform's path limit.
inline constexpr std::size_t kMaxPathLength = 4096;
// The records of a directory listing read from the system at one call: some 4,000 names.
inline constexpr std::size_t kListingBufferBytes = 128 * 1024;
// A key word whose every character ends up in some pattern cannot be longer than this: 16
// alternatives of 31 characters, each character possibly written as "//", 15 separators and
// an opening and a closing quote. Anything longer is refused before it is split.
inline constexpr std::size_t kMaxKeywordLength =
    kMaxPatterns * kMaxPatternLength * 2 + (kMaxPatterns - 1) + 2;

// File scanner.
// The one buffer that holds file text: the first read fills it, every later read refills all
// but the carried bytes. Each pass starts its break limit afresh, so where the refills fall
// shows in how long lines are broken: 28,160 (4,096 carried and 47 blocks of 512 read) is
// part of the output, not a figure to tune.
inline constexpr std::size_t kScanBufferSize = 28160;
// Zero bytes behind the buffer: a pattern compare, a look-ahead or a word test that starts
// before the end of the data may read this far past it, and so may the stop search, whose
// reach past a block (kStopReadsPast) is checked against this below.
inline constexpr std::size_t kScanGuardBytes = 256;
// Bytes moved from the buffer's end to its start at each refill. The pass stopped
// kScanEndMargin bytes before the end of the data, so the scan goes on inside them, and they
// keep the lines of a window (the current line and up to 15 before it) in the buffer as long
// as those average under about 190 characters; a line start that falls off is set to the
// buffer's start.
inline constexpr std::size_t kCarriedBytes = 4096;
// Bytes read at each refill, and the distance every position in the buffer moves back.
inline constexpr std::size_t kRefillBytes = kScanBufferSize - kCarriedBytes;
// Where a pass over a full buffer stops before the end of the data: a match (31 bytes), a
// look-ahead (59) or a line copy (105 past the match) started before that point finds real
// file data after it. 1,000 leaves room for each of them many times over and stays well
// inside the carried bytes.
inline constexpr std::size_t kScanEndMargin = 1000;
// The binary test looks at the first 512 bytes of a file (or all of a shorter one) ...
inline constexpr std::size_t kBinaryTestBytes = 512;
// ... and counts the bytes below TAB, which text does not use, and those of 128 and above.
// Every byte from TAB to 127 counts as text.
inline constexpr unsigned kBinaryBelow = 9;
inline constexpr unsigned kBinaryFrom = 128;
// Counted bytes that make a file binary: about one in 24 of the examined bytes, so that a
// text with a few stray control bytes or accented letters is still searched.
inline constexpr int kBinaryThreshold = 21;
// Distance of the break limit from its anchor (the last byte of the line end before the line,
// or where the pass began): the first blank that can become a line end is the line's 100th
// character, so every line of 99 characters or fewer stays whole, whatever its blanks.
inline constexpr std::size_t kBreakDistance = 99;
// Bytes after an ordinary byte at or past the break limit that are searched for the blank to
// break the line at. It stops at a carriage return, not at a line feed, so after a line feed
// it may reach this far into the next line; which blank it takes there is part of the output.
inline constexpr std::size_t kLookAheadBytes = 59;
// How far past the start of a match a reported line is copied at most. Being more than the
// 79 characters printed, the cut never shortens what is printed of a line; where it falls
// still shows, since in a search for any term the rest of the line is scanned as a line of its
// own, with the next line number.
inline constexpr std::size_t kHitReach = 105;
// Characters a copied line holds. A copy can reach past this only in text with runs of more
// than 59 bytes without a blank, which the long-line break cannot split; it stops here, more
// than twice what is printed, and the line-AND test reads all of it.
inline constexpr std::size_t kHitLineCapacity = 180;

// Stop search (stop_search.h).
// Bytes of text that one stop search looks at: one bit each in a 64-bit mask.
inline constexpr std::size_t kStopBlock = 64;
// How far past its block one stop search may read: the place of a pattern's later character
// tested, counted from its first.
inline constexpr std::size_t kStopReadsPast = 32;
// Line starts that a run of quiet blocks logs in window mode, the last ones of the run: the
// window ring takes the last kRingSlots of them.
inline constexpr std::size_t kLoggedLineStarts = 16;

// Windows and document span.
// Line slots of the window ring: the current line and the 15 before it, which holds the
// largest window; a power of two.
inline constexpr int kRingSlots = 16;
// One stored line of the document span: as many characters as a reported line prints, and a
// NUL.
inline constexpr std::size_t kDocumentEntryBytes = 80;

// Searching many files at once. At most this many searching threads, whatever the processor
// count or the setting asks for.
inline constexpr int kMaxSearchThreads = 16;
// A file is started at most this many files after the one being written: enough that what
// bounds the threads running ahead is the output they hold (kHeldOutputBytes), not a count of
// small files that hold little or none.
inline constexpr std::size_t kFilesAhead = 1024;
// A searching thread hands its output over in pieces of about this size (a line at a time
// while the lines reach a screen).
inline constexpr std::size_t kOutputPieceBytes = 32 * 1024;
// Output held for files whose turn has not come, all together: past it their threads wait.
// With a piece on its way for each thread and the lines of the file being written, it keeps
// the run on 15 threads within 16 MiB; a writer that keeps up needs far less held ahead.
inline constexpr std::size_t kHeldOutputBytes = 2 * 1024 * 1024;
// Output of the file being written that the writing thread has not taken yet.
inline constexpr std::size_t kTurnHeldBytes = 256 * 1024;
// Files that a thread waiting for one to take finds room for when it is woken, at least, where
// the files it may run ahead allow it: woken at every file, the threads of a chunk run that had
// caught up with the writer woke all at each chunk and stayed in step with it. Measured on 15
// threads over 1 GiB with a rare word, a run then took 70 to 120 ms against 10 ms, with some
// 14,000 wake-ups against 400.
inline constexpr std::size_t kLeastWindowStep = 8;
// How long, in microseconds, one of the threads waiting for a file to take watches the turn
// itself before it sleeps, and wakes the others when there is room: so the writer, which must
// keep up with every searching thread, need not pay for their wake-ups. Over 20,000 files of
// 10 KB on 15 threads the writer woke them some 1,000 times, most of its time went into those
// wake-ups, and a run took 26 to 34 ms; watched so, 19 to 21 ms.
inline constexpr int kWatchMicroseconds = 200;

// The stack of a searching thread: its scan keeps its buffers on the heap, and needs a few
// dozen KiB of it at most (tests under AddressSanitizer pass with 256 KiB).
inline constexpr std::size_t kSearchThreadStackBytes = 1024 * 1024;

// Searching one large file on several threads at once. A chunk is this many passes (about
// 375 KiB): each costs a lead-in pass more, so a chunk is many passes long, and there are
// many chunks in a file worth cutting, so that the threads finish near together. Where nearly
// every line is reported, the output held ahead (kHeldOutputBytes) has to hold the chunks
// finished while the writer writes one, which grows with the chunk: in chunks of 32 passes a
// 256 MiB file of such lines took 0.4 to 0.7 of one thread's time on 15 processors, in chunks
// of 16, 0.3 to 0.5. Searches for a rare word or a window took the same in either, at 40 MiB
// and at 256 MiB; in chunks of 64 they took 0.53 to 0.70.
inline constexpr std::uint64_t kChunkPasses = 16;
// Passes of every chunk after the first where the first held fewer finds than passes: where
// little is reported, the held output bounds nothing, and what each chunk costs besides its
// scan (its lead-in, its start, its hand-over and the writer's part) is what counts. On 15
// processors, 1 GiB with a rare word took 147 ms of processor time in chunks of 16 passes, 141
// in chunks of 32, 127 in chunks of 64 and 125 in chunks of 128, and 28.6 ms against 27.2 ms
// of wall time in 16 and 64 (a document span, 24.0 against 20.3); a search of 256 MiB where
// most lines are reported took 97, 112 and 156 ms in chunks of 16, 32 and 64, which is why
// the first chunk decides.
inline constexpr std::uint64_t kSparseChunkPasses = 64;
// Files smaller than this are searched on one thread: below it the threads' start, the
// lead-ins and the reads of each thread cost about what they save. Measured on 15
// processors (medians of 21 runs side by side), rare words, a line AND, a window, a frequent
// word and a document span took 0.82, 0.81, 0.69, 0.58 and 0.99 of one thread's time at
// 16 MiB, 0.75, 0.66, 0.56, 0.50 and 0.78 at 24 MiB, and 1.00, 0.87, 0.75, 0.66 and 0.97 at
// 12 MiB; at 8 MiB rare words and a document span took 1.17 and 1.07.
inline constexpr std::int64_t kLeastChunkedBytes = 16 * 1024 * 1024;
// A file of which less than this share (in percent) is in the page cache is searched on one
// thread, where the system tells the share: one reader from start to end gets the system's
// read-ahead in its largest windows, while the chunks' readers each start it anew and get in
// each other's way. Measured on 15 processors with a 256 MiB file just dropped from the page
// cache, the search in chunks took 1.7 to 2.3 times as long as on one thread, and 15 threads
// that each read their own slice through, 1.2 to 1.4 times.
inline constexpr int kLeastCachedPercentForChunks = 50;
// The share is told from this many ranges of the file of this size each, spread evenly over it
// (all of a file of at most 4 MiB): a look at every page of a file of 1 GiB in the page cache
// took 0.38 ms before its search could begin, one at these 0.012 ms.
inline constexpr std::uint64_t kCachedShareSamples = 16;
inline constexpr std::uint64_t kCachedShareSampleBytes = 256 * 1024;

// Reading a file by copying from its map (FileSystem::Map). Measured on one thread over 1 GiB
// held in the page cache in large folios, the scan took 0.93 of its time when read. The first
// megabytes of a file that the system's read-ahead brought in are in small folios, which cost
// a fault for every 64 KiB or so: from a map they are slower than read, so a file is read up
// to kMapCopiedFrom, and only a file of at least kLeastMappedBytes is mapped.
inline constexpr std::int64_t kLeastMappedBytes = 32 * 1024 * 1024;
inline constexpr std::uint64_t kMapCopiedFrom = 16 * 1024 * 1024;
// Copies from a map are judged in steps of this many bytes: a step with more page faults than
// kMostMapFaultsPerStep (folios of less than 512 KiB on average) shows that the map does not
// pay there, and the file is read for kMapReadAfterLoss bytes, twice as far after each such
// step in a row, before it is copied from the map again. At each step the pages copied from
// are dropped from the map, so that they do not count as the process's memory.
inline constexpr std::uint64_t kMapStepBytes = 2 * 1024 * 1024;
inline constexpr long kMostMapFaultsPerStep = 4;
inline constexpr std::uint64_t kMapReadAfterLoss = 16 * 1024 * 1024;
// A file of which less than this share (in percent) is in the page cache is read, not mapped.
inline constexpr int kLeastCachedPercentForMaps = 50;

// Output and paging.
// Characters of a line's text printed at most: the text alone fits one 80-column row.
inline constexpr std::size_t kPrintedTextLength = 79;
// Rows printed before "-- More --": a 25-row screen less the row of the prompt.
inline constexpr int kPageLines = 24;
// Columns of the screen: a printed line longer than this counts as two rows of the page.
inline constexpr std::size_t kScreenWidth = 80;
// Keys typed ahead that the keyboard keeps for the pauses; older ones are dropped, as no one
// types that far ahead.
inline constexpr std::size_t kKeysKept = 4096;
// Milliseconds that a pause waits for a key before it looks at the Ctrl-C flag again: a
// Ctrl-C that comes between the look and the start of the wait does not cut the wait short.
inline constexpr int kKeyWaitMilliseconds = 100;

static_assert(kRingSlots >= kMaxWindowSize, "the window ring holds the largest window");
static_assert(kLoggedLineStarts >= kRingSlots,
              "the line-start log of a run of quiet blocks holds every line the ring keeps");
static_assert(kStopReadsPast >= kMaxPatternLength - 1,
              "a stop search reads every character of a pattern that starts in its block");
static_assert(kScanGuardBytes >= kStopBlock + kStopReadsPast,
              "a stop search from the last byte of the data stays inside the buffer");
static_assert(kScanEndMargin + kMaxPatternLength + kHitReach < kCarriedBytes,
              "the next pass resumes inside the carried bytes");
static_assert(kDocumentEntryBytes == kPrintedTextLength + 1, "a stored line prints whole");

}  // namespace sft
