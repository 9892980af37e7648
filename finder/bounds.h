// Every fixed size of the finder, in one place.
#pragma once

#include <cstddef>

namespace sft {

// Command line: argument 0 and at most 14 more.
inline constexpr int kMaxArgumentCount = 15;
inline constexpr int kMaxPatterns = 16;
inline constexpr int kMaxPatternLength = 31;
inline constexpr int kMaxWindowSize = 15;
// Longest file-name argument accepted: the platform's path limit.
inline constexpr std::size_t kMaxPathLength = 4096;
// A key word whose every character ends up in some pattern cannot be longer than this: 16
// alternatives of 31 characters, each character possibly written as "//", 15 separators and
// an opening and a closing quote. Anything longer is refused before it is split.
inline constexpr std::size_t kMaxKeywordLength =
    kMaxPatterns * kMaxPatternLength * 2 + (kMaxPatterns - 1) + 2;

// File scanner.
inline constexpr std::size_t kScanBufferSize = 28160;
// Zero bytes behind the buffer: a pattern compare, a look-ahead or a word test that starts
// before the end of the data may read this far past it.
inline constexpr std::size_t kScanGuardBytes = 256;
inline constexpr std::size_t kCarriedBytes = 4096;
inline constexpr std::size_t kRefillBytes = kScanBufferSize - kCarriedBytes;
inline constexpr std::size_t kScanEndMargin = 1000;
inline constexpr std::size_t kBinaryTestBytes = 512;
inline constexpr unsigned kBinaryBelow = 9;
inline constexpr unsigned kBinaryFrom = 128;
inline constexpr int kBinaryThreshold = 21;
inline constexpr std::size_t kBreakDistance = 99;
inline constexpr std::size_t kLookAheadBytes = 59;
inline constexpr std::size_t kHitReach = 105;
inline constexpr std::size_t kHitLineCapacity = 180;

// Windows and document span.
inline constexpr int kRingSlots = 16;
inline constexpr std::size_t kDocumentEntryBytes = 80;

// Output and paging.
inline constexpr std::size_t kPrintedTextLength = 79;
inline constexpr int kPageLines = 24;
inline constexpr std::size_t kScreenWidth = 80;

}  // namespace sft
