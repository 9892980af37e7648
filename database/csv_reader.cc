/*
 * Parses comma-separated text as a stream, through a window refilled from a byte source. Next
 * builds a row from ReadField and ReadQuotedField, which ask Have for a byte before At looks at
 * it. They share the place in the window and the line count, and the first fault ends the reading
 * for good.
 */
#include "database/csv_reader.h"

#include <algorithm>
#include <cstring>

namespace mdx {
namespace {

// Fields are copied out byte by byte, so a field may be longer than the window.
constexpr size_t kWindowBytes = 64 * 1024;

}  // namespace

CsvReader::CsvReader(CsvByteSource source) : source_(std::move(source)), window_(kWindowBytes) {}

bool CsvReader::Have(size_t ahead) {
  // A source may give fewer bytes than asked for: with one unread byte and pieces of one byte,
  // Have(2) refills twice.
  while (pos_ + ahead >= end_) {
    if (source_done_) return false;
    // Keep the unread bytes, move them to the front and fill the rest.
    std::memmove(window_.data(), window_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    ssize_t got = source_(window_.data() + end_, window_.size() - end_);
    if (got < 0) {
      source_done_ = true;
      Fail(line_, "the file cannot be read");
      return false;
    }
    if (got == 0) source_done_ = true;
    end_ += static_cast<size_t>(got);
  }
  return true;
}

bool CsvReader::IsCrLf() {
  return Have(1) && At(0) == '\r' && At(1) == '\n';
}

bool CsvReader::Next(CsvRow& row) {
  if (!ok()) return false;
  if (!started_) {
    started_ = true;
    if (Have(2) && At(0) == '\xEF' && At(1) == '\xBB' && At(2) == '\xBF') pos_ += 3;
  }
  // Tested before a row begins, so a final line end adds no empty row.
  if (!Have(0)) return false;
  row.line = line_;
  size_t count = 0;
  for (;;) {
    if (count == row.fields.size()) row.fields.emplace_back();
    std::string& field = row.fields[count++];
    field.clear();
    if (!ReadField(field)) return false;
    if (!Have(0)) break;
    if (At(0) == ',') {
      ++pos_;
      continue;
    }
    // ReadField stops only at a comma, a line end or the end of the text.
    if (IsCrLf()) ++pos_;
    ++pos_;
    ++line_;
    break;
  }
  row.fields.resize(count);
  return ok();
}

bool CsvReader::ReadField(std::string& field) {
  if (Have(0) && At(0) == '"') return ReadQuotedField(field);
  while (Have(0)) {
    char c = At(0);
    // CR LF has to be recognised before the test for a lone carriage return below, which would
    // refuse it.
    if (c == ',' || c == '\n' || IsCrLf()) return true;
    if (c == '"') return Fail(line_, "stray quote in an unquoted field");
    if (c == '\r') return Fail(line_, "carriage return without a line feed");
    field.push_back(c);
    ++pos_;
  }
  return ok();
}

bool CsvReader::ReadQuotedField(std::string& field) {
  // An unclosed quote is reported where it opened, not at the end of the text.
  const int start_line = line_;
  ++pos_;  // the opening quote
  for (;;) {
    if (!Have(0)) {
      if (!ok()) return false;
      return Fail(start_line, "quoted field not closed before the end of the file");
    }
    char c = At(0);
    ++pos_;
    if (c == '\n') ++line_;
    if (c != '"') {
      field.push_back(c);
      continue;
    }
    if (Have(0) && At(0) == '"') {
      field.push_back('"');
      ++pos_;
      continue;
    }
    // The closing quote: only a separator or a line end may follow.
    if (!Have(0)) return ok();
    if (At(0) == ',' || At(0) == '\n' || IsCrLf()) return true;
    return Fail(line_, "text after the closing quote of a field");
  }
}

bool CsvReader::Fail(int line, const char* message) {
  // Keeps the first fault, so a read error noted in Have is not overwritten by its consequences.
  if (ok()) {
    error_line_ = line;
    error_message_ = message;
  }
  return false;
}

CsvByteSource TextSource(std::string_view text) {
  // The view is not a copy: the text must outlive the source.
  return [text](char* buffer, size_t size) mutable -> ssize_t {
    size_t n = std::min(size, text.size());
    std::memcpy(buffer, text.data(), n);
    text.remove_prefix(n);
    return static_cast<ssize_t>(n);
  };
}

CsvResult ParseCsv(std::string_view text) {
  CsvResult result;
  CsvReader reader(TextSource(text));
  CsvRow row;
  while (reader.Next(row)) result.rows.push_back(row);
  if (!reader.ok()) {
    result.ok = false;
    result.error_line = reader.error_line();
    result.error_message = reader.error_message();
  }
  return result;
}

}  // namespace mdx
