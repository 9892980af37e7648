// A reader for comma-separated text as RFC 4180 describes it: fields separated by commas,
// records by line ends (LF or CR LF), a field in double quotes may hold commas, line ends and
// doubled quotes. Anything else is an error with the line it was found on, so that a damaged
// row is never read as something it is not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mdx {

struct CsvRow {
  int line = 0;  // the line the row starts on, counted from 1
  std::vector<std::string> fields;
};

struct CsvResult {
  std::vector<CsvRow> rows;
  bool ok = true;
  int error_line = 0;         // where the fault is, when !ok
  std::string error_message;  // what it is, when !ok
};

// Reads every row of `text`. A final line end is optional; a UTF-8 byte-order mark at the
// start is skipped. Every line, blank ones included, is a row: a blank line is one empty
// field, which a caller expecting several columns reports.
CsvResult ParseCsv(std::string_view text);

}  // namespace mdx
