/*
 * Checks the CSV reader on good and malformed text, both whole and cut into small pieces. Tables
 * of cases hold each text with the rows or the fault line expected of it. ParseCsv and
 * ReadInPieces both return a CsvResult, so the same checks serve either way of reading. Separate
 * tests cover a source that fails midway and an empty text.
 */
#include "database/csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mdx {
namespace {

using Fields = std::vector<std::string>;

// The rows as a CsvReader reads them when the text comes `piece` bytes at a time, so that
// every look past a byte (a CR LF, a doubled quote, a byte-order mark) meets a refill.
CsvResult ReadInPieces(const std::string& text, size_t piece) {
  // Kept outside the lambda and advanced by each call. Once it reaches the end of the text, n is
  // 0, which the reader takes as the end; for the same reason `piece` itself must not be 0.
  size_t at = 0;
  CsvReader reader([&](char* buffer, size_t size) -> ssize_t {
    size_t n = std::min({piece, size, text.size() - at});
    text.copy(buffer, n, at);
    at += n;
    return static_cast<ssize_t>(n);
  });
  CsvResult result;
  CsvRow row;
  while (reader.Next(row)) result.rows.push_back(row);
  result.ok = reader.ok();
  result.error_line = reader.error_line();
  result.error_message = reader.error_message();
  return result;
}

struct GoodCase {
  const char* name;
  std::string text;
  std::vector<Fields> rows;
  // The line each row starts on, in step with `rows`.
  std::vector<int> lines;
};

TEST(CsvReaderTest, ReadsTrickyRows) {
  const GoodCase cases[] = {
      {"plain", "1896,Athens,Men\n", {{"1896", "Athens", "Men"}}, {1}},
      {"comma in a quoted name",
       "1900,\"BINOCHE, Jean\",FRA\n",
       {{"1900", "BINOCHE, Jean", "FRA"}},
       {1}},
      {"doubled quotes",
       "\"DESJARDINS, Ulise Joseph \"\"Peter\"\"\",USA\n",
       {{"DESJARDINS, Ulise Joseph \"Peter\"", "USA"}},
       {1}},
      {"empty fields", ",,\n", {{"", "", ""}}, {1}},
      {"quoted empty field", "a,\"\",b\n", {{"a", "", "b"}}, {1}},
      {"no final line end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"CR LF line ends", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"line end inside quotes counts lines",
       "\"x\ny\",z\nlast,row\n",
       {{"x\ny", "z"}, {"last", "row"}},
       {1, 3}},
      {"byte-order mark", "\xEF\xBB\xBFYear,City\n", {{"Year", "City"}}, {1}},
      {"UTF-8 kept as bytes",
       "\"WEING\xC3\x84RTNER, Hermann\"\n",
       {{"WEING\xC3\x84RTNER, Hermann"}},
       {1}},
      {"blank line is one empty field", "a\n\nb\n", {{"a"}, {""}, {"b"}}, {1, 2, 3}},
      {"trailing comma", "a,b,\n", {{"a", "b", ""}}, {1}},
      {"fields longer than the reader's window",
       std::string(70000, 'x') + ",\"" + std::string(70000, 'y') + "\"\nz\n",
       {{std::string(70000, 'x'), std::string(70000, 'y')}, {"z"}},
       {1, 2}},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    // 0 stands for a single ParseCsv call. The other sizes move the refills about: the three bytes
    // of a byte-order mark arrive split in pieces of 1 or 2 and together in pieces of 3.
    for (size_t piece : {size_t{0}, size_t{1}, size_t{2}, size_t{3}}) {
      SCOPED_TRACE(piece == 0 ? "whole text" : "pieces of " + std::to_string(piece));
      CsvResult result = piece == 0 ? ParseCsv(c.text) : ReadInPieces(c.text, piece);
      ASSERT_TRUE(result.ok) << result.error_message;
      // Must stop the test here on a mismatch, since the loop below indexes both lists.
      ASSERT_EQ(result.rows.size(), c.rows.size());
      for (size_t i = 0; i < c.rows.size(); ++i) {
        EXPECT_EQ(result.rows[i].fields, c.rows[i]);
        EXPECT_EQ(result.rows[i].line, c.lines[i]);
      }
    }
  }
}

struct BadCase {
  const char* name;
  std::string text;
  int line;
};

TEST(CsvReaderTest, ReportsMalformedRowsWithTheirLine) {
  const BadCase cases[] = {
      {"stray quote inside a field", "ok,row\n1900,BIN\"OCHE,FRA\n", 2},
      {"text after a closing quote", "a\n\"BINOCHE\" Jean,FRA\n", 2},
      {"quote never closed", "a\nb\n\"OPEN, field\nc\n", 3},
      {"lone carriage return", "a\rb\n", 1},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t piece : {size_t{0}, size_t{1}}) {
      CsvResult result = piece == 0 ? ParseCsv(c.text) : ReadInPieces(c.text, piece);
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(result.error_line, c.line);
      EXPECT_FALSE(result.error_message.empty());
    }
  }
}

TEST(CsvReaderTest, AReadErrorIsAFaultNotTheEnd) {
  int calls = 0;
  CsvReader reader([&](char* buffer, size_t) -> ssize_t {
    if (calls++ > 0) return -1;
    std::string first = "a,b\nc,";
    first.copy(buffer, first.size());
    return static_cast<ssize_t>(first.size());
  });
  CsvRow row;
  ASSERT_TRUE(reader.Next(row));
  EXPECT_EQ(row.fields, (Fields{"a", "b"}));
  EXPECT_FALSE(reader.Next(row));
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(reader.error_line(), 2);
}

// No rows is a good result for the reader; it is ReadTable that insists on a header.
TEST(CsvReaderTest, EmptyTextHasNoRows) {
  CsvResult result = ParseCsv("");
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.rows.empty());
}

}  // namespace
}  // namespace mdx
