// The usage screen, shown on the error stream after every bad command line.
#pragma once

#include <string_view>

namespace sft {

// Nineteen lines, each beginning with a line end; the last has none after it.
std::string_view UsageText();

}  // namespace sft
