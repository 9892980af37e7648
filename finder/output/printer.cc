#include "finder/output/printer.h"

#include <cstring>

namespace sft {

void Printer::Configure(const OptionSet& options, bool stdout_is_file) {
  copy_to_screen_ = stdout_is_file && options.copy_to_screen;
  unix_output_ = options.unix_output != 0;
  format_.SetOptions(options.line_numbers != 0, options.strip_eighth_bit != 0);
  pager_.Configure(!stdout_is_file || copy_to_screen_);
  // Where no pause can come, nothing depends on where a line ends but its bytes, unless a
  // stream is a terminal, which gets each line as it ends.
  as_they_are_ = !pager_.pauses() && !out_.terminal() && !(copy_to_screen_ && err_.terminal());
}

void Printer::WriteFinished(std::string_view bytes) {
  out_.WriteTranslated(bytes);
  if (copy_to_screen_) err_.WriteTranslated(bytes);
}

void Printer::BeginFile(std::string_view path, std::string_view name) {
  if (unix_output_) {
    format_.SetPrefix(UnixPrefix(name, charset_));
  } else {
    PrintLine(FileHeader(path, charset_));
    format_.SetPrefix("");
  }
}

void Printer::PrintLine(std::string_view text) {
  if (lines_to_skip_ > 0) {
    --lines_to_skip_;
    return;
  }
  pager_.BeforeLine(text.size());
  out_.WriteLine(text);
  if (copy_to_screen_) err_.WriteLine(text);
}

bool Printer::Found(std::uint64_t number, const unsigned char* text, std::size_t readable) {
  ++finds_;
  if (lines_to_skip_ > 0) {
    --lines_to_skip_;
    return true;
  }
  if (as_they_are_ && !copy_to_screen_ && format_.MakesFinishedBytes()) {
    // Straight into the stream's buffer: nothing is copied, and no line feed in the line needs
    // making CR LF.
    static_assert(HitFormat::kLineRoom + 2 <= Stream::kMostReserved);
    char* line = out_.Reserve(HitFormat::kLineRoom + 2);
    out_.Commit(format_.Finish(number, text, readable, line));
    return true;
  }
  if (as_they_are_) {
    char bytes[HitFormat::kFinishedRoom];
    WriteFinished(std::string_view(bytes, format_.Finish(number, text, readable, bytes)));
    return true;
  }
  char line[HitFormat::kLineRoom];
  PrintLine(std::string_view(line, format_.Format(number, text, readable, line)));
  return true;
}

void Printer::WriteNumbered(std::uint64_t number, std::string_view after) {
  if (after.size() > HitFormat::kAfterNumberRoom)
    after = after.substr(0, HitFormat::kAfterNumberRoom);
  char line[HitFormat::kPrefixCapacity + HitFormat::kNumberRoom + HitFormat::kAfterNumberRoom];
  const std::size_t n = format_.Head(number, line);
  std::memcpy(line + n, after.data(), after.size());
  WriteFinished(std::string_view(line, n + after.size()));
}

}  // namespace sft
