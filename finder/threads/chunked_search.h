// One large file searched on several threads at once, cut into chunks of whole passes, its
// output written in file order by the thread that searches it: byte for byte what one thread
// writes, with every pause, interrupt, write error and early end at the same point.
//
// The writer scans the first chunk itself while the searching threads take the others, each
// into a scanner of its own. A chunk's scan needs the state the file's scan has where the
// chunk begins, and only the scan before it can tell that state for sure. So a searching
// thread begins one pass early, the lead-in: it fills the buffer as the pass before the chunk
// finds it, guesses where that pass begins (at the scan end of the pass before it, in the
// line after the last line end before it) and scans the pass with its output thrown away. By
// the end of the lead-in its scan has almost always fallen into step with the file's: a line
// end that ends a short line leaves nothing of what came before it in the state. What it
// found where the lead-in ends, the seam, is compared with what the scan before the chunk
// found there (PassSeam, SameCourse): where they agree, the chunk's output is the file's,
// but for line numbers, which the chunk counts from the seam and the writer adds up; where
// they differ, the writer throws the chunk's output away and scans the chunk itself, from the
// seam as it truly is.
//
// A window search carries the ring of lines across a seam: it is part of the seam. A document
// search carries the lines it has stored since the file's start and the terms found, which a
// chunk cannot know; but neither changes the course of its scan, only what it prints and where
// it ends the file. So a chunk's scan records its finds instead (document_span_record.h), and
// the writer goes on with the search over that record from what it has stored, as the scan of
// the chunk would have.
#pragma once

#include <cstdint>
#include <string>

#include "finder/base/bounds.h"
#include "finder/base/platform.h"
#include "finder/output/printer.h"
#include "finder/query/search_query.h"
#include "finder/scan/scanner.h"
#include "finder/simd/scan_cursor.h"

namespace sft {

// Where the chunks of a file are cut: every `passes` passes, in files of at least
// `least_bytes`; every `sparse_passes` passes after the first chunk where that held fewer finds
// than passes (at least `passes`). Tests cut small files into many chunks, and begin chunks
// without a lead-in (their scan begins at the guess), so that seams often disagree.
struct ChunkSpacing {
  std::uint64_t passes = kChunkPasses;
  std::int64_t least_bytes = kLeastChunkedBytes;
  bool lead_in = true;
  std::uint64_t sparse_passes = kSparseChunkPasses;
};

// Whether two scans that stand at these seams go on alike, line numbers aside: the rest of a
// scan reads nothing of the carried bytes before the current line's start and the scan
// position, but the byte before the line (a whole-word test at its first byte); in a window
// search (`windows`) the ring must agree too, and a window prints its lines from their starts.
bool SameCourse(const PassSeam& a, const PassSeam& b, bool windows);

class ChunkedSearch : public Scanner::RestOfFile {
 public:
  ChunkedSearch(const SearchQuery& query, FileSystem& files, ThreadStarts& starts, Printer& printer,
                int threads, ChunkSpacing spacing)
      : query_(query),
        files_(files),
        starts_(starts),
        printer_(printer),
        threads_(threads),
        spacing_(spacing) {}

  // Whether a search on this many threads is worth cutting: at least two threads to search
  // besides the writer, which has the first chunk and the writing to do.
  static bool Suits(int threads);

  // Scans the rest of the file in chunks, through `scanner`, whose file has just begun on
  // `handle`, and writes its output through `printer`, the scanner's own; false, with nothing done,
  // where the file is too small or cannot be read in chunks.
  bool Scan(Scanner& scanner, int handle, const std::string& path) override;

 private:
  const SearchQuery query_;
  FileSystem& files_;
  ThreadStarts& starts_;
  Printer& printer_;
  const int threads_;
  const ChunkSpacing spacing_;
};

}  // namespace sft
