#include "csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mdx {
namespace {

using Fields = std::vector<std::string>;

struct GoodCase {
  const char* name;
  std::string text;
  std::vector<Fields> rows;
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
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    CsvResult result = ParseCsv(c.text);
    ASSERT_TRUE(result.ok) << result.error_message;
    ASSERT_EQ(result.rows.size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(result.rows[i].fields, c.rows[i]);
      EXPECT_EQ(result.rows[i].line, c.lines[i]);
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
    CsvResult result = ParseCsv(c.text);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error_line, c.line);
    EXPECT_FALSE(result.error_message.empty());
  }
}

TEST(CsvReaderTest, EmptyTextHasNoRows) {
  CsvResult result = ParseCsv("");
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.rows.empty());
}

}  // namespace
}  // namespace mdx
