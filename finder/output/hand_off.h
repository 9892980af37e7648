// The one format of everything a thread that searches ahead of the writer hands to it: a run
// of events, each its kind (one byte), the length of its payload (four bytes, lowest first)
// and the payload. Numbers in a payload are eight bytes, lowest first; a record (a chunk's
// seam, say) is the bytes of a trivially copyable value, read back on the same machine by the
// same program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace sft {

enum class HandOff : char {
  // A line for the writer to print, counted for paging and copied to the screen: its text.
  kLine = 'L',
  // A reported line for the writer to format: its number (8 bytes), then its text (at most
  // kPrintedTextLength bytes).
  kHit = 'H',
  // Whole lines as the writer's stream writes them: how many (8 bytes), then their bytes.
  kFinished = 'F',
  // A numbered line made but for its display prefix and number, which the writer puts in
  // front: the number (8 bytes), then what follows it.
  kAfterNumber = '#',
  // Text for the error stream.
  kErrorText = 'E',
  // Where a chunk's lead-in ended in step (a record), or that it did not (no payload).
  kLeadIn = 'S',
  kNoLeadIn = 'N',
  // What a document search found in a chunk, in the form of its own record (its bytes).
  kDocumentSpan = 'D',
  // How a chunk's scan ended: a record.
  kChunkEnd = 'C',
};

// The longest payload the four bytes of its length can tell. Every event is far shorter: a
// line, or a piece's worth of lines (kOutputPieceBytes and one line more).
inline constexpr std::size_t kMostPayloadBytes = std::numeric_limits<std::uint32_t>::max();
inline constexpr std::size_t kEventHeadBytes = 1 + 4;
inline constexpr std::size_t kNumberBytes = 8;

// Appends an event whose payload is `text`, or `number` followed by `text`.
void AppendEvent(std::string& to, HandOff kind, std::string_view text);
void AppendNumbered(std::string& to, HandOff kind, std::uint64_t number, std::string_view text);

template <typename Record>
void AppendRecord(std::string& to, HandOff kind, const Record& record) {
  static_assert(std::is_trivially_copyable_v<Record>, "a record is handed over as its bytes");
  AppendEvent(to, kind, std::string_view(reinterpret_cast<const char*>(&record), sizeof record));
}

// An event read back: its kind and payload.
struct Event {
  HandOff kind;
  std::string_view payload;
  // For kHit, kFinished and kAfterNumber: the number in front, and the text after it.
  std::uint64_t Number() const;
  std::string_view Text() const;
  // For a record: false where the payload is not one of its size.
  template <typename Record>
  bool Read(Record& record) const {
    static_assert(std::is_trivially_copyable_v<Record>, "a record is handed over as its bytes");
    if (payload.size() != sizeof record) return false;
    std::memcpy(&record, payload.data(), sizeof record);
    return true;
  }
};

// Reads the events of a piece in order. A piece cut short (it never is) ends there.
class EventReader {
 public:
  explicit EventReader(std::string_view piece) : rest_(piece) {}
  // False at the end.
  bool Next(Event& event);

 private:
  std::string_view rest_;
};

// A run of whole lines as the writer's stream writes them (kFinished), growing line by line
// at the end of a piece and closed (its count and length filled in) once no line follows.
class FinishedRun {
 public:
  bool open() const { return at_ != kNone; }
  // Opens a run at the end of `in` where none is open.
  void Open(std::string& in);
  void CountLine() { ++lines_; }
  void Close(std::string& in);

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t at_ = kNone;
  std::uint64_t lines_ = 0;
};

}  // namespace sft
