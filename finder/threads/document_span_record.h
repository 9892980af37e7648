// What a document search finds in one chunk of a file searched in chunks (chunked_search.h):
// recorded by the chunk's searching thread, so that the writer goes on with the search over the
// chunk without scanning it, whatever was found before it.
//
// A document search ends its file at the first find after which every term has been found
// since the file's start, and prints the lines it has stored then: for each pattern, the last
// line it was found in. A chunk cannot know what was found before it. But the terms found grow
// with every find, and over the chunk they grow only at the first find of a term in it: so
// whatever came before, the file's search ends in the chunk, if it does, at one of those finds,
// at most one for each term. The record keeps, for each of them, what the chunk puts into the
// store up to it (each pattern's last line up to that find), and what it puts there in all,
// for a search that does not end in it. So it holds at most one store for each term and one
// more, however large the chunk and however many finds it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "finder/base/bounds.h"
#include "finder/scan/and_search.h"
#include "finder/scan/scanner.h"

namespace sft {

class DocumentSpanRecord final : public DocumentFinds {
 public:
  // The longest record as AppendTo writes it.
  static constexpr std::size_t kMostBytes =
      sizeof(std::uint64_t) + 1 +
      (kMaxPatterns + 1) * (2 * sizeof(std::uint16_t) + 2 * sizeof(std::uint64_t) +
                            kMaxPatterns * kDocumentEntryBytes);

  // Forgets every find: the chunk begins here.
  void Clear();
  // A find of pattern `pattern`, whose term has the bits `terms`, in `line` (the copied hit
  // line), whose number is counted from the chunk's start, in pass `pass` of the file.
  void Found(int pattern, std::uint16_t terms, const unsigned char* line, std::uint64_t line_number,
             std::uint64_t pass) override;
  // The chunk's scan ended in pass `pass`.
  void EndedInPass(std::uint64_t pass) { end_pass_ = pass; }

  // The record as bytes, appended to `to` (at most kMostBytes), and read back; false, with the
  // record unchanged, where `bytes` are not a whole record.
  void AppendTo(std::string& to) const;
  bool ReadFrom(std::string_view bytes);

  // Where the file's search ends in the chunk: the line number of the find of the last missing
  // term, counted from the chunk's start, and whether it lies in the pass the chunk's scan
  // ended in.
  struct Ending {
    bool found = false;
    std::uint64_t line_number = 0;
    bool in_last_pass = false;
  };
  // Goes on with the search over the chunk from `store`, as the chunk's start finds it: leaves
  // it as the chunk's end does, or, where the search ends in the chunk, as the find that ends
  // it does, every term found, its lines not printed yet.
  Ending Continue(DocumentStore& store, std::uint16_t all_terms) const;

 private:
  // What the chunk has put into the store up to one of its finds: the lines of the patterns
  // in `patterns`, and the terms in `store.mask`.
  struct StoredUpTo {
    DocumentStore store;
    std::uint16_t patterns = 0;
    std::uint64_t line_number = 0;
    std::uint64_t pass = 0;
  };
  static void Overlay(DocumentStore& store, const StoredUpTo& from);
  static void AppendStored(std::string& to, const StoredUpTo& stored);

  // At the first find of each term in the chunk, in order; at most one for each term.
  StoredUpTo firsts_[kMaxPatterns];
  int first_count_ = 0;
  StoredUpTo all_;  // up to the chunk's last find
  std::uint64_t end_pass_ = 0;
};

}  // namespace sft
