// Turning one key-word argument into the patterns of one term.
#pragma once

#include <string_view>

#include "finder/base/bounds.h"

namespace sft {

// A key word that begins with a double quote loses it, and ends at the next double quote.
std::string_view StripQuote(std::string_view keyword);

struct Alternatives {
  int count = 0;
  int lengths[kMaxPatterns] = {};
  char text[kMaxPatterns][kMaxPatternLength + 1] = {};
};

enum class SplitResult { kOk, kPatternTooLong, kTooManyPatterns };

// Splits a key word at single slashes into alternatives; "//" stands for one "/" of the
// alternative, pairs taken from the left. At most `room` alternatives fit.
SplitResult SplitAlternatives(std::string_view keyword, int room, Alternatives& out);

// A key-word argument as typed: too long past kMaxKeywordLength, whatever it holds, so that
// no more of an argument of any length is read; else its quote stripped and split.
SplitResult SplitKeyword(std::string_view argument, int room, Alternatives& out);

}  // namespace sft
