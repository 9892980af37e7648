#include "csv_reader.h"

namespace mdx {
namespace {

// Walks the text once; `line` follows every line end, quoted ones included.
class CsvParser {
 public:
  explicit CsvParser(std::string_view text) : text_(text) {}

  CsvResult Run() {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    while (pos_ < text_.size() && result_.ok) ReadRow();
    return std::move(result_);
  }

 private:
  void ReadRow() {
    CsvRow row;
    row.line = line_;
    for (;;) {
      std::string field;
      if (!ReadField(&field)) return;
      row.fields.push_back(std::move(field));
      if (AtEnd()) break;
      char c = text_[pos_];
      if (c == ',') {
        ++pos_;
        continue;
      }
      // ReadField stops only at a comma, a line end or the end of the text.
      SkipLineEnd();
      break;
    }
    result_.rows.push_back(std::move(row));
  }

  bool ReadField(std::string* field) {
    if (!AtEnd() && text_[pos_] == '"') return ReadQuotedField(field);
    while (!AtEnd()) {
      char c = text_[pos_];
      if (c == ',' || c == '\n' || IsCrLf()) return true;
      if (c == '"') return Fail(line_, "stray quote in an unquoted field");
      if (c == '\r') return Fail(line_, "carriage return without a line feed");
      field->push_back(c);
      ++pos_;
    }
    return true;
  }

  bool ReadQuotedField(std::string* field) {
    const int start_line = line_;
    ++pos_;  // the opening quote
    for (;;) {
      if (AtEnd()) return Fail(start_line, "quoted field not closed before the end of the file");
      char c = text_[pos_++];
      if (c == '\n') ++line_;
      if (c != '"') {
        field->push_back(c);
        continue;
      }
      if (!AtEnd() && text_[pos_] == '"') {
        field->push_back('"');
        ++pos_;
        continue;
      }
      // The closing quote: only a separator or a line end may follow.
      if (AtEnd() || text_[pos_] == ',' || text_[pos_] == '\n' || IsCrLf()) return true;
      return Fail(line_, "text after the closing quote of a field");
    }
  }

  void SkipLineEnd() {
    if (IsCrLf()) ++pos_;
    ++pos_;
    ++line_;
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  bool IsCrLf() const {
    return text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n';
  }

  bool Fail(int line, const char* message) {
    result_.ok = false;
    result_.error_line = line;
    result_.error_message = message;
    return false;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  CsvResult result_;
};

}  // namespace

CsvResult ParseCsv(std::string_view text) {
  return CsvParser(text).Run();
}

}  // namespace mdx
