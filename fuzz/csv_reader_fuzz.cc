// The CSV reader of the database builder on arbitrary text. Whatever it reads must read back
// the same when written out again in the strictest form (every field quoted, CR LF line
// ends); text without quotes or carriage returns must read as plain lines of fields split at
// commas; a fault names a line of the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/csv_reader.h"
#include "fuzz/fuzz_check.h"

namespace {

using Fields = std::vector<std::vector<std::string>>;

Fields FieldsOf(const mdx::CsvResult& result) {
  Fields fields;
  for (const auto& row : result.rows) fields.push_back(row.fields);
  return fields;
}

std::string Quoted(const Fields& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += ',';
      text += '"';
      for (const char ch : row[i]) text += ch == '"' ? std::string("\"\"") : std::string(1, ch);
      text += '"';
    }
    text += "\r\n";
  }
  return text;
}

// Plain lines split at commas; a line end at the very end starts no further row.
Fields Split(std::string_view text) {
  Fields rows;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
      const auto comma = line.find(',', start);
      fields.emplace_back(line.substr(start, comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    rows.push_back(std::move(fields));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const mdx::CsvResult result = mdx::ParseCsv(text);
  int lines = 1;
  for (const char ch : text) lines += ch == '\n';

  if (!result.ok) {
    FUZZ_CHECK(!result.error_message.empty());
    FUZZ_CHECK(result.error_line >= 1 && result.error_line <= lines);
    return 0;
  }
  int previous = 0;
  for (const auto& row : result.rows) {
    FUZZ_CHECK(row.line > previous && row.line <= lines);
    FUZZ_CHECK(!row.fields.empty());
    previous = row.line;
  }
  const Fields fields = FieldsOf(result);
  const mdx::CsvResult again = mdx::ParseCsv(Quoted(fields));
  FUZZ_CHECK(again.ok);
  FUZZ_CHECK(FieldsOf(again) == fields);

  std::string_view body = text;
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  if (body.find('"') == std::string_view::npos && body.find('\r') == std::string_view::npos) {
    FUZZ_CHECK(fields == Split(body));
  }
  return 0;
}
