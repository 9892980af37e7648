/*
 * Takes a snapshot of the stored lines at each find that brings a new term, so that Continue can
 * lay one snapshot over a caller's store instead of replaying the finds. Clear, Found and
 * EndedInPass fill a record in that order; AppendTo and ReadFrom carry it as bytes. Writer and
 * reader must agree field by field, since the bytes hold no tags or version.
 */
#include "finder/threads/document_span_record.h"

#include <cassert>
#include <cstring>

namespace sft {

namespace {

template <typename Value>
void AppendValue(std::string& to, Value value) {
  // Raw object bytes, in the machine's own byte order, so Value must be trivially copyable.
  to.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads a record's bytes in order; once a read finds too few, every later one fails too.
class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : rest_(bytes) {}
  template <typename Value>
  bool Read(Value& value) {
    if (rest_.size() < sizeof value) return Fail();
    std::memcpy(&value, rest_.data(), sizeof value);
    rest_.remove_prefix(sizeof value);
    return true;
  }
  bool ReadText(char* into, std::size_t length) {
    if (rest_.size() < length) return Fail();
    std::memcpy(into, rest_.data(), length);
    rest_.remove_prefix(length);
    return true;
  }
  bool AtEnd() const { return rest_.empty(); }

 private:
  bool Fail() {
    rest_ = {};
    return false;
  }
  std::string_view rest_;
};

template <typename Stored>
bool ReadStored(RecordReader& reader, Stored& stored) {
  // ReadText copies no terminator, so what follows each line in its entry is what this reset left
  // there.
  stored = Stored{};
  if (!reader.Read(stored.store.mask) || !reader.Read(stored.patterns) ||
      !reader.Read(stored.line_number) || !reader.Read(stored.pass)) {
    return false;
  }
  for (int k = 0; k < kMaxPatterns; ++k) {
    if (((stored.patterns >> k) & 1) == 0) continue;
    unsigned char length = 0;
    // A length equal to the entry size is refused too, as it would leave no byte for a terminator.
    // Zero is valid: an empty line still replaces an older one.
    if (!reader.Read(length) || length >= kDocumentEntryBytes ||
        !reader.ReadText(stored.store.lines[k], length)) {
      return false;
    }
  }
  return true;
}

}  // namespace

void DocumentSpanRecord::Clear() {
  // The old snapshots stay in firsts_; the count alone says which are valid.
  first_count_ = 0;
  all_ = StoredUpTo{};
  end_pass_ = 0;
}

void DocumentSpanRecord::Found(int pattern, std::uint16_t terms, const unsigned char* line,
                               std::uint64_t line_number, std::uint64_t pass) {
  const std::uint16_t before = all_.store.mask;
  all_.store.Store(pattern, terms, line);
  all_.patterns |= static_cast<std::uint16_t>(1u << pattern);
  // With terms 1, 2, 1 found in turn, the masks are 1, 3, 3: two snapshots, and the third find
  // changes only all_.
  if (all_.store.mask == before) return;
  // Each first find of a term adds a bit of the 16-bit mask.
  assert(first_count_ < kMaxPatterns);
  StoredUpTo& first = firsts_[first_count_++];
  first = all_;
  first.line_number = line_number;
  first.pass = pass;
}

void DocumentSpanRecord::AppendTo(std::string& to) const {
  const std::size_t start = to.size();
  AppendValue(to, end_pass_);
  AppendValue(to, static_cast<unsigned char>(first_count_));
  for (int i = 0; i < first_count_; ++i) AppendStored(to, firsts_[i]);
  AppendStored(to, all_);
  assert(to.size() - start <= kMostBytes);
  static_cast<void>(start);
}

void DocumentSpanRecord::AppendStored(std::string& to, const StoredUpTo& stored) {
  AppendValue(to, stored.store.mask);
  AppendValue(to, stored.patterns);
  AppendValue(to, stored.line_number);
  AppendValue(to, stored.pass);
  for (int k = 0; k < kMaxPatterns; ++k) {
    if (((stored.patterns >> k) & 1) == 0) continue;
    const char* line = stored.store.lines[k];
    // Capped to pass the reader's length check.
    const auto length = static_cast<unsigned char>(strnlen(line, kDocumentEntryBytes - 1));
    AppendValue(to, length);
    to.append(line, length);
  }
}

bool DocumentSpanRecord::ReadFrom(std::string_view bytes) {
  RecordReader reader(bytes);
  DocumentSpanRecord read;
  unsigned char count = 0;
  // The count is checked before it can index firsts_.
  if (!reader.Read(read.end_pass_) || !reader.Read(count) || count > kMaxPatterns) return false;
  read.first_count_ = count;
  for (int i = 0; i < read.first_count_; ++i) {
    if (!ReadStored(reader, read.firsts_[i])) return false;
  }
  if (!ReadStored(reader, read.all_) || !reader.AtEnd()) return false;
  *this = read;
  return true;
}

DocumentSpanRecord::Ending DocumentSpanRecord::Continue(DocumentStore& store,
                                                        std::uint16_t all_terms) const {
  for (int i = 0; i < first_count_; ++i) {
    const StoredUpTo& first = firsts_[i];
    // Masks only grow from one snapshot to the next, so the first match is the earliest. With
    // store.mask 1, all_terms 7 and snapshots 2 and 6, 1|2 is 3 and goes on, 1|6 is 7 and ends.
    if ((store.mask | first.store.mask) != all_terms) continue;
    Overlay(store, first);
    return Ending{true, first.line_number, first.pass == end_pass_};
  }
  Overlay(store, all_);
  return Ending{};
}

void DocumentSpanRecord::Overlay(DocumentStore& store, const StoredUpTo& from) {
  for (int k = 0; k < kMaxPatterns; ++k) {
    if (((from.patterns >> k) & 1) != 0) {
      // Patterns without a bit keep the caller's line.
      std::memcpy(store.lines[k], from.store.lines[k], kDocumentEntryBytes);
    }
  }
  store.mask |= from.store.mask;
}

}  // namespace sft
