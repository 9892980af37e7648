/*
 * Formats the run-time error line, its number first forced into three digits.
 */
#include "browser/text_screen.h"

#include <cstdio>

namespace mdx {

int RuntimeErrorNumber(int error) {
  return error > 0 && error < 255 ? error : 5;
}

std::string RuntimeErrorReport(int error, int column, int row) {
  // The longest text, with two 11-character ints, takes 58 characters plus the null.
  char report[64];
  std::snprintf(report, sizeof report, "Runtime error %03d at column %d, row %d.\n",
                RuntimeErrorNumber(error), column, row);
  return report;
}

}  // namespace mdx
