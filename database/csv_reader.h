// A reader for comma-separated text as RFC 4180 describes it: fields separated by commas,
// records by line ends (LF or CR LF), a field in double quotes may hold commas, line ends and
// doubled quotes. Anything else is an error with the line it was found on, so that a damaged
// row is never read as something it is not.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mdx {

struct CsvRow {
  int line = 0;  // the line the row starts on, counted from 1
  std::vector<std::string> fields;
};

// Fills up to `size` bytes at `buffer` with the next bytes of the text: how many, 0 at its end,
// or -1 when they cannot be read.
using CsvByteSource = std::function<ssize_t(char* buffer, size_t size)>;

// Reads the rows of a text one at a time, holding only a small window of it, so that a table
// of any size is read in little memory. A UTF-8 byte-order mark at the start is skipped.
class CsvReader {
 public:
  explicit CsvReader(CsvByteSource source);

  // The next row into `row` (its fields' storage is reused): false at the end of the text or
  // at a fault, which ok() then tells. Every line, blank ones included, is a row: a blank
  // line is one empty field, which a caller expecting several columns reports.
  bool Next(CsvRow& row);

  bool ok() const { return error_message_.empty(); }
  int error_line() const { return error_line_; }
  const std::string& error_message() const { return error_message_; }

 private:
  // The byte `ahead` places after the current one is in the window; false past the end.
  bool Have(size_t ahead);
  char At(size_t ahead) const { return window_[pos_ + ahead]; }
  bool IsCrLf();
  bool ReadField(std::string& field);
  bool ReadQuotedField(std::string& field);
  bool Fail(int line, const char* message);

  CsvByteSource source_;
  std::vector<char> window_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool source_done_ = false;
  bool started_ = false;
  int line_ = 1;
  int error_line_ = 0;
  std::string error_message_;
};

struct CsvResult {
  std::vector<CsvRow> rows;
  bool ok = true;
  int error_line = 0;         // where the fault is, when !ok
  std::string error_message;  // what it is, when !ok
};

// Reads every row of `text`: the rows before a fault, and the fault. A final line end is
// optional.
CsvResult ParseCsv(std::string_view text);

// A byte source over text in memory.
CsvByteSource TextSource(std::string_view text);

}  // namespace mdx
